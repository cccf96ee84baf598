// Windows error numbers for failed Linux calls, for GetLastError.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32layer {

DWORD WindowsErrorFromErrno(int error);

// For a call on a path: a missing name is ERROR_FILE_NOT_FOUND when its
// folder exists and ERROR_PATH_NOT_FOUND when the folder is missing too.
DWORD WindowsErrorForPath(int error, const std::string& linuxPath);

}  // namespace win32layer
