// kernel32 environment texts of the stand-in layer.
#pragma once

#include "win32/types.h"

extern "C" {
// Replaces every %NAME% by the value of the environment variable NAME (found
// without regard to case when the exact name is not set); a name that is not
// set stays as written. Returns the characters needed, terminating zero
// included; when that is more than `size`, nothing is written. 0 on failure.
// Values are taken as UTF-8 and become Latin-1.
DWORD WINAPI ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size);
DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);
}
