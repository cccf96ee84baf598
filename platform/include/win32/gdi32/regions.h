// Regions: sets of rectangles made from rectangles or a RGNDATA block and
// joined together. Only what the system asks of them exists: union and copy,
// the bounding box and the point test.
#pragma once

#include "win32/gdi32/objects.h"

// CombineRgn modes
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Region kinds (CombineRgn, GetRgnBox)
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RDH_RECTANGLES 1

typedef struct _RGNDATAHEADER {
    DWORD dwSize;  // sizeof(RGNDATAHEADER), 32
    DWORD iType;   // RDH_RECTANGLES
    DWORD nCount;  // rectangles in Buffer
    DWORD nRgnSize;
    RECT rcBound;
} RGNDATAHEADER;

typedef struct _RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];  // nCount RECTs follow
} RGNDATA, *LPRGNDATA;

typedef struct tagXFORM {
    FLOAT eM11, eM12, eM21, eM22, eDx, eDy;
} XFORM;

extern "C" {
// An empty rectangle gives an empty region; reversed corners are swapped.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
// The rectangles of the block, which `count` bytes hold; transforms are
// refused (NULL, ERROR_INVALID_PARAMETER), as are counts beyond the block.
HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data);
// RGN_OR and RGN_COPY; the other modes fail with ERROR (ERROR_NOT_SUPPORTED).
// The target may be one of the sources.
int WINAPI CombineRgn(HRGN target, HRGN source1, HRGN source2, int mode);
int WINAPI GetRgnBox(HRGN region, LPRECT box);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
}
