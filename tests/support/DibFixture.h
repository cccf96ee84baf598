// Top-down 32-bit DIB sections for the bitmap tests: making one from pixels
// and reading any bitmap's pixels back as 0x00RRGGBB through such a copy.
#pragma once

#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// A top-down 32-bit DIB section, its pixels left as made; `bits` gets them.
inline HBITMAP MakeDib32(int width, int height, uint32_t** bits)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &memory, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    *bits = static_cast<uint32_t*>(memory);
    return bitmap;
}

// The top-left width x height pixels of the bitmap as 0x00RRGGBB, row after row.
inline std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int width, int height)
{
    uint32_t* bits = nullptr;
    HBITMAP copy = MakeDib32(width, height, &bits);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ formerFrom = SelectObject(from, bitmap);
    HGDIOBJ formerTo = SelectObject(to, copy);
    EXPECT_TRUE(BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY));
    SelectObject(from, formerFrom);
    SelectObject(to, formerTo);
    DeleteDC(from);
    DeleteDC(to);
    std::vector<uint32_t> pixels(bits, bits + width * height);
    for (uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    DeleteObject(copy);
    return pixels;
}

}  // namespace testsupport
