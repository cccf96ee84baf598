// The shell's dialog for choosing a folder.
#pragma once

#include "win32/win32.h"

#include <string>

// The chosen folder's path ending in "\"; empty when the dialog is cancelled.
std::string BrowseForFolder(HWND owner, const char* title);
