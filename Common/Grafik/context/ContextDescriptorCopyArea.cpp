// The area copies of ContextDescriptor: a rectangle of this context to a
// position in a target, clipped on both sides, after this context has taken
// the target's format.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"

#include "Common/services/DebugLog.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Osk::Graphic {

namespace {

bool IsPaletteFormat(uint32_t format)
{
    // Covers palette formats of every index size; the area copies use this to decide whether a
    // palette travels with the pixels.
    return format == Palette8 || format == Palette4 || format == Palette1 || format == Palette2;
}

// A palette as a new buffer gets it: no entries, or every entry black.
bool HasNoColours(const ::Palette& palette)
{
    // Three bytes are read per entry, so a palette of n entries is checked over 3n bytes; a
    // palette with no entries counts as having no colours.
    const uint8_t* entries = palette.Data();
    for (uint32_t i = 0; i < palette.Entries() * 3; ++i) {
        if (entries[i] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Sums are taken in 64 bits, so that rectangles near the ends of the int range
// are cut rather than wrapped.
bool ContextDescriptor::ClipArea(int& x, int& y, int& w, int& h, int& tx, int& ty,
                                 const ContextDescriptor& target) const
{
    // Cuts against this clip first, moving the target position by the same amount, then against
    // the target's clip, moving the source. Example: this clip left 0, x = -5, w = 20, tx = 10
    // become x = 0, w = 15, tx = 15; a target clip right of 20 then cuts w to 6.
    if (x > clipRight_ || y > clipBottom_ || int64_t(x) + w <= clipLeft_ || int64_t(y) + h <= clipTop_) {
        return false;
    }
    if (x < clipLeft_) {
        const int64_t d = int64_t(clipLeft_) - x;
        x = clipLeft_;
        w = int(w - d);
        // A target position pushed past INT_MAX is held there and then fails the target test
        // below.
        tx = int(std::min<int64_t>(int64_t(tx) + d, INT_MAX));
    }
    if (y < clipTop_) {
        const int64_t d = int64_t(clipTop_) - y;
        y = clipTop_;
        h = int(h - d);
        ty = int(std::min<int64_t>(int64_t(ty) + d, INT_MAX));
    }
    if (int64_t(x) + w - 1 > clipRight_) {
        w = clipRight_ - x + 1;
    }
    if (int64_t(y) + h - 1 > clipBottom_) {
        h = clipBottom_ - y + 1;
    }
    if (tx > target.clipRight_ || ty > target.clipBottom_ || int64_t(tx) + w <= target.clipLeft_ ||
        int64_t(ty) + h <= target.clipTop_) {
        return false;
    }
    // Here the cut is shorter than the rectangle, so it fits in an int.
    if (tx < target.clipLeft_) {
        const int d = int(int64_t(target.clipLeft_) - tx);
        tx = target.clipLeft_;
        w -= d;
        x += d;
    }
    if (ty < target.clipTop_) {
        const int d = int(int64_t(target.clipTop_) - ty);
        ty = target.clipTop_;
        h -= d;
        y += d;
    }
    if (int64_t(tx) + w - 1 > target.clipRight_) {
        w = target.clipRight_ - tx + 1;
    }
    if (int64_t(ty) + h - 1 > target.clipBottom_) {
        h = target.clipBottom_ - ty + 1;
    }
    // A width or height of zero or less from the caller ends up here as false.
    return w > 0 && h > 0;
}

// Converts this context to the target's format when the two differ, which changes this context's
// pixels; logged writes each step to the debug log. False means the conversion failed and nothing
// should be drawn.
bool ContextDescriptor::MatchFormat(const ContextDescriptor& target, bool logged)
{
    if (target.format_ == format_) {
        return true;
    }
    const int before = int(format_);
    if (logged) {
        DebugLog("ContextDescriptor::CopyArea  Format not matching  (%d != %d)", before, int(target.format_));
    }
    if (!ConvertSelfTo(target.format_, 0, 0, 0, 0, 0, 0, 0)) {
        if (logged) {
            DebugLog("CopyArea: ConvertSelfTo failed");
        }
        return false;
    }
    if (logged) {
        DebugLog("CopyArea - %llx (%d,%d) Converted To %d!", static_cast<unsigned long long>(uintptr_t(this)), width_,
                 height_, int(depth_));
    }
    return true;
}

const ContextDescriptor* ContextDescriptor::ReadSource(const ContextDescriptor& target,
                                                       std::optional<ContextDescriptor>& copy) const
{
    // Reading from another buffer needs no copy; when source and target share one, the caller
    // reads through the descriptor emplaced in copy.
    if (target.data_ != data_) {
        return this;
    }
    copy.emplace(*this);
    if (copy->data_ == nullptr) {
        return nullptr;
    }
    // The clip is set again from this context after the copy is made, so the copy keeps the source
    // clip the caller clipped against.
    copy->clipLeft_ = clipLeft_;
    copy->clipTop_ = clipTop_;
    copy->clipRight_ = clipRight_;
    copy->clipBottom_ = clipBottom_;
    return &*copy;
}

void ContextDescriptor::CarryPalette(ContextDescriptor& target) const
{
    // A palette-format target whose palette is still empty or all black takes this context's
    // palette, so copied indices keep their colours; copying within one context changes nothing.
    if (&target != this && IsPaletteFormat(format_) && IsPaletteFormat(target.format_) &&
        HasNoColours(target.palette_)) {
        target.palette_ = palette_;
    }
}

// Converts this context to the target's format, logging and stopping on failure. It then clips,
// hands on the palette and copies row by row with CopyLine, which clips each row again.
void ContextDescriptor::CopyArea(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (t.format_ != format_ && !ConvertSelfTo(t.format_, 0, 0, 0, 0, 0, 0, 0)) {
        DebugLog("CopyArea: ConvertSelfTo failed");
        DebugLog("Format not matching  (%d != %d)", int(format_), int(t.format_));
        return;
    }
    if (!CanDraw() || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    CarryPalette(t);
    // Within one buffer, rows moving down are copied from the bottom so that
    // none is overwritten before it is read.
    if (ty > y && t.data_ == data_) {
        for (int i = h - 1; i >= 0; --i) {
            CopyLine(x, y + i, w, tx, ty + i, &t);
        }
        return;
    }
    // Rows moving up, or between different buffers, go top to bottom.
    for (int i = 0; i < h; ++i) {
        CopyLine(x, y + i, w, tx, ty + i, &t);
    }
}

// Copies between formats of equal pixel size without conversion, and draws an alpha source into a
// different format through PutPixelAlpha. This context is converted first only when the formats
// differ and the pixel sizes differ too.
void ContextDescriptor::CopyAreaAlphaAware(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (t.format_ != format_ && t.BytesPerPixel() != BytesPerPixel() && !MatchFormat(t, true)) {
        return;
    }
    if (!CanDraw() || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    // An alpha source in another format is blended pixel by pixel with its own alpha.
    if (FormatHasAlpha(format_) && format_ != t.format_) {
        for (int i = 0; i < h; ++i) {
            for (int j = 0; j < w; ++j) {
                // Every alpha format reads as 0xAARRGGBB; an alpha-only
                // pixel is white of its alpha.
                const uint32_t c = format_ == Alpha8 ? uint32_t(GetDirectPixel(x + j, y + i)) << 24 | 0xFFFFFF
                                                     : GetPixelRGB(x + j, y + i);
                // An Alpha8 byte of 0x80 gives 0x80FFFFFF, which is white drawn at alpha 128.
                t.PutPixelAlpha(tx + j, ty + i, c, int(c >> 24));
            }
        }
        return;
    }
    // Equal pixel sizes in different formats copy their bytes unchanged.
    if (t.depth_ != depth_ && t.BytesPerPixel() == BytesPerPixel() && BytesPerPixel() > 0) {
        // Example: 15 and 16 bits both take two bytes, so their words are copied as they stand;
        // memmove allows source and target rows to overlap.
        for (int i = 0; i < h; ++i) {
            std::memmove(t.PixelAddress(tx, ty + i), PixelAddress(x, y + i), size_t(w) * size_t(BytesPerPixel()));
        }
        return;
    }
    // Equal depths copy through the depth's copyLine; CopyLine draws nothing when the depths
    // differ.
    for (int i = 0; i < h; ++i) {
        CopyLine(x, y + i, w, tx, ty + i, &t);
    }
}

// Copies every pixel except those whose raw value equals the key, which leave the target as it
// was. The row routine does no clipping of its own, so ClipArea must run first.
void ContextDescriptor::CopyAreaTransparent(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour,
                                            ContextDescriptor* target)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!MatchFormat(t, false) || !CanDraw() || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    CarryPalette(t);
    // The key is mapped to this format's raw value once, after any conversion, so it matches the
    // converted pixels.
    const uint32_t rawKey = MapColor(keyColour);
    // Rows moving down within one buffer go from the bottom, as in CopyArea.
    if (ty > y && t.data_ == data_) {
        for (int i = h - 1; i >= 0; --i) {
            CopyLineTransparent(x, y + i, w, tx, ty + i, rawKey, &t);
        }
        return;
    }
    for (int i = 0; i < h; ++i) {
        CopyLineTransparent(x, y + i, w, tx, ty + i, rawKey, &t);
    }
}

// The three additive copies share AddArea; the plain and keyed ones pass an all-ones modulation
// colour, the value CopyAreaModulated treats as none.
void ContextDescriptor::CopyAreaAdditive(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target)
{
    AddArea(x, y, w, h, tx, ty, false, 0, target, 0xFFFFFFFF);
}

void ContextDescriptor::CopyAreaAdditiveTransparent(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour,
                                                    ContextDescriptor* target)
{
    AddArea(x, y, w, h, tx, ty, true, keyColour, target, 0xFFFFFFFF);
}

void ContextDescriptor::CopyAreaAdditiveModulated(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour,
                                                  ContextDescriptor* target, uint32_t modColour)
{
    AddArea(x, y, w, h, tx, ty, true, keyColour, target, modColour);
}

// Adds each source colour, after modulation, to the target colour channel by channel with
// AddColorBytes. Pixels are read and written as colours through GetPixel and PutPixel, so each is
// clipped and converted on its own.
void ContextDescriptor::AddArea(int x, int y, int w, int h, int tx, int ty, bool keyed, uint32_t keyColour,
                                ContextDescriptor* target, uint32_t modColour)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!MatchFormat(t, true) || !CanDraw() || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    const uint32_t rawKey = MapColor(keyColour);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const uint32_t s = GetPixel(x + j, y + i);
            // GetPixel gives a colour, not a raw value, so the colour is mapped back before it is
            // compared with the raw key.
            if (keyed && MapColor(s) == rawKey) {
                continue;
            }
            t.PutPixel(tx + j, ty + i, AddColorBytes(ModulateColor(s, modColour), t.GetPixel(tx + j, ty + i)));
        }
    }
}

// An all-ones colour gives a plain CopyArea. Other colours go pixel by pixel through GetPixel and
// PutPixel without matching formats first, so each side converts its own colours.
void ContextDescriptor::CopyAreaModulated(int x, int y, int w, int h, int tx, int ty, uint32_t modColour,
                                          ContextDescriptor* target)
{
    if (modColour == 0xFFFFFFFF) {
        CopyArea(x, y, w, h, tx, ty, target);
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    if (!CanDraw() || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            t.PutPixel(tx + j, ty + i, ModulateColor(GetPixel(x + j, y + i), modColour));
        }
    }
}

// Mirrored and flipped copies read the requested rectangle of the source and
// write it turned over.
void ContextDescriptor::CopyAreaMirrored(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target)
{
    CopyAreaTurned(x, y, w, h, tx, ty, target, true);
}

void ContextDescriptor::CopyAreaFlipped(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target)
{
    CopyAreaTurned(x, y, w, h, tx, ty, target, false);
}

// Mirrored reverses the columns; otherwise the rows are reversed. Example: w = 4 gives target
// column 0 the source column x + 3.
void ContextDescriptor::CopyAreaTurned(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target,
                                       bool mirrored)
{
    ContextDescriptor& t = target != nullptr ? *target : *this;
    // Pixels smaller than a byte have a pixel size of 0 and cannot be addressed by pointer, so
    // those depths draw nothing.
    if (!MatchFormat(t, false) || !CanDraw() || BytesPerPixel() == 0) {
        return;
    }
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    // Walks the target pixels inside the target's clip rectangle; each takes
    // its source pixel turned over within the requested rectangle, when that
    // lies inside this clip rectangle.
    const int firstColumn = std::max(0, t.clipLeft_ - tx);
    const int endColumn = std::min(w, t.clipRight_ - tx + 1);
    const int firstRow = std::max(0, t.clipTop_ - ty);
    const int endRow = std::min(h, t.clipBottom_ - ty + 1);
    for (int i = firstRow; i < endRow; ++i) {
        const int sy = mirrored ? y + i : y + h - 1 - i;
        for (int j = firstColumn; j < endColumn; ++j) {
            const int sx = mirrored ? x + w - 1 - j : x + j;
            // The source test uses this context's clip; a source pixel outside it leaves its
            // target pixel unchanged.
            if (InsideClip(sx, sy)) {
                // The source address comes from source, which may be the copy ReadSource made for
                // a shared buffer.
                CopyPixel(t.PixelAddress(tx + j, ty + i), source->PixelAddress(sx, sy));
            }
        }
    }
}

}  // namespace Osk::Graphic
