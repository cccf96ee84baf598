// Conversion between packed device-independent bitmaps in global memory (the
// clipboard's and the shell's picture format) and the format-neutral pixel
// buffer.
#pragma once

#include "Common/Grafik/image/ImageData.h"
#include "win32/win32.h"

// The colours of a DIB's table: a BITMAPINFOHEADER's own count when set,
// otherwise 2, 16 or 256 by bit count (0 for other bit counts).
int DibColorCount(const BITMAPINFOHEADER& header);
// Bytes of the colour table: 4 a colour after a BITMAPINFOHEADER, 3 after a
// BITMAPCOREHEADER.
int DibPaletteSize(const BITMAPINFOHEADER& header);

// The DIB's pixels at 1, 4 and 8 bits as palette images, 16 bits as
// X1R5G5B5 (5-6-5 converted), 24 and 32 bits as R8G8B8 and X8R8G8B8. Empty
// for a null handle, an unsupported DIB, or a header whose sizes or counts
// reach past the block.
Osk::Graphic::ImageData ImageFromHDIB(HGLOBAL dib);
// A bottom-up DIB of the image in a moveable block, which the caller frees;
// null for an image without pixels or of a depth without a DIB form (2 and
// anything but 1, 4, 8, 15, 16, 24, 32).
HGLOBAL CreateHDIBFromImage(const Osk::Graphic::ImageData& image);
