// The numbered pixel formats shared by the pixel buffers, the image files, the
// display mode and the renderer, and the tables that describe each format.
// Formats below 8 bits keep the leftmost pixel in the most significant bits of
// a byte; wider pixels are stored little-endian.
#pragma once

#include <cstdint>

enum ImageFormat : uint32_t {
    NoImageFormat = 0,
    Palette8 = 1,  // one byte, an index into the palette
    A1R5G5B5 = 2,  // bit 15 alpha (1 opaque), red 14-10, green 9-5, blue 4-0
    X1R5G5B5 = 3,  // bit 15 unused, red 14-10, green 9-5, blue 4-0
    R5G6B5 = 4,    // red 15-11, green 10-5, blue 4-0
    R8G8B8 = 5,    // bytes blue, green, red
    X8R8G8B8 = 6,  // bytes blue, green, red, unused
    A8R8G8B8 = 7,  // bytes blue, green, red, alpha
    Alpha8 = 8,    // one byte of alpha
    A4R4G4B4 = 9,  // alpha 15-12, red 11-8, green 7-4, blue 3-0
    // 10 is not used.
    Palette4 = 11,  // two pixels a byte, the left one in the high nibble
    Palette1 = 12,  // eight pixels a byte, the left one in bit 7
    Palette2 = 13,  // four pixels a byte, the left one in bits 7-6
};

// The format of a display or file of `bits` bits per pixel: 32 gives
// X8R8G8B8 and 16 gives R5G6B5; an unknown depth gives NoImageFormat.
ImageFormat FormatFromDepth(int bits);
// Bits a pixel occupies in memory (16 for X1R5G5B5, whose depth is 15).
int FormatStorageBits(uint32_t format);
bool FormatHasAlpha(uint32_t format);

// Colour depth in bits (15 for X1R5G5B5).
int FormatDepth(uint32_t format);
// Whole bytes per pixel; 0 for the formats below 8 bits and unknown formats.
int FormatBytesPerPixel(uint32_t format);
// Bytes that `width` pixels of the format occupy, computed in 64 bits; 0 for
// an unknown format.
int64_t FormatBytesPerLine(uint32_t format, int64_t width);
// Entries a new buffer of the format gets in its palette (0 for direct colour).
uint32_t FormatPaletteEntries(uint32_t format);
