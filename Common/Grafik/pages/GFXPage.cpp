/*
 * Implements the base page's pixel access, clipping, lines, boxes, ellipses and colour packing for
 * each supported depth. Init sets the geometry and clip rectangle, but the pixel memory in data_
 * comes from a derived page; until it is set, drawing calls stop at the null checks in PutPixel,
 * GetPixel and HLine and draw nothing. Shapes reduce to HLine, LineUnclipped and PutPixel. Each
 * public entry adds the view offset once and then passes absolute coordinates inward, and PutPixel
 * clips every pixel that reaches it. Line first trims its ends to the clip rectangle by outcodes
 * and then hands them to LineUnclipped.
 */
#include "Common/Grafik/pages/GFXPage.h"

#include "Common/services/DebugLog.h"
#include "Common/core/Fill.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Osk::Graphic {

namespace {

// Rows need not be aligned for their pixel size, so multi-byte pixels are
// moved byte-wise.
uint16_t LoadU16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t LoadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreU16(uint8_t* p, uint32_t v)
{
    const uint16_t w = static_cast<uint16_t>(v);
    std::memcpy(p, &w, sizeof w);
}

void StoreU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Radii beyond this would overflow the 64-bit error terms of the ellipse.
constexpr int32_t kMaxEllipseRadius = 1 << 20;

}  // namespace

GFXPage::GFXPage() = default;

// Frees any device context, bitmap and palette the page still holds; the call binds to
// GFXPage::Release.
GFXPage::~GFXPage() { Release(); }

HDC GFXPage::GetDC() const { return dc_; }

void GFXPage::Refresh() {}

HWND GFXPage::GetWindow() const { return window_; }

void GFXPage::SetPalette(const Palette&) {}

void GFXPage::GetPalette(Palette&) const {}

bool GFXPage::Init(HWND window, int32_t width, int32_t height, uint8_t depth)
{
    depth_ = depth;
    window_ = window;
    width_ = width;
    height_ = height;
    // Stays -1 for an unsupported depth, so such a depth leaves lineOffset_ as it was.
    int64_t rowBytes = -1;
    switch (depth) {
    // Eight pixels to a byte, rounded up.
    case 1: rowBytes = (int64_t(width) + 7) / 8; break;
    case 4: rowBytes = (int64_t(width) + 1) / 2; break;
    case 8: rowBytes = width; break;
    case 15:
    case 16: rowBytes = int64_t(width) * 2; break;
    case 24: rowBytes = int64_t(width) * 3; break;
    case 32: rowBytes = int64_t(width) * 4; break;
    default: break;
    }
    if (rowBytes >= 0) {
        // Rounds up to a multiple of 4 bytes: width 10 at 24 bits is 30 bytes, so 32; at 1 bit it
        // is 2 bytes, so 4.
        lineOffset_ = static_cast<int32_t>((rowBytes + 3) / 4 * 4);
    }
    // The view offset and data_ are left as they were.
    clipLeft_ = 0;
    clipTop_ = 0;
    clipRight_ = width - 1;
    clipBottom_ = height - 1;
    return true;
}

bool GFXPage::Release()
{
    if (bitmap_ != nullptr) {
        // Putting the replaced object back first leaves the bitmap unselected when it is deleted.
        SelectObject(dc_, previousObject_);
        DeleteObject(bitmap_);
    }
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    if (palette_ != nullptr) {
        DeleteObject(palette_);
    }
    depth_ = 0;
    type_ = 0;
    width_ = 0;
    height_ = 0;
    lineOffset_ = 0;
    clipLeft_ = clipTop_ = clipRight_ = clipBottom_ = 0;
    data_ = nullptr;
    window_ = nullptr;
    dc_ = nullptr;
    bitmap_ = nullptr;
    palette_ = nullptr;
    previousObject_ = nullptr;
    return true;
}

