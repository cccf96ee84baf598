// Resources of modules: string-table texts of the program's own module in a
// chosen language, as the window layer sets window texts from them, and any
// resource's data as a stream.
#pragma once

#include "win32/win32.h"

#include "Common/io/MemoryStream.h"

#include <string>

// Entry `id` of the string table in exactly that language, in the ANSI code
// page; empty when its block does not exist in that language.
std::string LoadStringForLanguage(UINT id, LANGID language);
// In the user's default language, else in the neutral language.
std::string LoadStringUserLanguage(UINT id);

// A stream reading the resource's data; empty when the resource is missing.
MemoryStream ResourceStream(HMODULE module, LPCSTR name, LPCSTR type);
