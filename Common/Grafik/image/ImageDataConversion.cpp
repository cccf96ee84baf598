// The pixel format conversions of ImageData: one straight loop per supported
// pair of source and target formats.
#include "Common/Grafik/image/ImageData.h"

#include "Common/Grafik/image/ColorHelpers.h"
#include "Common/Grafik/image/PixelBytes.h"

#include "Common/services/DebugLog.h"

#include <cstring>
#include <vector>

namespace Osk::Graphic {

namespace {

// What a pixel rule needs besides the two pixels.
struct ConvertJob {
    bool keyed = false;
    uint32_t key = 0;                 // 0xRRGGBB, compared with 24- and 32-bit pixels
    uint32_t key555 = 0;              // the key in X1R5G5B5 packing
    uint32_t key565 = 0;              // the key in R5G6B5 packing
    const uint8_t* lookup = nullptr;  // 256 RGB entries for the palette sources
};

// A 5-bit green widened to 6 bits, rounded to the nearest.
uint32_t Widen5To6(uint32_t green) { return (green * 63 + 15) / 31; }

uint32_t X555To565(uint32_t p) { return (p & 0x7C00) << 1 | Widen5To6(p >> 5 & 0x1F) << 5 | (p & 0x1F); }

// R5G6B5 to X1R5G5B5; green loses its lowest bit.
uint32_t R565To555(uint32_t p) { return ((p & 0xF800) >> 1) + ((p & 0x7C0) >> 1) + (p & 0x1F); }

uint32_t Lookup(const ConvertJob& job, uint32_t index)
{
    const uint8_t* entry = job.lookup + index * 3;
    return uint32_t(entry[0]) << 16 | uint32_t(entry[1]) << 8 | entry[2];
}

uint32_t Top4Bits(uint32_t p) { return (p & 0xF00000) >> 12 | (p >> 8 & 0xF0) | (p & 0xF0) >> 4; }

// Pixel rules, named source to target. A rule reads one source pixel at s and
// writes one target pixel at t; where it leaves a byte alone, the target keeps
// what it had.

// Palette8, and the unpacked indices of Palette4 and Palette1.
void Palette8ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t packed = Color888To555(Lookup(job, s[0]));
    WritePixel16(t, job.keyed && packed == job.key555 ? packed : packed | 0x8000);
}
void Palette8ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    WritePixel16(t, Color888To555(Lookup(job, s[0])));
}
void Palette8ToR565(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    WritePixel16(t, Color888To565(Lookup(job, s[0])));
}
void Palette8ToRGB24(const uint8_t* s, uint8_t* t, const ConvertJob& job) { WritePixel24(t, Lookup(job, s[0])); }
void Palette8ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    WritePixel32(t, 0xFF000000 | Lookup(job, s[0]));
}
void IndexToPalette8(const uint8_t* s, uint8_t* t, const ConvertJob&) { t[0] = s[0]; }

// A1R5G5B5: the key is compared whether or not a key was asked for.
void A1555ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, (p & 0x7FFF) == job.key555 ? 0 : p | 0x8000);
}
void A1555ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, (p & 0x7FFF) == job.key555 ? 0 : p);
}
void A1555ToR565(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, (p & 0x8000) == 0 || (p & 0x7FFF) == job.key555 ? 0 : X555To565(p));
}

// X1R5G5B5
void X1555ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, job.keyed && (p & 0x7FFF) == job.key555 ? p : p | 0x8000);
}
void X1555ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, (p & 0x7FFF) == job.key555 ? 0 : p);
}
void X1555ToR565(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, X555To565(ReadPixel16(s))); }
void X1555ToRGB24(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel24(t, Color555To888(ReadPixel16(s))); }
// Without a key the fourth byte is left alone; with one, a key pixel only has
// its first byte cleared and every other pixel gets alpha 255.
void X1555ToXRGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    if (!job.keyed) {
        WritePixel24(t, Color555To888(p));
    } else if (p == job.key555) {
        t[0] = 0;
    } else {
        WritePixel32(t, 0xFF000000 | Color555To888(p));
    }
}
void X1555ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    if (job.keyed && p == job.key555) {
        t[0] = 0;
    } else {
        WritePixel32(t, 0xFF000000 | Color555To888(p));
    }
}
void X1555ToARGB4444(const uint8_t* s, uint8_t* t, const ConvertJob&)
{
    const uint32_t p = ReadPixel16(s);
    WritePixel16(t, (p & 0x7800) >> 3 | 0xF000 | (p & 0x3C0) >> 2 | (p & 0x1E) >> 1);
}