void GFXPage::SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left == -1 && top == -1 && right == -1 && bottom == -1) {
        left = 0;
        top = 0;
        right = width_ - 1;
        bottom = height_ - 1;
    } else {
        if (right < left) {
            std::swap(left, right);
        }
        if (bottom < top) {
            std::swap(top, bottom);
        }
        // Example: left -5 and right 1000 on a 640-wide page give 0 and 639; a rectangle wholly
        // off the page collapses onto the edge column or row, e.g. 700 to 800 becomes 639 to 639.
        left = std::min(std::max(left, 0), width_ - 1);
        right = std::max(std::min(right, width_ - 1), 0);
        top = std::min(std::max(top, 0), height_ - 1);
        bottom = std::max(std::min(bottom, height_ - 1), 0);
    }
    clipLeft_ = left;
    clipTop_ = top;
    clipRight_ = right;
    clipBottom_ = bottom;
}

void GFXPage::SetType(uint32_t flags)
{
    type_ = flags;
    // Only the exact value counts; kType555 combined with other bits leaves the depth alone.
    if (flags == kType555) {
        depth_ = 15;
    }
}

void GFXPage::SetViewOffset(int32_t x, int32_t y)
{
    viewX_ = x;
    viewY_ = y;
}

// Handing the page the handle it already holds must not delete it.
void GFXPage::SetDC(HDC dc)
{
    if (dc_ != nullptr && dc_ != dc) {
        DeleteDC(dc_);
    }
    dc_ = dc;
}

void GFXPage::SetPaletteHandle(HPALETTE palette)
{
    if (palette_ != nullptr && palette_ != palette) {
        DeleteObject(palette_);
    }
    palette_ = palette;
}

void GFXPage::SetBitmap(HBITMAP bitmap)
{
    if (bitmap_ != nullptr && bitmap_ != bitmap) {
        DeleteObject(bitmap_);
    }
    bitmap_ = bitmap;
}

void GFXPage::PutPixel(int32_t x, int32_t y, uint32_t color, bool absolute)
{
    if (!absolute) {
        x += viewX_;
        y += viewY_;
    }
    // Only the clip rectangle bounds x and y here; the null test stops writes to a page that has
    // no pixel memory.
    if (x < clipLeft_ || x > clipRight_ || y < clipTop_ || y > clipBottom_ || data_ == nullptr) {
        return;
    }
    uint8_t* row = PixelRow(y);
    switch (depth_) {
    case 1: {
        // Bits run from the high end: x 10 is bit 0x20 of byte 1; any nonzero colour sets it, 0
        // clears it.
        uint8_t& byte = row[x / 8];
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        byte = color != 0 ? (byte | bit) : (byte & ~bit);
        break;
    }
    case 4: {
        // Even x takes the high nibble and odd x the low one, so x 5 writes the low nibble of byte
        // 2; only the colour's low 4 bits are used.
        uint8_t& byte = row[x / 2];
        byte = (x & 1) ? ((byte & 0xF0) | (color & 0x0F)) : ((byte & 0x0F) | ((color & 0x0F) << 4));
        break;
    }
    case 8: row[x] = static_cast<uint8_t>(color); break;
    case 15:
    case 16: StoreU16(row + ptrdiff_t(x) * 2, color); break;
    case 24: {
        uint8_t* p = row + ptrdiff_t(x) * 3;
        // Least significant byte first: 0x112233 is stored as 33 22 11.
        p[0] = static_cast<uint8_t>(color);
        p[1] = static_cast<uint8_t>(color >> 8);
        p[2] = static_cast<uint8_t>(color >> 16);
        break;
    }
    case 32: StoreU32(row + ptrdiff_t(x) * 4, color); break;
    default: DebugLog("GFXPage::PutPixel unsupported depth %d\n", depth_); break;
    }
}

