// The pixel and row primitives of ContextDescriptor and the routine table of
// each depth. The public operations clip once; the routines work on raw rows.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"
#include "Common/Grafik/context/ContextPrimitiveTable.h"
#include "Common/Grafik/image/PixelBytes.h"

#include "Common/services/DebugLog.h"
#include "Common/core/Fill.h"

#include <algorithm>
#include <cstring>

namespace Osk::Graphic {

namespace {

using Table = ContextDescriptor::PrimitiveTable;

// Pixels below 8 bits: the leftmost pixel of a byte in its most significant
// bits, as the pixel buffer's PixelAddress expects.
uint32_t ReadSmall(const ContextDescriptor& context, int x, int y, int depth)
{
    // Depth 1 holds eight pixels per byte and depth 4 holds two; x picks the byte and the bits
    // within it.
    return PackedPixel(context.RowData(y), uint32_t(x), uint32_t(depth));
}

void WriteSmall(ContextDescriptor& context, int x, int y, int depth, uint32_t value)
{
    SetPackedPixel(context.RowData(y), uint32_t(x), uint32_t(depth), value);
}

// A palette index becomes its colour as 0x00RRGGBB.
uint32_t PaletteColor(const ContextDescriptor& context, uint32_t index)
{
    const ::Palette& palette = context.Palette();
    return uint32_t(palette.Red(index)) << 16 | uint32_t(palette.Green(index)) << 8 | palette.Blue(index);
}

// PutPixelPrim
void Put1(ContextDescriptor& c, int x, int y, uint32_t raw) { WriteSmall(c, x, y, 1, raw != 0 ? 1 : 0); }
// Raw values keep only the bits of the depth: 0x1F written at four bits stores 0x0F.
void Put4(ContextDescriptor& c, int x, int y, uint32_t raw) { WriteSmall(c, x, y, 4, raw & 0x0F); }
// At 8 bits only the low byte of the raw value is stored.
void Put8(ContextDescriptor& c, int x, int y, uint32_t raw) { *c.PixelAddress(x, y) = uint8_t(raw); }
// Depths 15 and 16 share the 16-bit write; the raw value is already in the pixel's own layout.
void Put16(ContextDescriptor& c, int x, int y, uint32_t raw) { WritePixel16(c.PixelAddress(x, y), raw); }
void Put24(ContextDescriptor& c, int x, int y, uint32_t raw) { WritePixel24(c.PixelAddress(x, y), raw); }
void Put32(ContextDescriptor& c, int x, int y, uint32_t raw) { WritePixel32(c.PixelAddress(x, y), raw); }

// GetPixelPrim
uint32_t Get1(const ContextDescriptor& c, int x, int y) { return PaletteColor(c, ReadSmall(c, x, y, 1)); }
// Palette depths return the entry's colour, not the index; GetDirectPixel gives the index.
uint32_t Get4(const ContextDescriptor& c, int x, int y) { return PaletteColor(c, ReadSmall(c, x, y, 4)); }
uint32_t Get8(const ContextDescriptor& c, int x, int y) { return PaletteColor(c, *c.PixelAddress(x, y)); }
// At 15 and 16 bits, each channel is widened to 8 bits through the colour helpers.
uint32_t Get15(const ContextDescriptor& c, int x, int y) { return Color555To888(ReadPixel16(c.PixelAddress(x, y))); }
uint32_t Get16(const ContextDescriptor& c, int x, int y) { return Color565To888(ReadPixel16(c.PixelAddress(x, y))); }
uint32_t Get24(const ContextDescriptor& c, int x, int y) { return ReadPixel24(c.PixelAddress(x, y)); }
uint32_t Get32(const ContextDescriptor& c, int x, int y) { return ReadPixel32(c.PixelAddress(x, y)); }

// HLinePrim. Below 8 bits the partial bytes at the ends are drawn pixel by
// pixel and the whole bytes between them filled with the same index.
void HLineSmall(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour, int depth)
{
    // The colour is mapped once and cut to the depth's bits. Example at depth 4 with x1 = 3 and x2
    // = 10: pixels 3 and 10 are drawn singly, and three bytes from byte 2 fill pixels 4 to 9.
    const uint32_t index = c.MapColor(colour) & ((1u << depth) - 1);
    const int perByte = 8 / depth;
    while (x1 <= x2 && x1 % perByte != 0) {
        WriteSmall(c, x1++, y, depth, index);
    }
    while (x1 <= x2 && x2 % perByte != perByte - 1) {
        WriteSmall(c, x2--, y, depth, index);
    }
    if (x1 <= x2) {
        // A whole byte holds the index in each of its places: index 7 at four bits gives 0x77, and
        // any non-zero index at one bit gives 0xFF.
        const uint8_t fill = depth == 1 ? uint8_t(index != 0 ? 0xFF : 0x00) : uint8_t(index * 0x11);
        FillBytes(c.RowData(y) + x1 / perByte, uint32_t((x2 - x1 + 1) / perByte), fill);
    }
}
void HLine1(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour) { HLineSmall(c, x1, x2, y, colour, 1); }
void HLine4(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour) { HLineSmall(c, x1, x2, y, colour, 4); }
void HLine8(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour)
{
    // At 8 bits there is one byte per pixel, so the length is the pixel count.
    FillBytes(c.PixelAddress(x1, y), uint32_t(x2 - x1 + 1), c.MapColor(colour));
}
void HLine16(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour)
{
    // The length handed over is the pixel count times the pixel size: 5 pixels give 10 here, 15 at
    // 24 bits and 20 at 32.
    FillWords(c.PixelAddress(x1, y), uint32_t(2 * (x2 - x1 + 1)), c.MapColor(colour));
}
void HLine24(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour)
{
    FillRGB24(c.PixelAddress(x1, y), uint32_t(3 * (x2 - x1 + 1)), c.MapColor(colour));
}
void HLine32(ContextDescriptor& c, int x1, int x2, int y, uint32_t colour)
{
    FillDWords(c.PixelAddress(x1, y), uint32_t(4 * (x2 - x1 + 1)), c.MapColor(colour));
}

// CopyLinePrim. Whole bytes move with memmove, so a run copied within its own
// row is right whichever way the two overlap.
template <int Bytes>
void CopyLineBytes(ContextDescriptor& s, int x, int y, int count, int tx, int ty, ContextDescriptor& t)
{
    // The length is count pixels of Bytes each; the caller has clipped count to both rows.
    std::memmove(t.PixelAddress(tx, ty), s.PixelAddress(x, y), size_t(count) * Bytes);
}

// Below 8 bits: whole bytes at once where source and target pixels share their
// place in the byte, else pixel by pixel; a run moved right within its own row
// is copied from its end so that it does not overwrite pixels not yet read.
void CopyLineSmall(ContextDescriptor& s, int x, int y, int count, int tx, int ty, ContextDescriptor& t, int depth)
{
    const int perByte = 8 / depth;
    // The rows count as the same when their addresses match, whether or not s and t are one
    // context.
    const bool sameRow = s.RowData(y) == t.RowData(ty);
    // When moving right within a row, pixels go one by one from the end.
    if (sameRow && tx > x) {
        for (int i = count - 1; i >= 0; --i) {
            WriteSmall(t, tx + i, ty, depth, ReadSmall(s, x + i, y, depth));
        }
        return;
    }
    int i = 0;
    // Pixels in the same place of their bytes allow byte moves. Example at depth 4 with x = 3, tx
    // = 5 and count 8: pixel 3 goes singly, three bytes move pixels 4 to 9, and the last pixel
    // goes singly.
    if (x % perByte == tx % perByte) {
        for (; i < count && (x + i) % perByte != 0; ++i) {
            WriteSmall(t, tx + i, ty, depth, ReadSmall(s, x + i, y, depth));
        }
        const int wholeBytes = (count - i) / perByte;
        std::memmove(t.RowData(ty) + (tx + i) / perByte, s.RowData(y) + (x + i) / perByte, size_t(wholeBytes));
        i += wholeBytes * perByte;
    }
    // These are the pixels after the last whole byte, or all of them when the places differ.
    for (; i < count; ++i) {
        WriteSmall(t, tx + i, ty, depth, ReadSmall(s, x + i, y, depth));
    }
}
void CopyLine1(ContextDescriptor& s, int x, int y, int count, int tx, int ty, ContextDescriptor& t)
{
    CopyLineSmall(s, x, y, count, tx, ty, t, 1);
}
void CopyLine4(ContextDescriptor& s, int x, int y, int count, int tx, int ty, ContextDescriptor& t)
{
    CopyLineSmall(s, x, y, count, tx, ty, t, 4);
}

// CopyLineTransparentPrim
void CopyLineKey4(ContextDescriptor& s, int x, int y, int count, int tx, int ty, uint32_t key, ContextDescriptor& t)
{
    // The key is a 4-bit index; matching pixels leave the target as it was.
    for (int i = 0; i < count; ++i) {
        const uint32_t value = ReadSmall(s, x + i, y, 4);
        if (value != key) {
            WriteSmall(t, tx + i, ty, 4, value);
        }
    }
}
// The key is compared with each raw pixel value as Read gives it; matching pixels leave the target
// as it was.
template <int Bytes, uint32_t (*Read)(const uint8_t*), void (*Write)(uint8_t*, uint32_t)>
void CopyLineKey(ContextDescriptor& s, int x, int y, int count, int tx, int ty, uint32_t key, ContextDescriptor& t)
{
    const uint8_t* source = s.PixelAddress(x, y);
    uint8_t* target = t.PixelAddress(tx, ty);
    for (int i = 0; i < count; ++i, source += Bytes, target += Bytes) {
        const uint32_t value = Read(source);
        if (value != key) {
            Write(target, value);
        }
    }
}
uint32_t Read8(const uint8_t* p) { return p[0]; }
void Write8(uint8_t* p, uint32_t value) { p[0] = uint8_t(value); }

// CopyPixelPrim and CopyPixelIfMaskPrim
template <int Bytes>
void CopyPixelBytes(uint8_t* target, const uint8_t* source)
{
    std::memcpy(target, source, Bytes);
}
template <int Bytes>
void CopyPixelIfMaskBytes(uint8_t* target, const uint8_t* source, const uint8_t* mask)
{
    // Any non-zero mask byte copies the whole pixel; there is no partial blend.
    if (*mask != 0) {
        std::memcpy(target, source, Bytes);
    }
}

// BlendPixelPrim: each channel (alpha x s + (255 - alpha) x t) / 255.
uint32_t BlendChannel(uint32_t s, uint32_t t, int alpha)
{
    // Alpha 0 gives t and 255 gives s exactly; alpha 128, s = 200 and t = 100 give (25600 + 12700)
    // / 255 = 150, rounded down.
    return (uint32_t(alpha) * s + uint32_t(255 - alpha) * t) / 255;
}
void Blend15(uint8_t* target, const uint8_t* source, int alpha)
{
    // Each 5-bit channel blends on its own 0 to 31 scale; bit 15 of the target word is not kept.
    const uint32_t s = ReadPixel16(source);
    const uint32_t t = ReadPixel16(target);
    WritePixel16(target, BlendChannel(s >> 10 & 0x1F, t >> 10 & 0x1F, alpha) << 10 |
                             BlendChannel(s >> 5 & 0x1F, t >> 5 & 0x1F, alpha) << 5 |
                             BlendChannel(s & 0x1F, t & 0x1F, alpha));
}
void Blend16(uint8_t* target, const uint8_t* source, int alpha)
{
    // The same as Blend15 for the 5-6-5 layout, with green blending on a 0 to 63 scale.
    const uint32_t s = ReadPixel16(source);
    const uint32_t t = ReadPixel16(target);
    WritePixel16(target, BlendChannel(s >> 11 & 0x1F, t >> 11 & 0x1F, alpha) << 11 |
                             BlendChannel(s >> 5 & 0x3F, t >> 5 & 0x3F, alpha) << 5 |
                             BlendChannel(s & 0x1F, t & 0x1F, alpha));
}
// At 32 bits the fourth byte stays the target's.
void BlendBytes3(uint8_t* target, const uint8_t* source, int alpha)
{
    // Bytes 0 to 2 blend one by one, in the buffer's own byte order.
    for (int i = 0; i < 3; ++i) {
        target[i] = uint8_t(BlendChannel(source[i], target[i], alpha));
    }
}

// blendPixel over a row, with the pixel step inlined into the loop.
template <void (*Blend)(uint8_t*, const uint8_t*, int), int Bytes>
void BlendRow(uint8_t* target, const uint8_t* source, int count, int alpha)
{
    // A count of zero or less blends nothing.
    for (int i = 0; i < count; ++i) {
        Blend(target + i * Bytes, source + i * Bytes, alpha);
    }
}

// The blending steps of the area copies.
// Through a mask at depth 8 the bytes (palette indices or alphas) blend as
// numbers.
void MaskBlend8(uint8_t* target, const uint8_t* source, int alpha)
{
    target[0] = uint8_t(BlendChannel(source[0], target[0], alpha));
}
// Through a mask at 15 and 16 bits the channels are widened to 8 bits first,
// which gives back every channel for alpha 0 and the source's for 255.
void MaskBlend15(uint8_t* target, const uint8_t* source, int alpha)
{
    // Both pixels are widened to 8-bit channels, blended, and narrowed back to the depth's layout.
    const uint32_t blended =
        AlphaBlendColor(Color555To888(ReadPixel16(source)), Color555To888(ReadPixel16(target)), uint8_t(alpha));
    WritePixel16(target, Color888To555(blended));
}
void MaskBlend16(uint8_t* target, const uint8_t* source, int alpha)
{
    const uint32_t blended =
        AlphaBlendColor(Color565To888(ReadPixel16(source)), Color565To888(ReadPixel16(target)), uint8_t(alpha));
    WritePixel16(target, Color888To565(blended));
}
// Around a key at 15 and 16 bits full alpha copies the word as it is.
template <void (*Blend)(uint8_t*, const uint8_t*, int)>
void KeyBlend16(uint8_t* target, const uint8_t* source, int alpha)
{
    // Alpha 255 or more copies the source word itself, without the rounding of the blend.
    if (alpha >= 255) {
        std::memcpy(target, source, 2);
    } else {
        Blend(target, source, alpha);
    }
}
// Blends in 32nds: (alpha x s + (32 - alpha) x t) >> 5. A larger alpha would
// overflow the channels, so it counts as 32.
int Alpha32nds(int alpha) { return std::clamp(alpha, 0, 32); }
void Blend32nds15(uint8_t* target, const uint8_t* source, int alpha)
{
    // a = 16 mixes source and target half and half, a = 32 gives the source, and a = 0 gives the
    // target.
    const uint32_t a = uint32_t(Alpha32nds(alpha));
    // In the spread form no channel can carry into the next: each stays
    // below 32 x 32.
    const uint32_t mixed = (a * Spread555(ReadPixel16(source)) + (32 - a) * Spread555(ReadPixel16(target))) >> 5;
    // The masks take red from bits 20 to 24 of the mixed value, green from bits 10 to 14 and blue
    // from bits 0 to 4.
    WritePixel16(target, (mixed >> 10 & 0x7C00) | (mixed >> 5 & 0x03E0) | (mixed & 0x001F));
}
// At 32 bits the fourth byte stays the target's.
void Blend32ndsBytes3(uint8_t* target, const uint8_t* source, int alpha)
{
    const uint32_t a = uint32_t(Alpha32nds(alpha));
    for (int i = 0; i < 3; ++i) {
        // At a = 32 a byte becomes the source's, since 32 x s >> 5 = s.
        target[i] = uint8_t((a * source[i] + (32 - a) * target[i]) >> 5);
    }
}

// Entries follow PrimitiveTable's member order. The pixel write, line fill, pixel read and line
// copy are set in every table, because PutPixel, HLine, GetPixel and CopyLine call them without
// testing. The other entries are null where a depth lacks the step. The callers shown test them
// before use, blendRow through blendPixel, which is set in the same tables.
constexpr Table kDepth1 = {Put1,    HLine1,  Get1,    nullptr, nullptr, nullptr, CopyLine1,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// Depth 4 can also copy around a key, compared at index level.
constexpr Table kDepth4 = {Put4,         HLine4,  Get4,    nullptr, nullptr, nullptr, CopyLine4,
                           CopyLineKey4, nullptr, nullptr, nullptr, nullptr, nullptr};
// Depth 8 has no blendPixel step, so CopyAreaAlpha blends its palette colours pixel by pixel and
// PaintMask draws nothing into it; through a mask, its bytes blend as numbers.
constexpr Table kDepth8 = {Put8,
                           HLine8,
                           Get8,
                           CopyPixelBytes<1>,
                           nullptr,
                           CopyPixelIfMaskBytes<1>,
                           CopyLineBytes<1>,
                           CopyLineKey<1, Read8, Write8>,
                           MaskBlend8,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr};
// 15 bits is the only depth with every step set.
constexpr Table kDepth15 = {Put16,
                            HLine16,
                            Get15,
                            CopyPixelBytes<2>,
                            Blend15,
                            CopyPixelIfMaskBytes<2>,
                            CopyLineBytes<2>,
                            CopyLineKey<2, ReadPixel16, WritePixel16>,
                            MaskBlend15,
                            KeyBlend16<Blend15>,
                            Blend32nds15,
                            Blend15,
                            BlendRow<Blend15, 2>};
constexpr Table kDepth16 = {Put16,
                            HLine16,
                            Get16,
                            CopyPixelBytes<2>,
                            Blend16,
                            CopyPixelIfMaskBytes<2>,
                            CopyLineBytes<2>,
                            CopyLineKey<2, ReadPixel16, WritePixel16>,
                            MaskBlend16,
                            KeyBlend16<Blend16>,
                            nullptr,
                            Blend16,
                            BlendRow<Blend16, 2>};
// At 24 bits the plain three-byte blend serves as blendPixel, maskBlendPixel and keyBlendPixel
// alike.
constexpr Table kDepth24 = {Put24,
                            HLine24,
                            Get24,
                            CopyPixelBytes<3>,
                            BlendBytes3,
                            CopyPixelIfMaskBytes<3>,
                            CopyLineBytes<3>,
                            CopyLineKey<3, ReadPixel24, WritePixel24>,
                            BlendBytes3,
                            BlendBytes3,
                            Blend32ndsBytes3,
                            nullptr,
                            BlendRow<BlendBytes3, 3>};
// At 32 bits the key step is the 32nds blend, so any key-blend alpha of 32 or more draws the
// source pixel alone.
constexpr Table kDepth32 = {Put32,
                            HLine32,
                            Get32,
                            CopyPixelBytes<4>,
                            BlendBytes3,
                            CopyPixelIfMaskBytes<4>,
                            CopyLineBytes<4>,
                            CopyLineKey<4, ReadPixel32, WritePixel32>,
                            BlendBytes3,
                            Blend32ndsBytes3,
                            Blend32ndsBytes3,
                            nullptr,
                            BlendRow<BlendBytes3, 4>};

// Depths without a table, 2 among them, leave the context without routines, and the drawing calls
// then return without drawing.
const Table* TableForDepth(uint32_t depth)
{
    switch (depth) {
    case 1: return &kDepth1;
    case 4: return &kDepth4;
    case 8: return &kDepth8;
    case 15: return &kDepth15;
    case 16: return &kDepth16;
    case 24: return &kDepth24;
    case 32: return &kDepth32;
    default: return nullptr;
    }
}

}  // namespace

void ContextDescriptor::SetupPrimitives()
{
    // Only a supported depth sets the line lengths, both to the packed row length of width_;
    // contexts with longer rows, such as a page view or part of an image, set lineOffset_ again
    // after this.
    primitives_ = TableForDepth(depth_);
    if (primitives_ != nullptr) {
        bytesPerLine_ = int32_t(FormatBytesPerLine(FormatFromDepth(int(depth_)), width_));
        lineOffset_ = bytesPerLine_;
    }
}

void ContextDescriptor::PutPixel(int x, int y, uint32_t colour)
{
    // The colour is mapped to this depth's raw value before the write; points outside the clip are
    // dropped.
    if (CanDraw() && primitives_ != nullptr && InsideClip(x, y)) {
        primitives_->putPixel(*this, x, y, MapColor(colour));
    }
}

void ContextDescriptor::PutPixelUnclipped(int x, int y, uint32_t colour)
{
    // There is no clip or buffer test here, so the caller must pass a point inside the buffer.
    if (primitives_ != nullptr) {
        primitives_->putPixel(*this, x, y, MapColor(colour));
    }
}

void ContextDescriptor::PutDirectPixel(int x, int y, uint32_t raw)
{
    // Takes a raw value and tests only the buffer bounds, not the clip.
    if (data_ == nullptr || x < 0 || x >= width_ || y < 0 || y >= height_) {
        return;
    }
    if (primitives_ == nullptr) {
        DebugLog("ContextDescriptor::PutDirectPixel unsupported depth %d\n", int(depth_));
        return;
    }
    primitives_->putPixel(*this, x, y, raw);
}

uint32_t ContextDescriptor::GetPixel(int x, int y) const
{
    // Outside the clip the result is 0, the same as a black pixel.
    if (!CanDraw() || primitives_ == nullptr || !InsideClip(x, y)) {
        return 0;
    }
    return primitives_->getPixel(*this, x, y);
}

uint32_t ContextDescriptor::GetDirectPixel(int x, int y) const
{
    // Returns the raw value, which is the index at palette depths, for points within the buffer
    // bounds rather than the clip.
    if (data_ == nullptr || x < 0 || x >= width_ || y < 0 || y >= height_) {
        return 0;
    }
    const uint8_t* pixel = PixelAddress(x, y);
    switch (depth_) {
    case 1: return ReadSmall(*this, x, y, 1);
    case 4: return ReadSmall(*this, x, y, 4);
    case 8: return pixel[0];
    case 15:
    case 16: return ReadPixel16(pixel);
    case 24: return ReadPixel24(pixel);
    case 32: return ReadPixel32(pixel);
    default: DebugLog("ContextDescriptor::GetDirectPixel unsupported depth %d\n", int(depth_)); return 0;
    }
}

void ContextDescriptor::PutPixelAlpha(int x, int y, uint32_t colour, int alpha)
{
    // An alpha of 0 or less draws nothing, and 255 or more writes the colour over the pixel; the
    // clip test here covers the unclipped write.
    if (!CanDraw() || primitives_ == nullptr || !InsideClip(x, y) || alpha <= 0) {
        return;
    }
    if (alpha >= 255) {
        PutPixelUnclipped(x, y, colour);
        return;
    }
    const uint32_t old = GetPixel(x, y);
    uint32_t blended = 0;
    // Only the three low bytes blend, so the result's top byte is 0. Example: n = 0, o = 255 and
    // alpha 128 give 255 + (-32640 >> 8) = 255 - 128 = 127.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int n = int(colour >> shift & 0xFF);
        const int o = int(old >> shift & 0xFF);
        // An arithmetic shift, so that the fraction rounds toward minus infinity.
        blended |= uint32_t(o + ((n - o) * alpha >> 8)) << shift;
    }
    PutPixel(x, y, blended);
}

void ContextDescriptor::HLine(int x1, int x2, int y, uint32_t colour)
{
    // The ends may come in either order.
    if (x2 < x1) {
        const int swap = x1;
        x1 = x2;
        x2 = swap;
    }
    if (!CanDraw() || primitives_ == nullptr || y < clipTop_ || y > clipBottom_ || x2 < clipLeft_ || x1 > clipRight_) {
        return;
    }
    if (x1 < clipLeft_) {
        x1 = clipLeft_;
    }
    if (x2 > clipRight_) {
        x2 = clipRight_;
    }
    // The routine gets the colour unmapped and maps it itself.
    primitives_->hLine(*this, x1, x2, y, colour);
}

// Copies count pixels of one row into the target, clipped against both contexts' clips; the target
// must have the same depth.
void ContextDescriptor::CopyLine(int x, int y, int count, int tx, int ty, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!CanDraw() || primitives_ == nullptr || y < clipTop_ || y > clipBottom_ || x + count <= clipLeft_ ||
        x > clipRight_) {
        return;
    }
    if (t.data_ == nullptr || t.depth_ != depth_ || ty < t.clipTop_ || ty > t.clipBottom_ || tx > t.clipRight_ ||
        tx + count <= t.clipLeft_) {
        return;
    }
    // A start left of either clip rectangle moves both ends, so that the run
    // never reaches outside the buffers.
    const int cut = std::max(clipLeft_ - x, t.clipLeft_ - tx);
    // Example: this clip left 0, target clip left 5, x = -3 and tx = 4 give a cut of 3, so x = 0
    // and tx = 7.
    if (cut > 0) {
        x += cut;
        tx += cut;
        count -= cut;
    }
    // The run also ends at whichever right clip edge comes first.
    count = std::min(count, std::min(clipRight_ - x + 1, t.clipRight_ - tx + 1));
    if (count > 0) {
        primitives_->copyLine(*this, x, y, count, tx, ty, t);
    }
}

