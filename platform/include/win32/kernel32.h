// kernel32 of the stand-in layer: error codes and the calls the system makes.
#pragma once

#include "win32/types.h"
#include "win32/kernel32/environment.h"
#include "win32/kernel32/files.h"
#include "win32/kernel32/filemapping.h"
#include "win32/kernel32/filesystem.h"
#include "win32/kernel32/handles.h"
#include "win32/kernel32/memory.h"
#include "win32/kernel32/modules.h"
#include "win32/kernel32/process.h"
#include "win32/kernel32/programs.h"
#include "win32/kernel32/resources.h"
#include "win32/kernel32/system.h"
#include "win32/kernel32/ticks.h"
#include "win32/kernel32/time.h"
#include "win32/kernel32/timer.h"

// The codes GetLastError reports. Each must match any other definition of the same name token for
// token: environment.h, included above, guards its own ERROR_ENVVAR_NOT_FOUND 203L, and a
// differing value here would be an ill-formed redefinition.
#define ERROR_SUCCESS 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
// Not only a failure: CreateFileMappingA returns a usable handle with this code when the name is
// already in use.
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_ENVVAR_NOT_FOUND 203L
#define ERROR_INVALID_ADDRESS 487L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TIMEOUT 1460L

extern "C" {
// Read it right after the call in question. CreateFileMappingA also sets ERROR_SUCCESS for a new
// mapping, so a later call may overwrite the code.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);
DWORD WINAPI GetCurrentProcessId(void);
DWORD WINAPI GetCurrentThreadId(void);
}
