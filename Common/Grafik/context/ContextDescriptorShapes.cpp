// Lines and shapes of ContextDescriptor. They draw only through the clipped
// pixel operations and the clipped horizontal line, so every depth has them.
// Positions and decision terms are kept in 64 bits: far coordinates and large
// radii then give the same pixels inside the buffer as small ones would.
#include "Common/Grafik/context/ContextDescriptor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Osk::Graphic {

namespace {

// Beyond this the ellipse's decision terms (radius cubed) would not fit in
// 64 bits.
constexpr int64_t kLargestRadius = int64_t(1) << 20;

// Positions outside the int range lie outside every buffer.
bool InIntRange(int64_t value) { return value >= INT_MIN && value <= INT_MAX; }

int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

void Plot(ContextDescriptor& context, int64_t x, int64_t y, uint32_t colour)
{
    if (InIntRange(x) && InIntRange(y)) {
        context.PutPixel(int(x), int(y), colour);
    }
}

void PlotAlpha(ContextDescriptor& context, int64_t x, int64_t y, uint32_t colour, int alpha)
{
    if (InIntRange(x) && InIntRange(y)) {
        context.PutPixelAlpha(int(x), int(y), colour, alpha);
    }
}

void Span(ContextDescriptor& context, int64_t x1, int64_t x2, int64_t y, uint32_t colour)
{
    if (InIntRange(y)) {
        context.HLine(ClampToInt(x1), ClampToInt(x2), int(y), colour);
    }
}

// The decision walk of an ellipse with radii a and b from the ends of its
// horizontal diameter to its vertical axis. Each step gives the left and right
// ends of the span it reached and the rows below and above the centre; the
// last step ends on the vertical axis.
template <typename Step>
void WalkEllipse(int64_t cx, int64_t cy, int64_t a, int64_t b, Step step)
{
    int64_t xl = cx - a;
    int64_t xr = cx + a;
    int64_t yd = cy;
    int64_t yu = cy;
    const int64_t a2 = a * a;
    int64_t e = a * b * b;
    int64_t t = 2 * e;
    int64_t s = 0;
    while (a > 0) {
        if (e > 0) {
            ++yd;
            --yu;
            s += 2 * a2;
            e -= s;
        }
        if (e < 1) {
            --a;
            ++xl;
            --xr;
            t -= 2 * b * b;
            e += t;
        }
        step(xl, xr, yd, yu);
    }
}

}  // namespace

void ContextDescriptor::Line(int x1, int y1, int x2, int y2, uint32_t colour)
{
    const int sx = x2 < x1 ? -1 : 1;
    const int sy = y2 < y1 ? -1 : 1;
    const int64_t a = 2 * std::abs(int64_t(y2) - y1);
    const int64_t b = 2 * std::abs(int64_t(x2) - x1);
    PutPixel(x1, y1, colour);
    if (a < b) {
        int64_t e = -(b >> 1);
        for (;;) {
            e += a;
            if (x1 == x2) {
                break;
            }
            if (e >= 0) {
                y1 += sy;
                e -= b;
            }
            x1 += sx;
            PutPixel(x1, y1, colour);
        }
        return;
    }
    int64_t e = -(a >> 1);
    for (;;) {
        e += b;
        if (y1 == y2) {
            break;
        }
        if (e >= 0) {
            x1 += sx;
            e -= a;
        }
        y1 += sy;
        PutPixel(x1, y1, colour);
    }
}

void ContextDescriptor::LineAA(int x1, int y1, int x2, int y2, uint32_t colour)
{
    int64_t dx = int64_t(x2) - x1;
    int64_t dy = int64_t(y2) - y1;
    if (dx == 0 || dy == 0) {
        Line(x1, y1, x2, y2, colour);
        return;
    }
    PutPixel(x1, y1, colour);
    PutPixel(x2, y2, colour);
    // 16.16 fixed point along the longer axis; the top eight bits of the
    // fraction weigh the two pixels that straddle the exact line.
    if (std::abs(dy) < std::abs(dx)) {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        const int64_t step = dy * 65536 / dx;
        int64_t v = int64_t(y1) * 65536;
        for (int64_t x = int64_t(x1) + 1; x < x2; ++x) {
            v += step;
            const int f = int(v >> 8 & 0xFF);
            PlotAlpha(*this, x, v >> 16, colour, 255 - f);
            PlotAlpha(*this, x, (v >> 16) + 1, colour, f);
        }
        return;
    }
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
        dy = -dy;
    }
    const int64_t step = dx * 65536 / dy;
    int64_t u = int64_t(x1) * 65536;
    for (int64_t y = int64_t(y1) + 1; y < y2; ++y) {
        u += step;
        const int f = int(u >> 8 & 0xFF);
        PlotAlpha(*this, u >> 16, y, colour, 255 - f);
        PlotAlpha(*this, (u >> 16) + 1, y, colour, f);
    }
}

void ContextDescriptor::FilledBox(int x, int y, int w, int h, uint32_t colour)
{
    if (w < 1 || h < 1) {
        return;
    }
    // Rows outside the clip rectangle would draw nothing; they are not walked.
    const int64_t first = std::max<int64_t>(y, clipTop_);
    const int64_t last = std::min<int64_t>(int64_t(y) + h - 1, clipBottom_);
    for (int64_t row = first; row <= last; ++row) {
        Span(*this, x, int64_t(x) + w - 1, row, colour);
    }
}

void ContextDescriptor::Box(int x, int y, int w, int h, uint32_t colour)
{
    if (w < 1 || h < 1) {
        return;
    }
    const int right = ClampToInt(int64_t(x) + w - 1);
    const int bottom = ClampToInt(int64_t(y) + h - 1);
    HLine(x, right, y, colour);
    HLine(x, right, bottom, colour);
    Line(x, y, x, bottom, colour);
    Line(right, y, right, bottom, colour);
}

void ContextDescriptor::Ellipse(int cx, int cy, int rx, int ry, uint32_t colour)
{
    const int64_t a = std::abs(int64_t(rx));
    const int64_t b = std::abs(int64_t(ry));
    if (a > kLargestRadius || b > kLargestRadius) {
        return;
    }
    Plot(*this, cx + a, cy, colour);
    Plot(*this, cx - a, cy, colour);
    WalkEllipse(cx, cy, a, b, [&](int64_t xl, int64_t xr, int64_t yd, int64_t yu) {
        Plot(*this, xl, yd, colour);
        Plot(*this, xl, yu, colour);
        Plot(*this, xr, yd, colour);
        Plot(*this, xr, yu, colour);
    });
}

void ContextDescriptor::FilledEllipse(int cx, int cy, int rx, int ry, uint32_t colour)
{
    const int64_t a = std::abs(int64_t(rx));
    const int64_t b = std::abs(int64_t(ry));
    if (a > kLargestRadius || b > kLargestRadius) {
        return;
    }
    Span(*this, cx - a, cx + a, cy, colour);
    WalkEllipse(cx, cy, a, b, [&](int64_t xl, int64_t xr, int64_t yd, int64_t yu) {
        Span(*this, xl, xr, yd, colour);
        Span(*this, xl, xr, yu, colour);
    });
}

void ContextDescriptor::Circle(int cx, int cy, int r, uint32_t colour) { Ellipse(cx, cy, r, r, colour); }

void ContextDescriptor::FilledCircle(int cx, int cy, int r, uint32_t colour) { FilledEllipse(cx, cy, r, r, colour); }

}  // namespace Osk::Graphic
