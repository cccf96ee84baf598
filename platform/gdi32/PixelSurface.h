// The pixels a device context draws on, read and written as 0x00RRGGBB
// colours whatever the depth: a window's client area (its part of the
// top-level window's pixels), or the bitmap selected into a memory DC.
// Coordinates are the DC's; drawing outside the clip rectangle is dropped.
#pragma once

#include "GdiObjectTable.h"

namespace win32layer {

struct Window;

class PixelSurface {
public:
    // False for a DC without pixels (the screen DC, a memory DC holding the
    // stock bitmap) and for an unknown handle.
    bool Open(HDC dc);

    int Width() const { return clip_.right - clip_.left; }
    int Height() const { return clip_.bottom - clip_.top; }
    bool Contains(int x, int y) const;
    // Outside the surface reads black.
    uint32_t Read(int x, int y) const;
    void Write(int x, int y, uint32_t rgb);
    void Fill(const RECT& rect, uint32_t rgb);

    // The top-level window's pixels at its client size (new pixels are black).
    static void FitPixels(Window& window);
    static uint32_t FromColorRef(COLORREF color);

private:
    BYTE* Row(int y) const;
    BYTE NearestIndex(uint32_t rgb) const;

    BYTE* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    size_t stride_ = 0;
    int bitsPerPixel_ = 32;
    bool topDown_ = true;
    bool rgb565_ = false;
    const std::vector<RGBQUAD>* colors_ = nullptr;
    // Where DC coordinate (0, 0) lies in the pixels, and the part of the
    // pixels the DC may draw on.
    POINT origin_{};
    RECT clip_{};
};

}  // namespace win32layer
