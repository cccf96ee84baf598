// kernel32 resources and version information of the stand-in layer. Linux
// programs carry no resources: a module holds only what a test has given it
// (win32layer::AddResource), and a file has no version block, so the calls
// fail as Windows fails for a resource or version that is missing.
#pragma once

#include "win32/kernel32/memory.h"
#include "win32/kernel32/process.h"

WIN32_DECLARE_HANDLE(HRSRC);

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_VERSION MAKEINTRESOURCEA(16)

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#endif

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L

typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;

extern "C" {
// The resource of exactly that language; a null module is the program.
HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
// The resource in the neutral language, else the user's, else English, else
// the first one of that type and name.
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The data stays until the process ends; FreeResource does nothing.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
BOOL WINAPI FreeResource(HGLOBAL data);

// No file has a version block: 0 with ERROR_RESOURCE_TYPE_NOT_FOUND for a file
// that exists, ERROR_FILE_NOT_FOUND for one that does not.
DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle);
BOOL WINAPI GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Reads a version block (VS_VERSIONINFO, as a version resource holds it;
// the block's first WORD gives its size and nothing past it is read): "\\"
// gives the VS_FIXEDFILEINFO, other paths name nodes by their keys without
// regard to case ("\\VarFileInfo\\Translation" its bytes,
// "\\StringFileInfo\\040904b0\\FileVersion" its text). A text comes as
// Latin-1, kept by the layer, its length in characters with the zero.
BOOL WINAPI VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);
}
