// kernel32 text code pages and the system's version of the stand-in layer.
// The ANSI code page is ISO 8859-1 (the system's 8-bit text).
#pragma once

#include "win32/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;  // sizeof(OSVERSIONINFOA), 148
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA, *LPOSVERSIONINFOA;

extern "C" {
// CP_ACP and CP_OEMCP are Latin-1: a unit above 0xFF becomes the default
// character ("?"), and *usedDefault tells so. CP_UTF8 converts exactly; other
// code pages are refused (ERROR_INVALID_PARAMETER). A count of -1 takes the
// text with its terminating zero. With a size of 0 the result is the size
// needed; a buffer that is too small gets nothing (ERROR_INSUFFICIENT_BUFFER).
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR text, int size,
                               LPCSTR defaultChar, BOOL* usedDefault);
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR wide, int size);

// What Windows tells a program that names no later version: NT 6.2, build
// 9200, no service pack.
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info);
// The same packed: major version in the low byte, minor in the next, the build
// in the high word (the top bit clear, as for NT).
DWORD WINAPI GetVersion(void);
// There is no Windows system folder: 0 with ERROR_PATH_NOT_FOUND.
UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size);
}
