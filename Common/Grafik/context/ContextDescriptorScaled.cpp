// The resampled copies of ContextDescriptor: scaled to a target rectangle, and
// rotated and scaled about a centre point. Both walk the target pixels inside
// the target's clip rectangle and fetch for each the nearest source pixel
// through 16.16 fixed point, testing it against the source's bounds, so no
// target pixel is left open and the source is never read outside its buffer.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"
#include "Common/Grafik/context/ContextPrimitiveTable.h"
#include "Common/Grafik/math/FloatMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Osk::Graphic {

namespace {

// A 16.16 step truncated toward zero and kept within 32 bits.
int64_t FixedStep(double value)
{
    if (value >= double(INT32_MAX)) {
        return INT32_MAX;
    }
    if (value <= -double(INT32_MAX)) {
        return -INT32_MAX;
    }
    return int64_t(value);
}

// The walk of the scaled copies over the target rectangle tx, ty, tw, th:
// visit (x, y, sx, sy) for every target pixel inside the target's clip
// rectangle whose source pixel lies inside the source's width x height.
template <typename Visit>
void WalkScaled(const ContextDescriptor& source, int srcW, int srcH, int tx, int ty, int tw, int th,
                const ContextDescriptor& target, Visit visit)
{
    if (srcW < 1 || srcH < 1 || tw < 1 || th < 1) {
        return;
    }
    const int64_t stepX = FixedStep(65536.0 / double(float(tw) / float(srcW)));
    const int64_t stepY = FixedStep(65536.0 / double(float(th) / float(srcH)));
    const int64_t left = std::max<int64_t>(tx, target.ClipLeft());
    const int64_t right = std::min<int64_t>(int64_t(tx) + tw - 1, target.ClipRight());
    const int64_t top = std::max<int64_t>(ty, target.ClipTop());
    const int64_t bottom = std::min<int64_t>(int64_t(ty) + th - 1, target.ClipBottom());
    const int64_t endU = int64_t(source.Width()) << 16;
    const int64_t endV = int64_t(source.Height()) << 16;
    // A start cut so far into the rectangle that it lies beyond the source
    // shows nothing; the test also keeps the start positions from overflowing.
    if (left > right || top > bottom || (stepX > 0 && left - tx > endU / stepX) ||
        (stepY > 0 && top - ty > endV / stepY)) {
        return;
    }
    int64_t v = (top - ty) * stepY;
    for (int64_t y = top; y <= bottom && v < endV; ++y, v += stepY) {
        int64_t u = (left - tx) * stepX;
        for (int64_t x = left; x <= right && u < endU; ++x, u += stepX) {
            visit(int(x), int(y), int(u >> 16), int(v >> 16));
        }
    }
}

// The half extent of the turned source in the target, rounded up and at
// least 1. No target is wider than 2^30 pixels, so larger extents change no
// pixel; the bound keeps the 16.16 positions within 64 bits.
int64_t Extent(float value)
{
    const float up = std::ceil(value);
    if (!(up < float(1 << 30))) {
        return int64_t(1) << 30;
    }
    return std::max<int64_t>(1, int64_t(up));
}

// The walk of the rotated copies: target pixel (x, y) shows the source point
// (width / 2 + (c (x - cx) + s (y - cy)) / scaleX,
//  height / 2 + (-s (x - cx) + c (y - cy)) / scaleY), with s and c the sine and
// cosine of minus the angle.
template <typename Visit>
void WalkRotated(const ContextDescriptor& source, int cx, int cy, float angle, float scaleX, float scaleY,
                 const ContextDescriptor& target, Visit visit)
{
    if (!std::isfinite(angle) || !std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX == 0.0f || scaleY == 0.0f) {
        return;
    }
    const float theta = -angle * 0.017453292f;
    const float s = SinF(theta);
    const float c = CosF(theta);
    const int64_t ux = FixedStep(c * 65536.0f / scaleX);
    const int64_t uy = -FixedStep(s * 65536.0f / scaleY);
    const int64_t vx = FixedStep(s * 65536.0f / scaleX);
    const int64_t vy = FixedStep(c * 65536.0f / scaleY);
    const int width = source.Width();
    const int height = source.Height();
    const float hw = float(width / 2);
    const float hh = float(height / 2);
    const int64_t ex = Extent(AbsF(hw * c * scaleX) + AbsF(hh * s * scaleY));
    const int64_t ey = Extent(AbsF(hw * s * scaleX) + AbsF(hh * c * scaleY));
    const int64_t left = std::max<int64_t>(cx - ex, target.ClipLeft());
    const int64_t right = std::min<int64_t>(cx + ex, target.ClipRight());
    const int64_t top = std::max<int64_t>(cy - ey, target.ClipTop());
    const int64_t bottom = std::min<int64_t>(cy + ey, target.ClipBottom());
    if (left > right || top > bottom) {
        return;
    }
    // The source position of the top-left target pixel, exact in 64 bits.
    int64_t rowX = int64_t(width) * 32768 + ux * (left - cx) + vx * (top - cy);
    int64_t rowY = int64_t(height) * 32768 + uy * (left - cx) + vy * (top - cy);
    const int64_t endX = int64_t(width) << 16;
    const int64_t endY = int64_t(height) << 16;
    for (int64_t y = top; y <= bottom; ++y, rowX += vx, rowY += vy) {
        int64_t sourceX = rowX;
        int64_t sourceY = rowY;
        for (int64_t x = left; x <= right; ++x, sourceX += ux, sourceY += uy) {
            if (sourceX >= 0 && sourceY >= 0 && sourceX < endX && sourceY < endY) {
                visit(int(x), int(y), int(sourceX >> 16), int(sourceY >> 16));
            }
        }
    }
}

}  // namespace