uint32_t GFXPage::GetPixel(int32_t x, int32_t y) const
{
    x += viewX_;
    y += viewY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || data_ == nullptr) {
        return 0;
    }
    const uint8_t* row = PixelRow(y);
    switch (depth_) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
    case 8: return row[x];
    case 15:
    case 16: return LoadU16(row + ptrdiff_t(x) * 2);
    case 24: {
        const uint8_t* p = row + ptrdiff_t(x) * 3;
        // Rebuilds the value in the byte order PutPixel stored it.
        return p[0] + p[1] * 256u + p[2] * 65536u;
    }
    case 32: return LoadU32(row + ptrdiff_t(x) * 4);
    default: DebugLog("GFXPage::GetPixel unsupported depth %d\n", depth_); return 0;
    }
}

// Each channel moves on its own and stops at 0 or at its maximum; a step never
// carries into the neighbouring channel.
void GFXPage::ChangeChannels(int32_t x, int32_t y, uint32_t count, bool brighter)
{
    if (depth_ != 15 && depth_ != 16) {
        return;
    }
    // More than 63 steps cannot move any channel further, and the cap keeps channel + steps from
    // wrapping for a huge count.
    const uint32_t steps = std::min(count, 64u);
    const bool is565 = depth_ == 16;
    // Red sits at bit 11 in 5-6-5 and at bit 10 in 5-5-5; each channel's maximum doubles as its
    // mask.
    const int shifts[3] = {is565 ? 11 : 10, 5, 0};
    const uint32_t maxima[3] = {31, is565 ? 63u : 31u, 31};
    // Example on 5-6-5: Darken by 2 on 0x0841 (red 1, green 2, blue 1) gives 0; Brighten by 3 on
    // 0xF800 keeps red at 31 and gives 0xF863. GetPixel ignores the clip rectangle, but PutPixel
    // clips, so pixels outside it stay unchanged.
    const uint32_t pixel = GetPixel(x, y);
    uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t channel = (pixel >> shifts[i]) & maxima[i];
        if (brighter) {
            channel = std::min(channel + steps, maxima[i]);
        } else {
            channel = channel > steps ? channel - steps : 0;
        }
        result |= channel << shifts[i];
    }
    PutPixel(x, y, result, false);
}

void GFXPage::Darken(int32_t x, int32_t y, uint32_t count) { ChangeChannels(x, y, count, false); }

void GFXPage::Brighten(int32_t x, int32_t y, uint32_t count) { ChangeChannels(x, y, count, true); }

void GFXPage::Halve(int32_t x, int32_t y)
{
    if (depth_ != 15 && depth_ != 16) {
        return;
    }
    // Shifting moves each channel's low bit into the next channel's top bit;
    // the mask removes those bits.
    const uint32_t mask = depth_ == 16 ? 0x7BEF : 0x3DEF;
    // Example on a 5-6-5 page: 0xFFFF shifts to 0x7FFF and masks to 0x7BEF, that is red 15, green
    // 31 and blue 15.
    PutPixel(x, y, (GetPixel(x, y) >> 1) & mask, false);
}

