/*
 * Makes icons from bitmaps and grey copies of icons through Copy32, which draws a bitmap into a
 * top-down 32-bit DIB section whose pixels are then edited in place. MakeMaskedIconInfo builds a
 * mask from key-coloured pixels and blacks them out; CreateIconFromBitmap makes the icon and
 * deletes the pair. CreateGrayIcon recolours an icon's colour bitmap and reuses its mask.
 */
#include "framework/windows/Icons.h"

#include <vector>

namespace {

// A top-down 32-bit DIB section of the given size holding a copy of the
// bitmap's top-left part; null when it cannot be made.
HBITMAP Copy32(HDC dc, HBITMAP source, int width, int height, uint32_t** pixels)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    // Negative height makes the section top-down, so pixel (x, y) is at index y * width + x.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr || bits == nullptr) {
        return nullptr;
    }
    HDC from = CreateCompatibleDC(dc);
    HDC to = CreateCompatibleDC(dc);
    bool copied = false;
    if (from != nullptr && to != nullptr) {
        HGDIOBJ formerFrom = SelectObject(from, source);
        HGDIOBJ formerTo = SelectObject(to, copy);
        // If the source could not be selected nothing is drawn and the section is deleted.
        copied = formerFrom != nullptr && BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
        SelectObject(to, formerTo);
        if (formerFrom != nullptr) {
            SelectObject(from, formerFrom);
        }
    }
    if (from != nullptr) {
        DeleteDC(from);
    }
    if (to != nullptr) {
        DeleteDC(to);
    }
    if (!copied) {
        DeleteObject(copy);
        return nullptr;
    }
    *pixels = static_cast<uint32_t*>(bits);
    return copy;
}

uint32_t Grey(int g) { return uint32_t(g) * 0x010101u; }

}  // namespace

HICON CreateGrayIcon(HICON icon, bool flat)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return nullptr;
    }
    // The size is taken as twice the hot spot, which fits icons whose hot spot is their middle, as
    // MakeMaskedIconInfo makes them.
    const int width = int(info.xHotspot) * 2;
    const int height = int(info.yHotspot) * 2;
    HICON grey = nullptr;
    uint32_t* pixels = nullptr;
    HBITMAP copy = info.hbmColor != nullptr && width > 0 && height > 0
                       ? Copy32(nullptr, info.hbmColor, width, height, &pixels)
                       : nullptr;
    if (copy != nullptr) {
        for (int i = 0; i < width * height; ++i) {
            const uint32_t rgb = pixels[i] & 0xFFFFFF;
            // Black stays black: in a masked icon those are the transparent pixels.
            if (rgb == 0) {
                continue;
            }
            const int red = int(rgb >> 16);
            const int green = int((rgb >> 8) & 0xFF);
            const int blue = int(rgb & 0xFF);
            // For example pure red 255, 0, 0 gives int(76.245) = 76, so 0x4C4C4C.
            pixels[i] = Grey(flat ? 128 : int(0.299 * red + 0.587 * green + 0.114 * blue));
        }
        ICONINFO greyInfo{TRUE, info.xHotspot, info.yHotspot, info.hbmMask, copy};
        grey = CreateIconIndirect(&greyInfo);
        DeleteObject(copy);
    }
    // GetIconInfo gives its bitmaps to the caller, so both are deleted whether or not the grey
    // icon was made.
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    return grey;
}

bool MakeMaskedIconInfo(HDC dc, HBITMAP bitmap, ICONINFO& info, COLORREF key)
{
    BITMAP size{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof size, &size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0) {
        return false;
    }
    const int width = size.bmWidth;
    const int height = size.bmHeight;
    uint32_t* pixels = nullptr;
    HBITMAP color = Copy32(dc, bitmap, width, height, &pixels);
    if (color == nullptr) {
        return false;
    }
    // Monochrome rows are padded to 16 bits; the leftmost pixel is the top bit.
    const size_t rowBytes = (size_t(width) + 15) / 16 * 2;
    std::vector<BYTE> maskBits(rowBytes * size_t(height), 0);
    // COLORREF is 0x00BBGGRR while the DIB pixel is 0x00RRGGBB, so the channels are swapped.
    const uint32_t keyPixel = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
            if ((pixel & 0xFFFFFF) == keyPixel) {
                // For example x = 9 sets bit 0x40 of the row's byte 1.
                maskBits[size_t(y) * rowBytes + size_t(x) / 8] |= BYTE(0x80 >> (x % 8));
                pixel = 0;
            }
        }
    }
    HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
    if (mask == nullptr) {
        DeleteObject(color);
        return false;
    }
    // On success the caller owns both bitmaps.
    info = ICONINFO{TRUE, DWORD(width / 2), DWORD(height / 2), mask, color};
    return true;
}

HICON CreateIconFromBitmap(HDC dc, HBITMAP bitmap, COLORREF key)
{
    ICONINFO info{};
    if (!MakeMaskedIconInfo(dc, bitmap, info, key)) {
        return nullptr;
    }
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}