const ContextDescriptor* ContextDescriptor::ResampleSource(const ContextDescriptor& target,
                                                           std::optional<ContextDescriptor>& copy)
{
    if (!MatchFormat(target, false) || !CanDraw() || primitives_ == nullptr || target.data_ == nullptr) {
        return nullptr;
    }
    return ReadSource(target, copy);
}

void ContextDescriptor::CopyAreaScaled(int srcW, int srcH, int tx, int ty, int tw, int th, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    WalkScaled(*source, srcW, srcH, tx, ty, tw, th, t,
               [&](int x, int y, int sx, int sy) { CopyPixel(t.PixelAddress(x, y), source->PixelAddress(sx, sy)); });
}

void ContextDescriptor::CopyAreaScaledTransparent(int srcW, int srcH, int tx, int ty, int tw, int th,
                                                  uint32_t keyColour, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    // Pixel by pixel as the keyed row copy does it, so at depths 4 and up.
    if (source == nullptr || primitives_->copyLineTransparent == nullptr) {
        return;
    }
    const uint32_t key = MapColor(keyColour);
    WalkScaled(*source, srcW, srcH, tx, ty, tw, th, t, [&](int x, int y, int sx, int sy) {
        const uint32_t raw = source->GetDirectPixel(sx, sy);
        if (raw != key) {
            t.PutDirectPixel(x, y, raw);
        }
    });
}

void ContextDescriptor::CopyAreaScaledAlphaMask(int srcW, int srcH, int tx, int ty, int tw, int th, int alpha,
                                                const ContextDescriptor* mask, ContextDescriptor* target)
{
    // The depth must have the blend both before and after taking the
    // target's format.
    if (primitives_ == nullptr || primitives_->blendPixel32nds == nullptr) {
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr || primitives_->blendPixel32nds == nullptr || !FitsAsMask(mask)) {
        return;
    }
    alpha = std::clamp(alpha, 0, 32);
    WalkScaled(*source, srcW, srcH, tx, ty, tw, th, t, [&](int x, int y, int sx, int sy) {
        const int a = alpha * *mask->PixelAddress(sx, sy) / 255;
        if (a != 0) {
            primitives_->blendPixel32nds(t.PixelAddress(x, y), source->PixelAddress(sx, sy), a);
        }
    });
}

void ContextDescriptor::CopyAreaRotated(int cx, int cy, float angle, float scaleX, float scaleY,
                                        ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    WalkRotated(*source, cx, cy, angle, scaleX, scaleY, t,
                [&](int x, int y, int sx, int sy) { CopyPixel(t.PixelAddress(x, y), source->PixelAddress(sx, sy)); });
}

