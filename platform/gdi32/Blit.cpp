// Copying pixels between device contexts, scaled or not.
#include "PixelSurface.h"

#include <cstdlib>
#include <vector>

using win32layer::GdiObjectTable;
using win32layer::PixelSurface;

namespace {

// Column (or row) i of a copy counted from the edge the position names; a
// negative size runs the other way, so differing signs mirror.
int Along(int start, int size, int i) { return size > 0 ? start + i : start - 1 - i; }

// When the target has no pixels, this returns TRUE for a known DC and FALSE when it is no DC at
// all.
BOOL FillTarget(HDC target, int x, int y, int width, int height, DWORD rop)
{
    PixelSurface surface;
    if (!surface.Open(target)) {
        return GdiObjectTable::Instance().FindDC(target) != nullptr;
    }
    uint32_t color = rop == WHITENESS ? 0xFFFFFF : 0;
    if (rop == PATCOPY) {
        const win32layer::DeviceContextObject* context = GdiObjectTable::Instance().FindDC(target);
        const win32layer::BrushObject* brush = GdiObjectTable::Instance().FindBrush(context->brush);
        // A missing or hollow brush draws nothing but still succeeds.
        if (brush == nullptr || brush->hollow) {
            return TRUE;
        }
        color = PixelSurface::FromColorRef(brush->color);
    }
    // Negative sizes are normalised: x 10 with width -4 gives left 6 and right 10.
    const RECT area{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    surface.Fill(area, color);
    return TRUE;
}

BOOL Copy(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
          int sourceHeight, DWORD rop)
{
    if (rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY) {
        return FillTarget(target, x, y, width, height, rop);
    }
    // Only SRCCOPY copies pixels, and a zero size on either side fails.
    if (rop != SRCCOPY || width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) {
        return FALSE;
    }
    PixelSurface from;
    PixelSurface to;
    if (!from.Open(source)) {
        return FALSE;
    }
    if (!to.Open(target)) {
        return GdiObjectTable::Instance().FindDC(target) != nullptr;  // the screen keeps nothing
    }
    const int columns = std::abs(width);
    const int rows = std::abs(height);
    const int64_t sourceColumns = std::abs(sourceWidth);
    const int64_t sourceRows = std::abs(sourceHeight);
    // Read everything first: source and target may be the same pixels.
    std::vector<uint32_t> copied(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        // Nearest-neighbour scaling: target row j reads source row j * sourceRows / rows, so 4
        // source rows stretched to 8 read 0, 0, 1, 1, 2, 2, 3, 3. The 64-bit factors keep the
        // product from overflowing.
        const int sy = Along(sourceY, sourceHeight, static_cast<int>(j * sourceRows / rows));
        for (int i = 0; i < columns; ++i) {
            const int sx = Along(sourceX, sourceWidth, static_cast<int>(i * sourceColumns / columns));
            copied[static_cast<size_t>(j) * columns + i] = from.Read(sx, sy);
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // A negative size writes from the far edge inward: width -3 at x 10 writes columns 9,
            // 8 and 7, mirroring the copy.
            to.Write(Along(x, width, i), Along(y, height, j), copied[static_cast<size_t>(j) * columns + i]);
        }
    }
    return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    // BitBlt is StretchBlt with the source the same size as the target, so no scaling happens.
    return Copy(target, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL WINAPI StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop)
{
    return Copy(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

}  // extern "C"
