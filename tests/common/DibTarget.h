// A 32-bit top-down DIB section in a memory DC, to copy device contexts into
// and read their pixels back as 0x00RRGGBB.
#pragma once

#include "win32/win32.h"

#include <cstdint>

namespace testsupport {

class DibTarget {
public:
    DibTarget(int width, int height) : width_(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~DibTarget()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibTarget(const DibTarget&) = delete;
    DibTarget& operator=(const DibTarget&) = delete;

    HDC DC() const { return dc_; }
    uint32_t At(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }

    // What a window shows at (x, y) of its client area.
    static uint32_t WindowPixel(HWND window, int x, int y)
    {
        DibTarget target(1, 1);
        HDC dc = GetDC(window);
        BitBlt(target.DC(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
        ReleaseDC(window, dc);
        return target.At(0, 0);
    }

private:
    int width_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const uint32_t* pixels_ = nullptr;
};

}  // namespace testsupport