void ContextDescriptor::CopyAreaRotatedTransparent(int cx, int cy, float angle, float scaleX, float scaleY,
                                                   uint32_t keyColour, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    const uint32_t key = MapColor(keyColour);
    WalkRotated(*source, cx, cy, angle, scaleX, scaleY, t, [&](int x, int y, int sx, int sy) {
        if (source->GetDirectPixel(sx, sy) != key) {
            CopyPixel(t.PixelAddress(x, y), source->PixelAddress(sx, sy));
        }
    });
}

void ContextDescriptor::CopyAreaRotatedAlpha(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                                             ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    alpha = ClampAlpha(alpha);
    WalkRotated(*source, cx, cy, angle, scaleX, scaleY, t, [&](int x, int y, int sx, int sy) {
        BlendPixel(t.PixelAddress(x, y), source->PixelAddress(sx, sy), alpha);
    });
}

void ContextDescriptor::CopyAreaRotatedAlphaMask(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                                                 const ContextDescriptor* mask, ContextDescriptor* target)
{
    CopyAreaRotatedMasked(cx, cy, angle, scaleX, scaleY, alpha, 0xFFFFFFFF, mask, target);
}

void ContextDescriptor::CopyAreaRotatedAlphaMaskModulated(int cx, int cy, float angle, float scaleX, float scaleY,
                                                          int alpha, uint32_t modColour, const ContextDescriptor* mask,
                                                          ContextDescriptor* target)
{
    CopyAreaRotatedMasked(cx, cy, angle, scaleX, scaleY, alpha, modColour, mask, target);
}

// Source colours are read whatever this context's clip rectangle, as the
// other resampled copies read their pixels.
void ContextDescriptor::CopyAreaRotatedMasked(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                                              uint32_t modColour, const ContextDescriptor* mask,
                                              ContextDescriptor* target)
{
    alpha = ClampAlpha(alpha);
    if (alpha == 0 || !FitsAsMask(mask)) {
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    WalkRotated(*source, cx, cy, angle, scaleX, scaleY, t, [&](int x, int y, int sx, int sy) {
        const int a = alpha * *mask->PixelAddress(sx, sy) / 255;
        if (a == 0) {
            return;
        }
        const uint32_t colour = ModulateColor(source->primitives_->getPixel(*source, sx, sy), modColour);
        if (a == 255) {
            t.PutPixel(x, y, colour);
        } else {
            t.PutPixelAlpha(x, y, colour, a);
        }
    });
}

void ContextDescriptor::CopyAreaRotatedAdditive(int cx, int cy, float angle, float scaleX, float scaleY,
                                                uint32_t keyColour, ContextDescriptor* target)
{
    CopyAreaRotatedAdding(cx, cy, angle, scaleX, scaleY, keyColour, 0xFFFFFFFF, target);
}

void ContextDescriptor::CopyAreaRotatedAdditiveModulated(int cx, int cy, float angle, float scaleX, float scaleY,
                                                         uint32_t keyColour, uint32_t modColour,
                                                         ContextDescriptor* target)
{
    CopyAreaRotatedAdding(cx, cy, angle, scaleX, scaleY, keyColour, modColour, target);
}

void ContextDescriptor::CopyAreaRotatedAdding(int cx, int cy, float angle, float scaleX, float scaleY,
                                              uint32_t keyColour, uint32_t modColour, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ResampleSource(t, copy);
    if (source == nullptr) {
        return;
    }
    const uint32_t key = MapColor(keyColour);
    WalkRotated(*source, cx, cy, angle, scaleX, scaleY, t, [&](int x, int y, int sx, int sy) {
        if (source->GetDirectPixel(sx, sy) == key) {
            return;
        }
        const uint32_t colour = ModulateColor(source->primitives_->getPixel(*source, sx, sy), modColour);
        t.PutPixel(x, y, AddColorBytes(colour, t.GetPixel(x, y)));
    });
}

}  // namespace Osk::Graphic