void GFXPage::HLine(int32_t x1, int32_t x2, int32_t y, uint32_t color, bool absolute)
{
    if (!absolute) {
        x1 += viewX_;
        x2 += viewX_;
        y += viewY_;
    }
    // The ends may come in either order.
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    // The span is dropped only when it lies wholly outside; otherwise its ends are clamped below.
    if (x2 < clipLeft_ || y < clipTop_ || x1 > clipRight_ || y > clipBottom_ || data_ == nullptr) {
        return;
    }
    x1 = std::max(x1, clipLeft_);
    x2 = std::min(x2, clipRight_);
    if (x1 == x2) {
        PutPixel(x1, y, color, true);
        return;
    }
    uint8_t* row = PixelRow(y);
    const uint32_t count = uint32_t(x2 - x1) + 1;
    switch (depth_) {
    case 1: {
        // When both ends lie in one byte, the pixels are set one at a time.
        if (x1 / 8 == x2 / 8) {
            for (int32_t x = x1; x <= x2; ++x) {
                PutPixel(x, y, color, true);
            }
            break;
        }
        int32_t first = x1;
        int32_t last = x2;
        // Example x1 3 to x2 20: pixels 3 to 7 and 16 to 20 are set one by one, first becomes 8
        // and last 15, and bytes 1 and 2 are filled whole.
        if (x1 % 8 != 0) {
            first = (x1 | 7) + 1;
            for (int32_t x = x1; x < first; ++x) {
                PutPixel(x, y, color, true);
            }
        }
        if (x2 % 8 != 7) {
            last = (x2 & ~7) - 1;
            for (int32_t x = last + 1; x <= x2; ++x) {
                PutPixel(x, y, color, true);
            }
        }
        // When the ends lie in neighbouring bytes, e.g. 3 to 12, last becomes 7, below first, and
        // nothing is filled.
        if (first < last) {
            // Only the colour's low bit chooses between set and cleared bytes.
            FillBytes(row + first / 8, uint32_t(last - first + 1) / 8, (color & 1) ? 0xFF : 0x00);
        }
        break;
    }
    case 4: {
        // An odd start is the low nibble of its byte and an even end is the high nibble; setting
        // them alone leaves a span of whole bytes.
        if (x1 & 1) {
            PutPixel(x1++, y, color, true);
        }
        if (!(x2 & 1) && x2 > x1) {
            PutPixel(x2--, y, color, true);
        }
        if (x1 == x2) {
            PutPixel(x1, y, color, true);
        } else if (x1 < x2) {
            // Multiplying by 17 repeats the nibble in both halves, so colour 5 fills with 0x55.
            FillBytes(row + x1 / 2, uint32_t(x2 - x1 + 1) / 2, (color & 0x0F) * 17);
        }
        break;
    }
    // A row is shorter than the line offset, so its byte counts fit 32 bits.
    case 8: FillBytes(row + x1, count, color); break;
    case 15:
    case 16: FillWords(row + ptrdiff_t(x1) * 2, count * 2, color); break;
    case 24: FillRGB24(row + ptrdiff_t(x1) * 3, count * 3, color); break;
    case 32: FillDWords(row + ptrdiff_t(x1) * 4, count * 4, color); break;
    default: DebugLog("GFXPage::HLine unsupported depth %d\n", depth_); break;
    }
}

// Points on the edges count as inside, and 0 means inside. Bits 1 and 2 never come together, nor
// do 4 and 8.
uint8_t GFXPage::ClipCode(int32_t x, int32_t y) const
{
    uint8_t code = 0;
    if (y > clipBottom_) {
        code = 1;
    } else if (y < clipTop_) {
        code = 2;
    }
    if (x > clipRight_) {
        code |= 8;
    } else if (x < clipLeft_) {
        code |= 4;
    }
    return code;
}

void GFXPage::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute)
{
    if (!absolute) {
        x1 += viewX_;
        y1 += viewY_;
        x2 += viewX_;
        y2 += viewY_;
    }
    uint8_t c1 = ClipCode(x1, y1);
    uint8_t c2 = ClipCode(x2, y2);
    // Each round moves one outside end onto the clip edge its code names, testing bottom, top,
    // right and left in that order, then recomputes that end's code.
    while (c1 != 0 || c2 != 0) {
        // Both ends lie beyond the same edge, so no part of the line can be visible.
        if ((c1 & c2) != 0) {
            return;
        }
        const uint8_t c = c1 != 0 ? c1 : c2;
        // The products are taken in 64 bits; the quotients lie between the ends.
        const int64_t dx = int64_t(x2) - x1;
        const int64_t dy = int64_t(y2) - y1;
        int64_t x = 0;
        int64_t y = 0;
        // dy cannot be 0 here: if both ends had the same y, both codes would carry this bit and
        // the line would already have been rejected; the same holds for dx in the two branches
        // below.
        if (c & 1) {
            x = x1 + dx * (clipBottom_ - int64_t(y1)) / dy;
            y = clipBottom_;
        } else if (c & 2) {
            x = x1 + dx * (clipTop_ - int64_t(y1)) / dy;
            y = clipTop_;
        } else if (c & 8) {
            y = y1 + dy * (clipRight_ - int64_t(x1)) / dx;
            x = clipRight_;
        } else {
            y = y1 + dy * (clipLeft_ - int64_t(x1)) / dx;
            x = clipLeft_;
        }
        // c equals c1 only when the first end is the one outside.
        if (c == c1) {
            x1 = static_cast<int32_t>(x);
            y1 = static_cast<int32_t>(y);
            c1 = ClipCode(x1, y1);
        } else {
            x2 = static_cast<int32_t>(x);
            y2 = static_cast<int32_t>(y);
            c2 = ClipCode(x2, y2);
        }
    }
    // The ends are now inside and already offset, hence absolute.
    LineUnclipped(x1, y1, x2, y2, color, true);
}

