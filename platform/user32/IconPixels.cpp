/*
 * Turns an icon held in CursorIconTable into top-first ARGB pixels. Of fetches the table's mask
 * and colour bitmaps, takes the width and mask height from HeightOf, and reads each bitmap through
 * a memory DC and PixelSurface in ReadPixels. It then combines mask and colour values pixel by
 * pixel into IconImage.
 */
#include "IconPixels.h"

#include "CursorIconTable.h"
#include "../gdi32/PixelSurface.h"

namespace win32layer {
namespace {

// The bitmap's pixels as 0x00RRGGBB, row after row, top first.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>* pixels)
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return false;
    }
    // A bitmap selected into another DC cannot be read.
    const HGDIOBJ former = SelectObject(dc, bitmap);
    PixelSurface surface;
    // Pixels are read only when the bitmap could be selected into this DC and the surface opened
    // on it.
    const bool read = former != nullptr && surface.Open(dc);
    if (read) {
        // Row y starts at y*width: with width 32, pixel (3,2) lands at index 67.
        pixels->resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                (*pixels)[size_t(y) * size_t(width) + size_t(x)] = surface.Read(x, y);
            }
        }
    }
    if (former != nullptr) {
        SelectObject(dc, former);
    }
    DeleteDC(dc);
    return read;
}

int HeightOf(HBITMAP bitmap, int* width)
{
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) {
        // On failure the width is left as it was and 0 returned; the caller starts width at 0, so
        // the icon is then rejected.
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
    // Without a colour bitmap the mask holds the AND and XOR halves stacked, so a 32x64 mask gives
    // a 32x32 image.
    const int height = color != nullptr ? maskHeight : maskHeight / 2;
    std::vector<uint32_t> maskPixels;
    // The whole mask is read, both halves for a monochrome icon.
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
        // Any nonzero mask value counts as set.
        const bool transparent = maskPixels[i] != 0;
        if (color != nullptr) {
            image->argb[i] = transparent ? 0 : (0xFF000000u | colorPixels[i]);
        } else {
            // The XOR half begins width*height pixels in, right after the AND half.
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
