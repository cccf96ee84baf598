// kernel32 file mappings of the stand-in layer: named blocks of memory backed
// by the page file, shared between the handles and views of one process.
// Nothing is shared with other processes, and no file can be mapped.
#pragma once

#include "win32/kernel32/files.h"

#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04

#define FILE_MAP_COPY 0x0001
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0x000F001F

extern "C" {
// Only page-file mappings (file INVALID_HANDLE_VALUE) of a size above 0;
// mapping a file is refused (ERROR_NOT_SUPPORTED). A name already in use gives
// a new handle to the existing mapping with ERROR_ALREADY_EXISTS; otherwise
// the last error is ERROR_SUCCESS. The mapping lives while a handle or a view
// of it exists.
HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD sizeHigh,
                                 DWORD sizeLow, LPCSTR name);
// Null with ERROR_FILE_NOT_FOUND when no mapping has the name.
HANDLE WINAPI OpenFileMappingA(DWORD access, BOOL inheritHandle, LPCSTR name);
// A view from the offset to the end (bytes 0) or of the bytes asked for.
// FILE_MAP_WRITE on a read-only mapping is refused (ERROR_ACCESS_DENIED); a
// read view is not protected against writing.
LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL WINAPI UnmapViewOfFile(LPCVOID address);
}