void GFXPage::LineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute)
{
    if (!absolute) {
        x1 += viewX_;
        y1 += viewY_;
        x2 += viewX_;
        y2 += viewY_;
    }
    PutPixel(x1, y1, color, true);
    // Doubled lengths keep the decision term whole. Example (0,0) to (4,2): ax 8 and ay 4 select
    // the x loop, which plots (1,1), (2,1), (3,2) and (4,2) after the first end.
    const int64_t ax = 2 * (x2 > x1 ? int64_t(x2) - x1 : int64_t(x1) - x2);
    const int64_t ay = 2 * (y2 > y1 ? int64_t(y2) - y1 : int64_t(y1) - y2);
    const int32_t sx = x2 < x1 ? -1 : 1;
    const int32_t sy = y2 < y1 ? -1 : 1;
    // Both loops test before they step, so a line of length 0 is its first end.
    if (ay < ax) {
        int64_t d = ay - ax / 2;
        while (x1 != x2) {
            x1 += sx;
            if (d >= 0) {
                y1 += sy;
                d -= ax;
            }
            d += ay;
            PutPixel(x1, y1, color, true);
        }
    } else {
        int64_t d = ax - ay / 2;
        while (y1 != y2) {
            if (d >= 0) {
                x1 += sx;
                d -= ay;
            }
            y1 += sy;
            d += ax;
            PutPixel(x1, y1, color, true);
        }
    }
}

void GFXPage::FilledBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, bool absolute)
{
    if (!absolute) {
        x1 += viewX_;
        y1 += viewY_;
        x2 += viewX_;
        y2 += viewY_;
    }
    // Only the rows are clamped here; HLine clamps each row's columns.
    const int32_t left = std::min(x1, x2);
    const int32_t right = std::max(x1, x2);
    // Rows outside the clip rectangle would draw nothing.
    const int32_t top = std::max(std::min(y1, y2), clipTop_);
    const int32_t bottom = std::min(std::max(y1, y2), clipBottom_);
    for (int32_t y = top; y <= bottom; ++y) {
        HLine(left, right, y, color, true);
    }
}

void GFXPage::Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color)
{
    // The view offset is always added here. The edges go through HLine and LineUnclipped, which
    // clip them pixel by pixel, so a partly hidden box keeps its visible edges.
    const int32_t left = std::min(x1, x2) + viewX_;
    const int32_t right = std::max(x1, x2) + viewX_;
    const int32_t top = std::min(y1, y2) + viewY_;
    const int32_t bottom = std::max(y1, y2) + viewY_;
    HLine(left, right, top, color, true);
    HLine(left, right, bottom, color, true);
    LineUnclipped(left, top, left, bottom, color, true);
    LineUnclipped(right, top, right, bottom, color, true);
}

