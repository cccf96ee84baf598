/*
 * Gives per-pixel access in 0x00RRGGBB colours to whatever a DC draws into: the bitmap selected
 * into a memory DC, or the shared pixel buffer of a window's top-level ancestor. Open must succeed
 * before Read, Write or Fill are used. It records the bits, row stride, depth, row order and
 * colour table, plus an origin and a clip rectangle in buffer coordinates. Callers pass DC
 * coordinates, which are shifted by the origin and tested against the clip. Depths up to 8 bits go
 * through the colour table, 16 bits through 5-5-5 or 5-6-5 packing, and 24 and 32 bits store blue,
 * green, red.
 */
#include "PixelSurface.h"

#include "../user32/WindowFrame.h"
#include "win32/layer.h"

#include <algorithm>

namespace win32layer {
namespace {

// Widens 5 bits to 8 by repeating the top bits in the gap, so 31 becomes 255, 16 becomes 132 and 0
// stays 0.
uint32_t Expand5(uint32_t value) { return (value << 3) | (value >> 2); }

// The 6-bit form of the same widening: 63 becomes 255.
uint32_t Expand6(uint32_t value) { return (value << 2) | (value >> 4); }

}  // namespace

// COLORREF keeps red in the low byte; this moves red to bits 16-23, so RGB(1, 2, 3) becomes
// 0x010203.
uint32_t PixelSurface::FromColorRef(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// Keeps the overlapping top-left pixels and zeroes the rest; when the size is unchanged it returns
// early, so the contents survive.
void PixelSurface::FitPixels(Window& window)
{
    const SIZE size = WindowFrame::ClientSize(window);
    if (size.cx == window.pixelsWidth && size.cy == window.pixelsHeight) {
        return;
    }
    std::vector<uint32_t> fitted(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0);
    const int keptWidth = std::min<int>(size.cx, window.pixelsWidth);
    const int keptHeight = std::min<int>(size.cy, window.pixelsHeight);
    for (int y = 0; y < keptHeight; ++y) {
        std::copy_n(window.pixels.begin() + static_cast<ptrdiff_t>(y) * window.pixelsWidth, keptWidth,
                    fitted.begin() + static_cast<ptrdiff_t>(y) * size.cx);
    }
    window.pixels.swap(fitted);
    window.pixelsWidth = size.cx;
    window.pixelsHeight = size.cy;
}

void DropWindowPixels(HWND handle)
{
    Window* window = WindowTable::Instance().Find(handle);
    if (window == nullptr || window->remote) {
        return;
    }
    // Swapping with an empty vector releases the storage, which clear alone may keep.
    std::vector<uint32_t>().swap(window->pixels);
    window->pixelsWidth = 0;
    window->pixelsHeight = 0;
}

bool PixelSurface::Open(HDC dc)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    const DeviceContextObject* context = table.FindDC(dc);
    if (context == nullptr) {
        return false;
    }
    if (context->memory) {
        BitmapObject* bitmap = table.FindBitmap(context->bitmap);
        // Open fails for stock bitmaps, including the 1 x 1 default that every new memory DC
        // holds.
        if (bitmap == nullptr || bitmap->stock || bitmap->bits.empty()) {
            return false;
        }
        bits_ = bitmap->bits.data();
        width_ = bitmap->width;
        height_ = bitmap->height;
        stride_ = bitmap->bytesPerRow;
        bitsPerPixel_ = static_cast<int>(bitmap->bitsPerPixel);
        topDown_ = bitmap->topDown;
        rgb565_ = bitmap->rgb565;
        colors_ = &bitmap->colors;
        origin_ = POINT{0, 0};
        clip_ = RECT{0, 0, width_, height_};
        return true;
    }
    WindowTable& windows = WindowTable::Instance();
    Window* window = windows.Find(context->window);
    if (window == nullptr || window->remote) {
        return false;
    }
    Window* topLevel = window;
    // Child windows share the buffer of their top-level ancestor; the climb stops at a parent that
    // is not in the window table.
    while (topLevel->parent != nullptr && windows.Find(topLevel->parent) != nullptr) {
        topLevel = windows.Find(topLevel->parent);
    }
    FitPixels(*topLevel);
    bits_ = reinterpret_cast<BYTE*>(topLevel->pixels.data());
    width_ = topLevel->pixelsWidth;
    height_ = topLevel->pixelsHeight;
    stride_ = static_cast<size_t>(width_) * 4;
    bitsPerPixel_ = 32;
    topDown_ = true;
    const POINT topOrigin = WindowFrame::ClientOrigin(*topLevel);
    const POINT ownOrigin = WindowFrame::ClientOrigin(*window);
    const SIZE size = WindowFrame::ClientSize(*window);
    // A child whose client area starts at (10, 20) inside the top-level client area maps DC point
    // (0, 0) to buffer pixel (10, 20).
    origin_ = POINT{ownOrigin.x - topOrigin.x, ownOrigin.y - topOrigin.y};
    // The clip is the window's client rectangle cut to the buffer, so a child partly outside its
    // ancestor only reaches the part inside.
    clip_.left = std::max<LONG>(origin_.x, 0);
    clip_.top = std::max<LONG>(origin_.y, 0);
    clip_.right = std::min<LONG>(origin_.x + size.cx, width_);
    clip_.bottom = std::min<LONG>(origin_.y + size.cy, height_);
    // Fails when the buffer is empty or no part of the window lies in it.
    return bits_ != nullptr && clip_.right > clip_.left && clip_.bottom > clip_.top;
}

bool PixelSurface::Contains(int x, int y) const
{
    const int sx = x + origin_.x;
    const int sy = y + origin_.y;
    return sx >= clip_.left && sx < clip_.right && sy >= clip_.top && sy < clip_.bottom;
}

BYTE* PixelSurface::Row(int y) const
{
    // Bottom-up bitmaps store the last row first: with height 10, y 0 is buffer row 9.
    const int row = topDown_ ? y : height_ - 1 - y;
    return bits_ + static_cast<size_t>(row) * stride_;
}

uint32_t PixelSurface::Read(int x, int y) const
{
    // Points outside the clip read as 0, the same value as black.
    if (!Contains(x, y)) {
        return 0;
    }
    const int sx = x + origin_.x;
    const BYTE* row = Row(y + origin_.y);
    unsigned index = 0;
    switch (bitsPerPixel_) {
    case 32:
        return static_cast<uint32_t>(row[sx * 4]) | (static_cast<uint32_t>(row[sx * 4 + 1]) << 8) |
               (static_cast<uint32_t>(row[sx * 4 + 2]) << 16);
    case 24:
        return static_cast<uint32_t>(row[sx * 3]) | (static_cast<uint32_t>(row[sx * 3 + 1]) << 8) |
               (static_cast<uint32_t>(row[sx * 3 + 2]) << 16);
    case 16: {
        const uint32_t value = static_cast<uint32_t>(row[sx * 2]) | (static_cast<uint32_t>(row[sx * 2 + 1]) << 8);
        if (rgb565_) {
            return (Expand5(value >> 11) << 16) | (Expand6((value >> 5) & 63) << 8) | Expand5(value & 31);
        }
        return (Expand5((value >> 10) & 31) << 16) | (Expand5((value >> 5) & 31) << 8) | Expand5(value & 31);
    }
    case 8: index = row[sx]; break;
    // Two pixels per byte, with the even one in the high nibble.
    case 4: index = (sx % 2 == 0) ? row[sx / 2] >> 4 : row[sx / 2] & 15; break;
    // Eight pixels per byte, with the leftmost in the most significant bit.
    case 1: index = (row[sx / 8] >> (7 - sx % 8)) & 1; break;
    default: return 0;
    }
    // An index past the table, or no table at all, also reads as black.
    if (colors_ == nullptr || index >= colors_->size()) {
        return 0;
    }
    const RGBQUAD& color = (*colors_)[index];
    return (static_cast<uint32_t>(color.rgbRed) << 16) | (static_cast<uint32_t>(color.rgbGreen) << 8) | color.rgbBlue;
}

// Picks the entry with the smallest squared RGB distance; ties keep the lower index because the
// comparison is strict.
BYTE PixelSurface::NearestIndex(uint32_t rgb) const
{
    if (colors_ == nullptr) {
        return 0;
    }
    const int red = static_cast<int>((rgb >> 16) & 255);
    const int green = static_cast<int>((rgb >> 8) & 255);
    const int blue = static_cast<int>(rgb & 255);
    int best = 0;
    int bestDistance = 1 << 30;
    // Only entries the depth can address are searched, so a 1-bit bitmap chooses between its first
    // two colours.
    const int count = std::min<int>(static_cast<int>(colors_->size()), 1 << bitsPerPixel_);
    for (int i = 0; i < count; ++i) {
        const RGBQUAD& color = (*colors_)[static_cast<size_t>(i)];
        const int dr = red - color.rgbRed;
        const int dg = green - color.rgbGreen;
        const int db = blue - color.rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<BYTE>(best);
}

void PixelSurface::Write(int x, int y, uint32_t rgb)
{
    if (!Contains(x, y)) {
        return;
    }
    const int sx = x + origin_.x;
    BYTE* row = Row(y + origin_.y);
    const BYTE red = static_cast<BYTE>(rgb >> 16);
    const BYTE green = static_cast<BYTE>(rgb >> 8);
    const BYTE blue = static_cast<BYTE>(rgb);
    switch (bitsPerPixel_) {
    case 32:
        row[sx * 4] = blue;
        row[sx * 4 + 1] = green;
        row[sx * 4 + 2] = red;
        row[sx * 4 + 3] = 0;
        break;
    case 24:
        row[sx * 3] = blue;
        row[sx * 3 + 1] = green;
        row[sx * 3 + 2] = red;
        break;
    case 16: {
        // Low bits are dropped: red 255 keeps 31 in a 5-bit field, and Read widens that back to
        // 255.
        const uint32_t value = rgb565_ ? ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3)
                                       : ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
        row[sx * 2] = static_cast<BYTE>(value);
        row[sx * 2 + 1] = static_cast<BYTE>(value >> 8);
        break;
    }
    case 8: row[sx] = NearestIndex(rgb); break;
    case 4: {
        const BYTE index = NearestIndex(rgb);
        BYTE& pair = row[sx / 2];
        pair = sx % 2 == 0 ? static_cast<BYTE>((pair & 0x0F) | (index << 4)) : static_cast<BYTE>((pair & 0xF0) | index);
        break;
    }
    case 1: {
        const BYTE bit = static_cast<BYTE>(0x80 >> (sx % 8));
        BYTE& eight = row[sx / 8];
        // The bit is set when the nearest entry is not index 0; with the black-and-white
        // monochrome table, white sets it and black clears it.
        eight = NearestIndex(rgb) != 0 ? static_cast<BYTE>(eight | bit) : static_cast<BYTE>(eight & ~bit);
        break;
    }
    default: break;
    }
}

void PixelSurface::Fill(const RECT& rect, uint32_t rgb)
{
    // The rectangle is first cut to the clip in DC coordinates, so an empty or inverted rectangle,
    // or one outside the clip, writes nothing.
    const int left = std::max<int>(rect.left, clip_.left - origin_.x);
    const int top = std::max<int>(rect.top, clip_.top - origin_.y);
    const int right = std::min<int>(rect.right, clip_.right - origin_.x);
    const int bottom = std::min<int>(rect.bottom, clip_.bottom - origin_.y);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Write(x, y, rgb);
        }
    }
}

}  // namespace win32layer
