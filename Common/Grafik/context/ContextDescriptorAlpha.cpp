// The blending area copies of ContextDescriptor: a rectangle blended into a
// target with one alpha, around a colour key or through an 8-bit mask, a
// colour painted through a mask, and a semi-transparent box. Each clips once
// and then walks row pointers with the blending step of the depth.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"
#include "Common/Grafik/context/ContextPrimitiveTable.h"

#include <algorithm>

namespace Osk::Graphic {

namespace {

// Pixels of one to four bytes as raw values, the lowest byte first.
uint32_t ReadRaw(const uint8_t* pixel, int bytes)
{
    // Bytes are gathered lowest first: 0x34 then 0x12 at two bytes give 0x1234, and a count of
    // zero gives 0.
    uint32_t raw = 0;
    for (int i = 0; i < bytes; ++i) {
        raw |= uint32_t(pixel[i]) << (8 * i);
    }
    return raw;
}

// The inverse of ReadRaw: only the low bytes of raw are written, so 0x00ABCDEF at two bytes stores
// 0xEF, then 0xCD.
void StoreRaw(uint8_t* pixel, uint32_t raw, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        pixel[i] = uint8_t(raw >> (8 * i));
    }
}

}  // namespace

// Alpha runs from 0, which leaves the target, to 255, which gives the source alone; 300 becomes
// 255 and -5 becomes 0.
int ContextDescriptor::ClampAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

// A mask must be 8 bits deep and exactly this context's size, because its rows are addressed at
// the same x, y as the source rows.
bool ContextDescriptor::FitsAsMask(const ContextDescriptor* mask) const
{
    return mask != nullptr && mask->data_ != nullptr && mask->depth_ == 8 && mask->width_ == width_ &&
           mask->height_ == height_;
}

// Blends with one alpha for the whole rectangle. Depths whose table has a blendPixel step blend
// whole rows with blendRow. The others blend colour by colour through GetPixel and PutPixel, and
// at full alpha turn into a plain CopyArea.
void ContextDescriptor::CopyAreaAlpha(int x, int y, int w, int h, int tx, int ty, int alpha, ContextDescriptor* target)
{
    alpha = ClampAlpha(alpha);
    ContextDescriptor& t = target != nullptr ? *target : *this;
    // MatchFormat may first convert this context to the target's format, so the source can change
    // even when nothing is drawn afterwards.
    if (alpha == 0 || !MatchFormat(t, false) || !CanDraw() || t.data_ == nullptr) {
        return;
    }
    const bool ownBlend = primitives_ != nullptr && primitives_->blendPixel != nullptr;
    if (!ownBlend && alpha == 255) {
        CopyArea(x, y, w, h, tx, ty, &t);
        return;
    }
    // ClipArea trims the rectangle and both positions in place, so the row loops below stay inside
    // both buffers.
    if (!ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    std::optional<ContextDescriptor> copy;
    // When the target shares this buffer, the source is read through the descriptor ReadSource
    // places in copy; a null result means there is nothing to read, and nothing is drawn.
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    if (ownBlend) {
        for (int i = 0; i < h; ++i) {
            primitives_->blendRow(t.PixelAddress(tx, ty + i), source->PixelAddress(x, y + i), w, alpha);
        }
        return;
    }
    // The palette depths blend the colours of their entries and map the
    // result back to the target's nearest entry.
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const uint32_t blended =
                AlphaBlendColor(source->GetPixel(x + j, y + i), t.GetPixel(tx + j, ty + i), uint8_t(alpha));
            t.PutPixel(tx + j, ty + i, blended);
        }
    }
}

// Like CopyAreaAlpha, but source pixels whose raw value equals the key are skipped. Only depths
// whose table has a keyBlendPixel step draw anything.
void ContextDescriptor::CopyAreaTransparentAlpha(int x, int y, int w, int h, int tx, int ty, int alpha,
                                                 uint32_t keyColour, ContextDescriptor* target)
{
    alpha = ClampAlpha(alpha);
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!MatchFormat(t, false) || !CanDraw() || t.data_ == nullptr || alpha == 0) {
        return;
    }
    if (primitives_ == nullptr || primitives_->keyBlendPixel == nullptr || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    // The key is mapped to this depth's raw value once, so each pixel is compared by its bits
    // without a colour conversion.
    const uint32_t key = MapColor(keyColour);
    const int bytes = BytesPerPixel();
    for (int i = 0; i < h; ++i) {
        const uint8_t* s = source->PixelAddress(x, y + i);
        uint8_t* d = t.PixelAddress(tx, ty + i);
        // Both pointers step by the pixel size; the clip has already bounded the run to w pixels.
        for (int j = 0; j < w; ++j, s += bytes, d += bytes) {
            if (ReadRaw(s, bytes) != key) {
                primitives_->keyBlendPixel(d, s, alpha);
            }
        }
    }
}

void ContextDescriptor::CopyAreaAlphaMask(int x, int y, int w, int h, int tx, int ty, int alpha,
                                          const ContextDescriptor* mask, ContextDescriptor* target)
{
    BlendAreaThroughMask(x, y, w, h, tx, ty, alpha, 0xFFFFFFFF, mask, target);
}

