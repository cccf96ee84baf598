// The region of a bitmap's pixels that are not of a key colour, for shaped
// windows.
#pragma once

#include "win32/win32.h"

// Null for a null bitmap or when no memory device context can be made;
// otherwise a region (possibly empty) that the caller deletes.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key);
