// Modules of the stand-in layer: the program file's name as Windows gives it.
#pragma once

#include "win32/types.h"

#define ERROR_MOD_NOT_FOUND 126L

extern "C" {
// The program file as "Z:\...". Only the program itself (a null module) is
// known. A buffer that is too small receives the name cut to size - 1
// characters and a zero; the result is then `size` and the last error
// ERROR_INSUFFICIENT_BUFFER. Otherwise the result is the length.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
}