void ContextDescriptor::CopyAreaAlphaMaskModulated(int x, int y, int w, int h, int tx, int ty, int alpha,
                                                   uint32_t modColour, const ContextDescriptor* mask,
                                                   ContextDescriptor* target)
{
    BlendAreaThroughMask(x, y, w, h, tx, ty, alpha, modColour, mask, target);
}

void ContextDescriptor::BlendAreaThroughMask(int x, int y, int w, int h, int tx, int ty, int alpha, uint32_t modColour,
                                             const ContextDescriptor* mask, ContextDescriptor* target)
{
    alpha = ClampAlpha(alpha);
    // The mask is checked before the target is chosen, so a mask that does not fit leaves even
    // this context's format untouched.
    if (!FitsAsMask(mask) || alpha == 0) {
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!MatchFormat(t, false) || !CanDraw() || t.data_ == nullptr || primitives_ == nullptr ||
        primitives_->maskBlendPixel == nullptr || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    const int bytes = BytesPerPixel();
    for (int i = 0; i < h; ++i) {
        // The mask row is taken at the source coordinates, which FitsAsMask makes valid.
        const uint8_t* m = mask->PixelAddress(x, y + i);
        const uint8_t* s = source->PixelAddress(x, y + i);
        uint8_t* d = t.PixelAddress(tx, ty + i);
        for (int j = 0; j < w; ++j, s += bytes, d += bytes) {
            // The mask byte scales the alpha: mask 128 with alpha 200 gives 25600 / 255 = 100,
            // mask 0 gives 0, and mask 255 with alpha 255 gives 255.
            const int f = m[j] * alpha / 255;
            // An all-ones modulation colour means none, which is how CopyAreaAlphaMask reaches
            // this path.
            if (modColour == 0xFFFFFFFF) {
                primitives_->maskBlendPixel(d, s, f);
                continue;
            }
            // The modulated colour is blended as a source pixel of this depth.
            uint8_t modulated[4];
            // The source's colour is modulated, mapped back to a raw value and stored in the
            // scratch bytes; four bytes cover the largest pixel.
            StoreRaw(modulated, MapColor(ModulateColor(source->GetPixel(x + j, y + i), modColour)), bytes);
            primitives_->maskBlendPixel(d, modulated, f);
        }
    }
}

// Here this context is the 8-bit mask, and the colour is painted into the target with each mask
// byte as the alpha of its pixel. The target needs a blendPixel step; without one, nothing is
// drawn.
void ContextDescriptor::PaintMask(int x, int y, int w, int h, int tx, int ty, uint32_t colour,
                                  ContextDescriptor* target) const
{
    if (target == nullptr || depth_ != 8 || !CanDraw() || target->data_ == nullptr || target->primitives_ == nullptr ||
        target->primitives_->blendPixel == nullptr) {
        return;
    }
    // ClipArea trims against this mask's clip and the target's, so the mask rows and target rows
    // line up.
    if (!ClipArea(x, y, w, h, tx, ty, *target)) {
        return;
    }
    const int bytes = target->BytesPerPixel();
    uint8_t raw[4];
    StoreRaw(raw, target->MapColor(colour), bytes);
    for (int i = 0; i < h; ++i) {
        const uint8_t* m = PixelAddress(x, y + i);
        uint8_t* d = target->PixelAddress(tx, ty + i);
        for (int j = 0; j < w; ++j, d += bytes) {
            // A mask byte of 0 leaves the target pixel as it was, and 255 replaces it with the
            // colour.
            target->primitives_->blendPixel(d, raw, m[j]);
        }
    }
}

// Fills a rectangle of this context with a colour at one alpha, using the depth's fillBlendPixel
// step pixel by pixel; depths without that step draw nothing.
void ContextDescriptor::FillBoxAlpha(int x, int y, int w, int h, uint32_t colour, int alpha)
{
    alpha = ClampAlpha(alpha);
    if (!CanDraw() || primitives_ == nullptr || primitives_->fillBlendPixel == nullptr || alpha == 0) {
        return;
    }
    // The bounds are taken in 64 bits so that x + w - 1 cannot overflow: x = INT_MAX with w = 2
    // gives a right edge of INT_MAX + 1 before the clip cuts it.
    const int64_t left = std::max<int64_t>(x, clipLeft_);
    const int64_t right = std::min<int64_t>(int64_t(x) + w - 1, clipRight_);
    const int64_t top = std::max<int64_t>(y, clipTop_);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + h - 1, clipBottom_);
    // A width or height of zero or less, or a box wholly outside the clip, ends here.
    if (left > right || top > bottom) {
        return;
    }
    const int bytes = BytesPerPixel();
    uint8_t raw[4];
    // The colour is mapped to raw bytes once for all pixels.
    StoreRaw(raw, MapColor(colour), bytes);
    for (int64_t row = top; row <= bottom; ++row) {
        uint8_t* d = PixelAddress(int(left), int(row));
        for (int64_t column = left; column <= right; ++column, d += bytes) {
            primitives_->fillBlendPixel(d, raw, alpha);
        }
    }
}

}  // namespace Osk::Graphic
