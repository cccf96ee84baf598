// Free functions on packed colour values (0xRRGGBB or 0xAARRGGBB, and the 16-bit
// pixel packings), used by the drawing primitives. Channel arithmetic is done
// on unsigned bytes; divisions round down.
#pragma once

#include <cstdint>

// Bits 23-16, 15-8 and 7-0 of `color`.
void SplitRGB(uint32_t color, int& red, int& green, int& blue);
// Red, green and blue times percent / 100, clamped to 255; the top byte kept.
uint32_t ScaleColorPercent(uint32_t color, uint32_t percent);
// Each of the four bytes moved `percent` (0 to 100) of the way from first to second.
uint32_t BlendColorPercent(uint32_t first, uint32_t second, uint32_t percent);
// An X1R5G5B5 pixel with its channels spread apart: red in bits 24-20, green
// in 14-10, blue in 4-0, so that the three can be scaled in one multiplication.
uint32_t Spread555(uint32_t pixel);
// An R5G6B5 pixel spread the same way (green loses its lowest bit).
uint32_t Spread565(uint32_t pixel);
uint32_t Color555To888(uint32_t pixel);
uint32_t Color565To888(uint32_t pixel);
// 0xRRGGBB narrowed to an X1R5G5B5 pixel (bit 15 clear) or an R5G6B5 one by
// dropping the low bits of each channel.
uint32_t Color888To555(uint32_t rgb);
uint32_t Color888To565(uint32_t rgb);
// alpha x first + (255 - alpha) x second, per byte, over 255.
uint32_t AlphaBlendColor(uint32_t first, uint32_t second, uint8_t alpha);
// first x second / 255 per byte; white (0xFFFFFFFF) on either side gives the other.
uint32_t ModulateColor(uint32_t first, uint32_t second);
// first + second per byte, each sum at most 255.
uint32_t AddColorBytes(uint32_t first, uint32_t second);
