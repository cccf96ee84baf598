// Helpers of the file-system calls: the Windows error for a failed Linux call
// on a path, and the Latin-1 form of a wide name.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32layer {

// A missing name is ERROR_FILE_NOT_FOUND when its folder exists and
// ERROR_PATH_NOT_FOUND when the folder is missing too.
DWORD ErrorForPath(int error, const std::string& linuxPath);

// False when a unit lies outside Latin-1 (or the name is null).
bool NarrowName(LPCWSTR name, std::string& latin1);

}  // namespace win32layer
