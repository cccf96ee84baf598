// Modules of the stand-in layer: the program file's name as Windows gives it,
// and libraries loaded from the program folder.
#pragma once

#include "win32/types.h"

#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L

typedef INT_PTR(WINAPI* FARPROC)();

extern "C" {
// The program file as "Z:\...". Only the program itself (a null module) is
// known. A buffer that is too small receives the name cut to size - 1
// characters and a zero; the result is then `size` and the last error
// ERROR_INSUFFICIENT_BUFFER. Otherwise the result is the length.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// The program itself for a null name; other modules are not known by name
// (null, ERROR_MOD_NOT_FOUND).
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);

// Loads a library that lies in the program folder. Only a bare file name is
// taken ("Vexlor.dll"): a name with a separator or a drive, "." or "..", or an
// empty name is refused with ERROR_INVALID_NAME, so neither a setting nor a
// console line can make the program load code from elsewhere. A missing or
// unloadable file gives ERROR_MOD_NOT_FOUND. Each call counts a reference.
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
// An exported function by name; null and ERROR_PROC_NOT_FOUND when missing.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
// Drops one reference; the library is unloaded with the last.
BOOL WINAPI FreeLibrary(HMODULE module);
}
