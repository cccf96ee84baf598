// File names in the program folder. The program folder is the folder of the
// program file, except that a build-output folder at its end is skipped: a
// last folder whose name ends in "release" (any letter case) is dropped, and
// then one whose name ends in "debug", so a program started from its build
// folder finds what lies in the folder above. The folder is asked of the
// system once per form and kept.
//
// The character-pointer forms return process-wide buffers that the next call
// of the same form overwrites; they are not re-entrant. A result longer than
// its buffer (259 characters) is cut, as is a formatted name longer than its
// buffer (2999 narrow, 257 wide characters).
#pragma once

#include "Common/services/DebugLog.h"

#include <string>

// The folder, ending in a backslash, followed by the printf-formatted name.
const char* AppPath(const char* format, ...) TARNEL_PRINTF(1, 2);
// The same for wide text; the format follows wsprintfW (%s takes wide text).
const char16_t* AppPath(const char16_t* format, ...);
// The same as a text of any length; the formatted name is cut at 2999
// characters.
std::string AppPathText(const char* format, ...) TARNEL_PRINTF(1, 2);