// R5G6B5; a key pixel is left alone.
void R565ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel16(s);
    if (!job.keyed || p != job.key565) {
        WritePixel16(t, R565To555(p) | 0x8000);
    }
}
void R565ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, R565To555(ReadPixel16(s))); }

// R8G8B8
void RGB24ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t packed = Color888To555(ReadPixel24(s));
    WritePixel16(t, job.keyed && packed == job.key555 ? packed : packed | 0x8000);
}
void RGB24ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, Color888To555(ReadPixel24(s))); }
void RGB24ToR565(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, Color888To565(ReadPixel24(s))); }
void RGB24ToXRGB32(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel32(t, 0xFF000000 | ReadPixel24(s)); }
void RGB24ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t rgb = ReadPixel24(s);
    WritePixel32(t, job.keyed && rgb == job.key ? rgb : rgb | 0xFF000000);
}

// X8R8G8B8 and A8R8G8B8; only the rules that read the alpha byte differ.
void RGB32ToA1555(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t rgb = ReadPixel24(s);
    WritePixel16(t, job.keyed && rgb == job.key ? Color888To555(rgb) : Color888To555(rgb) | 0x8000);
}
void RGB32ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, Color888To555(ReadPixel24(s))); }
void RGB32ToR565(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, Color888To565(ReadPixel24(s))); }
void XRGB32ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel32(s);
    WritePixel32(t, job.keyed && (p & 0xFFFFFF) == job.key ? p & 0xFFFFFF : p | 0xFF000000);
}
void ARGB32ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t p = ReadPixel32(s);
    WritePixel32(t, (p & 0xFFFFFF) == job.key ? p & 0xFFFFFF : p);
}
void XRGB32ToAlpha8(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    t[0] = job.keyed && ReadPixel24(s) == job.key ? 0 : 255;
}
void ARGB32ToAlpha8(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    t[0] = job.keyed && ReadPixel24(s) == job.key ? 0 : s[3];
}
void XRGB32ToARGB4444(const uint8_t* s, uint8_t* t, const ConvertJob& job)
{
    const uint32_t rgb = ReadPixel24(s);
    WritePixel16(t, job.keyed && rgb == job.key ? Top4Bits(rgb) : Top4Bits(rgb) | 0xF000);
}
void ARGB32ToARGB4444(const uint8_t* s, uint8_t* t, const ConvertJob&)
{
    const uint32_t p = ReadPixel32(s);
    WritePixel16(t, (p >> 16 & 0xF000) | Top4Bits(p));
}

// Alpha8: set pixels become white (R5G6B5: magenta) with the alpha.
void Alpha8ToX1555(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, s[0] != 0 ? 0x7FFF : 0); }
void Alpha8ToR565(const uint8_t* s, uint8_t* t, const ConvertJob&) { WritePixel16(t, s[0] != 0 ? 0xF81F : 0); }
void Alpha8ToARGB32(const uint8_t* s, uint8_t* t, const ConvertJob&)
{
    WritePixel32(t, uint32_t(s[0]) << 24 | 0xFFFFFF);
}
void Alpha8ToAlpha8(const uint8_t* s, uint8_t* t, const ConvertJob&) { t[0] = s[0]; }

using PixelRule = void (*)(const uint8_t* source, uint8_t* target, const ConvertJob& job);
using RowConversion = void (*)(const uint8_t* source, uint8_t* target, int count, const ConvertJob& job);

// One row of one pair; the rule is a template argument so that each pair gets
// its own loop with the pixel arithmetic inlined.
template <PixelRule Rule, int SourceBytes, int TargetBytes>
void ConvertRow(const uint8_t* source, uint8_t* target, int count, const ConvertJob& job)
{
    for (int i = 0; i < count; ++i) {
        Rule(source, target, job);
        source += SourceBytes;
        target += TargetBytes;
    }
}

// The two commonest pairs as plain byte loops, which the compiler vectorises:
// 32 bits to 24 drop the fourth byte, 24 to 32 add an opaque one (unless a
// key is asked for, which the pixel rule handles).
void RowRGB32ToRGB24(const uint8_t* source, uint8_t* target, int count, const ConvertJob&)
{
    for (int i = 0; i < count; ++i) {
        target[3 * i] = source[4 * i];
        target[3 * i + 1] = source[4 * i + 1];
        target[3 * i + 2] = source[4 * i + 2];
    }
}

