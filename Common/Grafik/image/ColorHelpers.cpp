/*
 * Implements the colour helpers on packed values one byte channel at a time, at shifts 0, 8, 16
 * and 24, picked out by Channel. The 16-bit forms are widened by scaling 5 and 6 bits to the 0-255
 * range and narrowed by dropping low bits, so a round trip need not give back the same value. The
 * blend, modulate and add helpers walk all four bytes, so the top byte is mixed like a colour
 * channel.
 */
#include "Common/Grafik/image/ColorHelpers.h"

namespace {

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

// 31 gives 255 and 16 gives 131.
uint32_t Expand5(uint32_t channel) { return channel * 255 / 31; }

uint32_t Expand6(uint32_t channel) { return channel * 255 / 63; }

}  // namespace

void SplitRGB(uint32_t color, int& red, int& green, int& blue)
{
    red = int(Channel(color, 16));
    green = int(Channel(color, 8));
    blue = int(Channel(color, 0));
}

uint32_t ScaleColorPercent(uint32_t color, uint32_t percent)
{
    uint32_t result = color & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Done in 64 bits so a large percent cannot overflow: 0x804020 at 150 percent gives
        // 0xC06030, and 0x80 at 200 percent is 256, clamped to 255.
        uint64_t scaled = uint64_t(Channel(color, shift)) * percent / 100;
        if (scaled > 255) {
            scaled = 255;
        }
        result |= uint32_t(scaled) << shift;
    }
    return result;
}

uint32_t BlendColorPercent(uint32_t first, uint32_t second, uint32_t percent)
{
    // At 25 percent a byte going from 0 to 255 becomes 63.
    if (percent > 100) {
        percent = 100;
    }
    uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        result |= ((100 - percent) * Channel(first, shift) + percent * Channel(second, shift)) / 100 << shift;
    }
    return result;
}

// Red (bits 14-10) and green (9-5) are gathered into one 10-bit field and shifted up 10, putting
// red at 24-20 and green at 14-10; bit 15 is dropped.
uint32_t Spread555(uint32_t pixel) { return (((pixel & 0x7C00) | ((pixel >> 5) & 0x1F)) << 10) | (pixel & 0x1F); }

uint32_t Spread565(uint32_t pixel)
{
    // Shifting by 6 keeps green's top five bits.
    return (((pixel >> 11) & 0x1F) << 20) | (((pixel >> 6) & 0x1F) << 10) | (pixel & 0x1F);
}

uint32_t Color555To888(uint32_t pixel)
{
    return Expand5((pixel >> 10) & 0x1F) << 16 | Expand5((pixel >> 5) & 0x1F) << 8 | Expand5(pixel & 0x1F);
}

uint32_t Color565To888(uint32_t pixel)
{
    return Expand5((pixel >> 11) & 0x1F) << 16 | Expand6((pixel >> 5) & 0x3F) << 8 | Expand5(pixel & 0x1F);
}

// 0xFF8040 keeps 31, 16 and 8 and becomes 0x7E08.
uint32_t Color888To555(uint32_t rgb) { return (rgb >> 9 & 0x7C00) | (rgb >> 6 & 0x3E0) | (rgb >> 3 & 0x1F); }

uint32_t Color888To565(uint32_t rgb) { return (rgb >> 8 & 0xF800) | (rgb >> 5 & 0x7E0) | (rgb >> 3 & 0x1F); }

uint32_t AlphaBlendColor(uint32_t first, uint32_t second, uint8_t alpha)
{
    // Equal colours and both ends of alpha return at once; alpha 128 between bytes 255 and 0 gives
    // 128.
    if (alpha == 255 || first == second) {
        return first;
    }
    if (alpha == 0) {
        return second;
    }
    uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        result |= (alpha * Channel(first, shift) + (255 - alpha) * Channel(second, shift)) / 255 << shift;
    }
    return result;
}

uint32_t ModulateColor(uint32_t first, uint32_t second)
{
    // A white side returns the other unchanged; otherwise 0x80 with 0x80 gives 64 per byte.
    if (second == 0xFFFFFFFF) {
        return first;
    }
    if (first == 0xFFFFFFFF) {
        return second;
    }
    uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        result |= Channel(first, shift) * Channel(second, shift) / 255 << shift;
    }
    return result;
}

uint32_t AddColorBytes(uint32_t first, uint32_t second)
{
    uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const uint32_t sum = Channel(first, shift) + Channel(second, shift);
        // Each sum is clamped on its own, so an overflow never carries into the next byte: 0xC0
        // plus 0x80 gives 0xFF.
        result |= (sum > 255 ? 255 : sum) << shift;
    }
    return result;
}