void GFXPage::TraceEllipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color,
                           bool filled)
{
    // At 2^20 the start term rx*ry*ry is at most 2^60 and dxt 2^61, both within int64_t.
    if (radiusX > kMaxEllipseRadius || radiusY > kMaxEllipseRadius || radiusX < -kMaxEllipseRadius ||
        radiusY < -kMaxEllipseRadius) {
        return;
    }
    // xl and xr bound the span on the rows yd (moving down) and yu (moving up), mirrored about the
    // centre. A radiusX of zero or below skips the loop, so only the centre row is drawn.
    int32_t xl = centerX - radiusX;
    int32_t xr = centerX + radiusX;
    if (filled) {
        LineUnclipped(xl, centerY, xr, centerY, color, false);
    } else {
        PutPixel(xr, centerY, color, false);
        PutPixel(xl, centerY, color, false);
    }
    int32_t yd = centerY;
    int32_t yu = centerY;
    const int64_t rx = radiusX;
    const int64_t ry = radiusY;
    int64_t t = rx * ry * ry;
    int64_t dxt = 2 * t;
    int64_t dyt = 0;
    int32_t x = radiusX;
    // Each round moves the rows one further out while the error t is positive and the columns one
    // step in once it is not, so one round can do both. Example with radii 2 and 1: after (cx±2,
    // cy) it plots (cx±1, cy±1), then (cx, cy±1), and stops with x at 0.
    while (x > 0) {
        if (t > 0) {
            ++yd;
            --yu;
            dyt += 2 * rx * rx;
            t -= dyt;
        }
        if (t <= 0) {
            --x;
            ++xl;
            --xr;
            dxt -= 2 * ry * ry;
            t += dxt;
        }
        // A filled ellipse draws the whole span on both rows, so rounds that only move x draw over
        // rows already drawn.
        if (filled) {
            LineUnclipped(xl, yd, xr, yd, color, false);
            LineUnclipped(xl, yu, xr, yu, color, false);
        } else {
            PutPixel(xl, yd, color, false);
            PutPixel(xl, yu, color, false);
            PutPixel(xr, yd, color, false);
            PutPixel(xr, yu, color, false);
        }
    }
}

void GFXPage::Ellipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color)
{
    TraceEllipse(centerX, centerY, radiusX, radiusY, color, false);
}

void GFXPage::Ellipse64(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color)
{
    TraceEllipse(centerX, centerY, radiusX, radiusY, color, false);
}

void GFXPage::FilledEllipse(int32_t centerX, int32_t centerY, int32_t radiusX, int32_t radiusY, uint32_t color)
{
    TraceEllipse(centerX, centerY, radiusX, radiusY, color, true);
}

uint32_t GFXPage::PackRGB(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) const
{
    switch (depth_) {
    // Each channel keeps only its low bits at the depth's precision: (31, 63, 31) gives 0xFFFF at
    // 16 bits, while at 15 bits green keeps 5 bits.
    case 15: return ((red << 10) & 0x7FFF) | ((green << 5) & 0x3FF) | (blue & 0x1F);
    case 16: return ((red << 11) | ((green << 5) & 0x7FF) | (blue & 0x1F)) & 0xFFFF;
    case 24: return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
    // Alpha is not masked; its bits above the lowest 8 fall off in the shift.
    case 32: return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF) | (alpha << 24);
    default: return 0;
    }
}

uint32_t GFXPage::PackRGB8(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) const
{
    switch (depth_) {
    // The low bits are dropped: (255, 128, 64) at 16 bits becomes 31, 32 and 8, so 0xFC08.
    case 15: return ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    case 16: return ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
    // At 24 and 32 bits the 8-bit channels are already the depth's own precision.
    default: return PackRGB(red, green, blue, alpha);
    }
}

uint32_t GFXPage::PackColorRef(uint32_t value) const
{
    // Red is the low byte of a COLORREF, so 0x000000FF becomes 0x00FF0000 on a 24- or 32-bit page.
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    switch (depth_) {
    case 15:
    case 16: return PackRGB8(red, green, blue, 0);
    case 24:
    case 32: return (red << 16) | (green << 8) | blue;
    default: return 0;
    }
}

uint32_t GFXPage::PackRGBValue(uint32_t value) const
{
    switch (depth_) {
    case 15:
    case 16: return PackRGB8((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 0);
    case 24:
    // Passed through unchanged, top byte included.
    case 32: return value;
    default: return 0;
    }
}

}  // namespace Osk::Graphic