void RowRGB24ToARGB32(const uint8_t* source, uint8_t* target, int count, const ConvertJob& job)
{
    if (job.keyed) {
        ConvertRow<RGB24ToARGB32, 3, 4>(source, target, count, job);
        return;
    }
    for (int i = 0; i < count; ++i) {
        target[4 * i] = source[3 * i];
        target[4 * i + 1] = source[3 * i + 1];
        target[4 * i + 2] = source[3 * i + 2];
        target[4 * i + 3] = 0xFF;
    }
}

struct Conversion {
    uint32_t source;
    uint32_t target;
    RowConversion row;
};

// Pairs of the same format are reached only with a key; without one the
// pixels are copied as they are. Palette4 and Palette1 rows are unpacked into
// one index byte per pixel before their rule runs.
constexpr Conversion kConversions[] = {
    {Palette8, A1R5G5B5, ConvertRow<Palette8ToA1555, 1, 2>},
    {Palette8, X1R5G5B5, ConvertRow<Palette8ToX1555, 1, 2>},
    {Palette8, R5G6B5, ConvertRow<Palette8ToR565, 1, 2>},
    {Palette8, R8G8B8, ConvertRow<Palette8ToRGB24, 1, 3>},
    {Palette8, X8R8G8B8, ConvertRow<Palette8ToRGB24, 1, 4>},
    {Palette8, A8R8G8B8, ConvertRow<Palette8ToARGB32, 1, 4>},

    {A1R5G5B5, A1R5G5B5, ConvertRow<A1555ToA1555, 2, 2>},
    {A1R5G5B5, X1R5G5B5, ConvertRow<A1555ToX1555, 2, 2>},
    {A1R5G5B5, R5G6B5, ConvertRow<A1555ToR565, 2, 2>},

    {X1R5G5B5, A1R5G5B5, ConvertRow<X1555ToA1555, 2, 2>},
    {X1R5G5B5, X1R5G5B5, ConvertRow<X1555ToX1555, 2, 2>},
    {X1R5G5B5, R5G6B5, ConvertRow<X1555ToR565, 2, 2>},
    {X1R5G5B5, R8G8B8, ConvertRow<X1555ToRGB24, 2, 3>},
    {X1R5G5B5, X8R8G8B8, ConvertRow<X1555ToXRGB32, 2, 4>},
    {X1R5G5B5, A8R8G8B8, ConvertRow<X1555ToARGB32, 2, 4>},
    {X1R5G5B5, A4R4G4B4, ConvertRow<X1555ToARGB4444, 2, 2>},

    {R5G6B5, A1R5G5B5, ConvertRow<R565ToA1555, 2, 2>},
    {R5G6B5, X1R5G5B5, ConvertRow<R565ToX1555, 2, 2>},

    {R8G8B8, A1R5G5B5, ConvertRow<RGB24ToA1555, 3, 2>},
    {R8G8B8, X1R5G5B5, ConvertRow<RGB24ToX1555, 3, 2>},
    {R8G8B8, R5G6B5, ConvertRow<RGB24ToR565, 3, 2>},
    {R8G8B8, X8R8G8B8, ConvertRow<RGB24ToXRGB32, 3, 4>},
    {R8G8B8, A8R8G8B8, RowRGB24ToARGB32},

    {X8R8G8B8, A1R5G5B5, ConvertRow<RGB32ToA1555, 4, 2>},
    {X8R8G8B8, X1R5G5B5, ConvertRow<RGB32ToX1555, 4, 2>},
    {X8R8G8B8, R5G6B5, ConvertRow<RGB32ToR565, 4, 2>},
    {X8R8G8B8, R8G8B8, RowRGB32ToRGB24},
    {X8R8G8B8, A8R8G8B8, ConvertRow<XRGB32ToARGB32, 4, 4>},
    {X8R8G8B8, Alpha8, ConvertRow<XRGB32ToAlpha8, 4, 1>},
    {X8R8G8B8, A4R4G4B4, ConvertRow<XRGB32ToARGB4444, 4, 2>},

    {A8R8G8B8, A1R5G5B5, ConvertRow<RGB32ToA1555, 4, 2>},
    {A8R8G8B8, X1R5G5B5, ConvertRow<RGB32ToX1555, 4, 2>},
    {A8R8G8B8, R5G6B5, ConvertRow<RGB32ToR565, 4, 2>},
    {A8R8G8B8, R8G8B8, RowRGB32ToRGB24},
    {A8R8G8B8, A8R8G8B8, ConvertRow<ARGB32ToARGB32, 4, 4>},
    {A8R8G8B8, Alpha8, ConvertRow<ARGB32ToAlpha8, 4, 1>},
    {A8R8G8B8, A4R4G4B4, ConvertRow<ARGB32ToARGB4444, 4, 2>},

    {Alpha8, X1R5G5B5, ConvertRow<Alpha8ToX1555, 1, 2>},
    {Alpha8, R5G6B5, ConvertRow<Alpha8ToR565, 1, 2>},
    {Alpha8, A8R8G8B8, ConvertRow<Alpha8ToARGB32, 1, 4>},
    {Alpha8, Alpha8, ConvertRow<Alpha8ToAlpha8, 1, 1>},

    {Palette4, Palette8, ConvertRow<IndexToPalette8, 1, 1>},
    {Palette4, X1R5G5B5, ConvertRow<Palette8ToX1555, 1, 2>},
    {Palette4, R5G6B5, ConvertRow<Palette8ToR565, 1, 2>},
    {Palette4, R8G8B8, ConvertRow<Palette8ToRGB24, 1, 3>},
    {Palette4, X8R8G8B8, ConvertRow<Palette8ToARGB32, 1, 4>},

    {Palette1, Palette8, ConvertRow<IndexToPalette8, 1, 1>},
    {Palette1, X1R5G5B5, ConvertRow<Palette8ToX1555, 1, 2>},
    {Palette1, R5G6B5, ConvertRow<Palette8ToR565, 1, 2>},
    {Palette1, R8G8B8, ConvertRow<Palette8ToRGB24, 1, 3>},
    {Palette1, X8R8G8B8, ConvertRow<Palette8ToARGB32, 1, 4>},
};

