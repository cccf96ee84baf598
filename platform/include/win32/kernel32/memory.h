// kernel32 memory: global memory, fixed blocks (the handle is the address) and
// moveable blocks (an opaque handle, locked to reach the bytes), and the
// process heap.
#pragma once

#include "win32/types.h"

typedef HANDLE HGLOBAL;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_LOCKCOUNT 0x00FF
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

#define ERROR_NOT_LOCKED 158L

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008

extern "C" {
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
// NULL when freed; the handle itself when it is not a live block.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);

// The process has one heap; no other heap can be made.
HANDLE WINAPI GetProcessHeap(void);
// Null (ERROR_INVALID_HANDLE) for any heap but the process heap, null
// (ERROR_NOT_ENOUGH_MEMORY) when the bytes cannot be had.
LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// A null block is freed without fuss; a block the heap did not hand out is
// refused (ERROR_INVALID_PARAMETER) rather than freed.
BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, LPVOID block);
}
