// Icons made from bitmaps: a masked icon whose key-coloured pixels are
// transparent, and a grey copy of an icon for a disabled look.
#pragma once

#include "win32/win32.h"

// A grey copy of the icon: every pixel that is not black becomes grey (128
// when flat, else its brightness); the mask stays. Null when the icon keeps
// no bitmaps.
HICON CreateGrayIcon(HICON icon, bool flat);
// A monochrome mask whose set bits are the key-coloured pixels, and a 32-bit
// copy of the bitmap in which those pixels are black; the hot spot is the
// middle. The caller deletes both bitmaps. False when the bitmap cannot be read.
bool MakeMaskedIconInfo(HDC dc, HBITMAP bitmap, ICONINFO& info, COLORREF key);
// The icon of MakeMaskedIconInfo's bitmaps (which it deletes again); null on failure.
HICON CreateIconFromBitmap(HDC dc, HBITMAP bitmap, COLORREF key);
