#include "IconPixels.h"

#include "CursorIconTable.h"

namespace win32layer {
namespace {

// The bitmap's pixels as 0x00RRGGBB through a top-down 32-bit copy.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>* pixels)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    bool read = false;
    if (copy != nullptr && from != nullptr && to != nullptr) {
        HGDIOBJ formerFrom = SelectObject(from, bitmap);
        HGDIOBJ formerTo = SelectObject(to, copy);
        read = formerFrom != nullptr && BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
        if (formerFrom != nullptr) {
            SelectObject(from, formerFrom);
        }
        SelectObject(to, formerTo);
    }
    if (read) {
        const uint32_t* first = static_cast<const uint32_t*>(bits);
        pixels->assign(first, first + size_t(width) * size_t(height));
        for (uint32_t& pixel : *pixels) {
            pixel &= 0xFFFFFF;
        }
    }
    if (from != nullptr) {
        DeleteDC(from);
    }
    if (to != nullptr) {
        DeleteDC(to);
    }
    if (copy != nullptr) {
        DeleteObject(copy);
    }
    return read;
}

int HeightOf(HBITMAP bitmap, int* width)
{
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) {
        return 0;
    }
    *width = info.bmWidth;
    return info.bmHeight;
}

}  // namespace

bool IconPixels::Of(HICON icon, IconImage* image)
{
    HBITMAP mask = nullptr;
    HBITMAP color = nullptr;
    POINT hotspot{};
    bool cursor = false;
    if (!CursorIconTable::Instance().Created(icon, &mask, &color, &hotspot, &cursor)) {
        return false;
    }
    int width = 0;
    const int maskHeight = HeightOf(mask, &width);
    const int height = color != nullptr ? maskHeight : maskHeight / 2;
    std::vector<uint32_t> maskPixels;
    if (width <= 0 || height <= 0 || !ReadPixels(mask, width, maskHeight, &maskPixels)) {
        return false;
    }
    std::vector<uint32_t> colorPixels;
    if (color != nullptr && !ReadPixels(color, width, height, &colorPixels)) {
        return false;
    }
    image->width = width;
    image->height = height;
    image->argb.assign(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < image->argb.size(); ++i) {
        const bool transparent = maskPixels[i] != 0;
        if (color != nullptr) {
            image->argb[i] = transparent ? 0 : (0xFF000000u | colorPixels[i]);
        } else {
            const bool white = maskPixels[i + image->argb.size()] != 0;
            if (!transparent) {
                image->argb[i] = white ? 0xFFFFFFFFu : 0xFF000000u;
            } else if (white) {
                image->argb[i] = 0xFF000000u;  // the screen inverted: shown dark
            }
        }
    }
    return true;
}

}  // namespace win32layer