const Conversion* FindConversion(uint32_t source, uint32_t target)
{
    for (const Conversion& conversion : kConversions) {
        if (conversion.source == source && conversion.target == target) {
            return &conversion;
        }
    }
    return nullptr;
}

// Index of the pixel at `column` of a row in a format below 8 bits; the
// leftmost pixel lies in the most significant bits.
uint8_t ReadIndex(const uint8_t* row, int64_t column, int depth)
{
    const int64_t bit = column * depth;
    const int shift = 8 - depth - int(bit % 8);
    return uint8_t(row[bit / 8] >> shift & ((1 << depth) - 1));
}

void WriteIndex(uint8_t* row, int64_t column, int depth, uint8_t index)
{
    const int64_t bit = column * depth;
    const int shift = 8 - depth - int(bit % 8);
    const uint8_t mask = uint8_t(((1 << depth) - 1) << shift);
    row[bit / 8] = uint8_t((row[bit / 8] & ~mask) | (index << shift & mask));
}

bool IsPackedPalette(uint32_t format) { return format == Palette4 || format == Palette1; }

}  // namespace

bool ImageData::CheckWindow(const char* function, int x, int y, int w, int h) const
{
    if (data_ != nullptr && x >= 0 && y >= 0 && w > 0 && h > 0 && x <= width_ - w && y <= height_ - h) {
        return true;
    }
    DebugLog("ImageData::%s window %d,%d %dx%d lies outside the %dx%d image", function, x, y, w, h, width_, height_);
    return false;
}

void ImageData::CopyWindowInto(ImageData& target, int x, int y, int w, int h) const
{
    const int depth = Depth();
    for (int r = 0; r < h; ++r) {
        uint8_t* targetRow = target.RowData(r);
        if (depth > 7) {
            std::memcpy(targetRow, PixelAddress(x, y + r), size_t(w) * BytesPerPixel());
            continue;
        }
        // Pixel by pixel, so that neither an odd window start nor the pixels
        // beside the window in a shared byte are disturbed.
        const uint8_t* sourceRow = RowData(y + r);
        for (int c = 0; c < w; ++c) {
            WriteIndex(targetRow, c, depth, ReadIndex(sourceRow, int64_t(x) + c, depth));
        }
    }
}

