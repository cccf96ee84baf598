// kernel32 environment variables and texts of the stand-in layer. The
// variables are the process environment, which started programs inherit.
#pragma once

#include "win32/types.h"

#ifndef ERROR_ENVVAR_NOT_FOUND
#define ERROR_ENVVAR_NOT_FOUND 203L
#endif

extern "C" {
// The value of a variable (Latin-1), found like the names of
// ExpandEnvironmentStringsA. Returns its length when it fits `size` with the
// terminating zero, otherwise the size needed (zero included) and writes
// nothing; 0 with ERROR_ENVVAR_NOT_FOUND when it is not set.
DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
// A null value deletes the variable. A name that is empty or holds "=" is
// refused (ERROR_INVALID_PARAMETER).
BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

// Replaces every %NAME% by the value of the environment variable NAME (found
// without regard to case when the exact name is not set); a name that is not
// set stays as written. Returns the characters needed, terminating zero
// included; when that is more than `size`, nothing is written. 0 on failure.
// Values are taken as UTF-8 and become Latin-1.
DWORD WINAPI ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size);
DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);
}
