/*
 * Describes each numbered pixel format through one table indexed by format number, and answers
 * every query from that table. Info sends any number past the table's end to entry 0, so an
 * unknown format reports no alpha and a depth, sizes and palette entries of 0. FormatFromDepth
 * maps the other way, from a depth to one chosen format.
 */
#include "Common/Grafik/image/ImageFormat.h"

namespace {

struct FormatInfo {
    int depth;
    int storageBits;
    int bytesPerPixel;
    bool hasAlpha;
    uint32_t paletteEntries;
};

// Indexed by format number; 0 and 10 stand for no format.
constexpr FormatInfo kFormats[] = {
    {0, 0, 0, false, 0},    // 0
    {8, 8, 1, false, 256},  // Palette8
    {16, 16, 2, true, 0},   // A1R5G5B5
    {15, 16, 2, false, 0},  // X1R5G5B5
    {16, 16, 2, false, 0},  // R5G6B5
    {24, 24, 3, false, 0},  // R8G8B8
    {32, 32, 4, false, 0},  // X8R8G8B8
    {32, 32, 4, true, 0},   // A8R8G8B8
    {8, 8, 1, true, 0},     // Alpha8
    {16, 16, 2, true, 0},   // A4R4G4B4
    {0, 0, 0, false, 0},    // 10
    {4, 4, 0, false, 16},   // Palette4
    {1, 1, 0, false, 2},    // Palette1
    {2, 2, 0, false, 4},    // Palette2
};

const FormatInfo& Info(uint32_t format)
{
    constexpr uint32_t count = sizeof kFormats / sizeof kFormats[0];
    return kFormats[format < count ? format : 0];
}

}  // namespace

ImageFormat FormatFromDepth(int bits)
{
    switch (bits) {
    case 1: return Palette1;
    case 2: return Palette2;
    case 4: return Palette4;
    case 8: return Palette8;
    case 15: return X1R5G5B5;
    case 16: return R5G6B5;
    case 24: return R8G8B8;
    case 32: return X8R8G8B8;
    default: return NoImageFormat;
    }
}

int FormatStorageBits(uint32_t format) { return Info(format).storageBits; }

bool FormatHasAlpha(uint32_t format) { return Info(format).hasAlpha; }

int FormatDepth(uint32_t format) { return Info(format).depth; }

int FormatBytesPerPixel(uint32_t format) { return Info(format).bytesPerPixel; }

int64_t FormatBytesPerLine(uint32_t format, int64_t width)
{
    const FormatInfo& info = Info(format);
    if (info.bytesPerPixel > 0) {
        return width * info.bytesPerPixel;
    }
    // Formats below 8 bits round up to whole bytes: Palette4 at width 5 takes (20 + 7) / 8 = 3
    // bytes, and an unknown format has depth 0 and gets 0.
    return (width * info.depth + 7) / 8;
}

uint32_t FormatPaletteEntries(uint32_t format) { return Info(format).paletteEntries; }