bool ImageData::ConvertInto(ImageData* target, uint8_t keyFlag, uint32_t key, int x, int y, int w, int h) const
{
    if (target == nullptr || target->Data() == nullptr) {
        DebugLog("ImageData::ConvertInto no targetdata");
        return false;
    }
    if (w == 0) {
        w = width_;
    }
    if (h == 0) {
        h = height_;
    }
    if (!CheckWindow("ConvertInto", x, y, w, h)) {
        return false;
    }
    if (target->Width() < w || target->Height() < h) {
        DebugLog("ImageData::ConvertInto target of %dx%d is smaller than the window of %dx%d", target->Width(),
                 target->Height(), w, h);
        return false;
    }
    const uint32_t targetFormat = target->ImageFormat();
    if (targetFormat == format_ && keyFlag == 0) {
        CopyWindowInto(*target, x, y, w, h);
        return true;
    }
    const Conversion* conversion = FindConversion(format_, targetFormat);
    if (conversion == nullptr) {
        DebugLog("ImageData::ConvertInto missing conversion code from %d to %d", int(format_), int(targetFormat));
        return false;
    }

    ConvertJob job;
    job.keyed = keyFlag != 0;
    job.key = key;
    job.key555 = (key & 0xF80000) >> 9 | (key & 0xF800) >> 6 | (key & 0xF8) >> 3;
    job.key565 = (key & 0xF80000) >> 8 | (key & 0xFC00) >> 5 | (key & 0xF8) >> 3;
    ::Palette lookup(0);
    if (format_ == Palette8 || IsPackedPalette(format_)) {
        if (!lookup.Create(256)) {
            return false;
        }
        const uint32_t used = format_ == Palette8 ? 256 : FormatPaletteEntries(format_);
        for (uint32_t i = 0; i < used; ++i) {
            lookup.SetColor(i, palette_.Red(i), palette_.Green(i), palette_.Blue(i));
        }
        job.lookup = lookup.Data();
    }

    const int depth = Depth();
    std::vector<uint8_t> indices(IsPackedPalette(format_) ? size_t(w) : 0);
    for (int r = 0; r < h; ++r) {
        const uint8_t* sourceRow = indices.data();
        if (indices.empty()) {
            sourceRow = PixelAddress(x, y + r);
        } else {
            const uint8_t* packed = RowData(y + r);
            for (int c = 0; c < w; ++c) {
                indices[size_t(c)] = ReadIndex(packed, int64_t(x) + c, depth);
            }
        }
        conversion->row(sourceRow, target->RowData(r), w, job);
    }
    if (IsPackedPalette(format_) && targetFormat == Palette8) {
        // The indices keep their colours.
        target->SetPalette(lookup);
    }
    return true;
}

ImageData* ImageData::ConvertTo(::ImageFormat format, int lineOffset, uint8_t keyFlag, uint32_t key, int x, int y,
                                int w, int h) const
{
    if (w == 0) {
        w = width_;
    }
    if (h == 0) {
        h = height_;
    }
    if (!CheckWindow("ConvertTo", x, y, w, h)) {
        return nullptr;
    }
    ImageData* result = new ImageData;
    if (!result->CreateData(w, h, format, lineOffset)) {
        delete result;
        return nullptr;
    }
    if (format == format_ && (keyFlag == 0 || !FormatHasAlpha(format))) {
        CopyWindowInto(*result, x, y, w, h);
        if (FormatPaletteEntries(format) > 0) {
            result->SetPalette(palette_);
        }
        return result;
    }
    if (!ConvertInto(result, keyFlag, key, x, y, w, h)) {
        delete result;
        DebugLog("ImageData::ConvertTo Unsupported Conversion %d to %d.\n", int(format_), int(format));
        return nullptr;
    }
    return result;
}

bool ImageData::ConvertSelfTo(::ImageFormat format, int lineOffset, uint8_t keyFlag, uint32_t key, int x, int y, int w,
                              int h)
{
    if (format == format_ && !(keyFlag != 0 && FormatHasAlpha(format))) {
        return true;
    }
    if (w == 0) {
        w = width_;
    }
    if (h == 0) {
        h = height_;
    }
    // The conversion goes into a buffer of its own and the old pixels are
    // given up only once it has succeeded.
    ImageData converted;
    if (!CheckWindow("ConvertSelfTo", x, y, w, h) || !converted.CreateData(w, h, format, lineOffset)) {
        return false;
    }
    if (!ConvertInto(&converted, keyFlag, key, x, y, w, h)) {
        DebugLog("ImageData::ConvertSelfTo Unsupported Conversion %d to %d (%d,%x).\n", int(format_), int(format),
                 int(keyFlag), key);
        return false;
    }
    FreeData();
    data_ = converted.data_;
    ownsData_ = true;
    converted.data_ = nullptr;
    converted.ownsData_ = false;
    format_ = format;
    width_ = w;
    height_ = h;
    bytesPerLine_ = converted.bytesPerLine_;
    lineOffset_ = converted.lineOffset_;
    transparentColor_ = key;
    if (format == Palette8) {
        palette_ = converted.palette_;
    }
    return true;
}

}  // namespace Osk::Graphic