void ContextDescriptor::CopyLineTransparent(int x, int y, int count, int tx, int ty, uint32_t rawKey,
                                            ContextDescriptor* target)
{
    // There is no clipping here, so callers clip the rectangle first. rawKey must be a raw value
    // of this depth, and depths with no such routine copy nothing.
    if (primitives_ != nullptr && primitives_->copyLineTransparent != nullptr) {
        primitives_->copyLineTransparent(*this, x, y, count, tx, ty, rawKey, target != nullptr ? *target : *this);
    }
}

void ContextDescriptor::CopyPixel(uint8_t* target, const uint8_t* source) const
{
    // The pixel wrappers do nothing at depths whose table lacks the step.
    if (primitives_ != nullptr && primitives_->copyPixel != nullptr) {
        primitives_->copyPixel(target, source);
    }
}

void ContextDescriptor::BlendPixel(uint8_t* target, const uint8_t* source, int alpha) const
{
    if (primitives_ != nullptr && primitives_->blendPixel != nullptr) {
        primitives_->blendPixel(target, source, alpha);
    }
}

void ContextDescriptor::CopyPixelIfMask(uint8_t* target, const uint8_t* source, const uint8_t* mask) const
{
    if (primitives_ != nullptr && primitives_->copyPixelIfMask != nullptr) {
        primitives_->copyPixelIfMask(target, source, mask);
    }
}

}  // namespace Osk::Graphic
