/*
 * Checks free colour helpers on packed 32-bit values whose channels sit in bytes 2, 1 and 0:
 * splitting, percent scaling and blending, spreading 15- and 16-bit pixels into ten-bit fields,
 * widening them to 24 bits, and alpha blending and modulation.
 */
#include "Common/Grafik/image/ColorHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorHelpers, SplitRGB)
{
    int red = -1, green = -1, blue = -1;
    // The top byte is ignored. Only bits 16 to 23, 8 to 15 and 0 to 7 come back.
    SplitRGB(0xAB123456, red, green, blue);
    EXPECT_EQ(red, 0x12);
    EXPECT_EQ(green, 0x34);
    EXPECT_EQ(blue, 0x56);
}

TEST(ColorHelpers, PercentScaleAndBlend)
{
    // The top byte is kept, while 0x10, 0x20 and 0x30 at 50 percent become 0x08, 0x10 and 0x18.
    EXPECT_EQ(ScaleColorPercent(0x80102030, 50), 0x80081018u);
    EXPECT_EQ(ScaleColorPercent(0x80102030, 0), 0x80000000u);
    EXPECT_EQ(ScaleColorPercent(0x00C01020, 200), 0x00FF2040u);  // clamped at 255
    // Even a huge percentage just clamps each channel at 0xFF.
    EXPECT_EQ(ScaleColorPercent(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(BlendColorPercent(0xFF000000, 0x00FFFFFF, 0), 0xFF000000u);
    EXPECT_EQ(BlendColorPercent(0xFF000000, 0x00FFFFFF, 100), 0x00FFFFFFu);
    // The blend covers the top byte too: halfway from FF to 00 is 0x7F, rounded down.
    EXPECT_EQ(BlendColorPercent(0xFF000000, 0x00FFFFFF, 50), 0x7F7F7F7Fu);
    EXPECT_EQ(BlendColorPercent(0x10203040, 0x50607080, 25), 0x20304050u);
}

TEST(ColorHelpers, SpreadChannelsApart)
{
    // Red 31, green 16, blue 1.
    EXPECT_EQ(Spread555(0x7E01), (31u << 20) | (16u << 10) | 1u);
    EXPECT_EQ(Spread555(0x8000), 0u);  // bit 15 is not a channel
    // Red 31, green 33 (its top five bits 16), blue 1.
    EXPECT_EQ(Spread565(0xFC21), (31u << 20) | (16u << 10) | 1u);
}

TEST(ColorHelpers, SixteenBitPixelsTo888)
{
    const struct {
        uint32_t pixel;
        uint32_t from555;
        uint32_t from565;
    } cases[] = {
        {0x0000, 0x000000, 0x000000}, {0x7FFF, 0xFFFFFF, 0x7BFFFF},
        {0xFFFF, 0xFFFFFF, 0xFFFFFF}, {0x0421, 0x080808, 0x008508},  // 1 x 255 / 31 = 8; 565: green 33 x 255 / 63 = 133
        {0x0820, 0x100800, 0x080400},
    };
    // Each channel widens as value x 255 / channel maximum. For example, 0x7FFF read as 565 has
    // red 15, giving 15 x 255 / 31 = 123 = 0x7B.
    for (const auto& c : cases) {
        EXPECT_EQ(Color555To888(c.pixel), c.from555) << std::hex << c.pixel;
        EXPECT_EQ(Color565To888(c.pixel), c.from565) << std::hex << c.pixel;
    }
}

TEST(ColorHelpers, AlphaBlendAndModulate)
{
    // At 128 the first colour's blue 0xFF becomes 0x80 and the second colour's green becomes 0x7F.
    // At 255 the result is the first colour, and at 0 it is the second.
    EXPECT_EQ(AlphaBlendColor(0xFF0000FF, 0xFF00FF00, 128), 0xFF007F80u);
    EXPECT_EQ(AlphaBlendColor(0x12345678, 0x9ABCDEF0, 255), 0x12345678u);
    EXPECT_EQ(AlphaBlendColor(0x12345678, 0x9ABCDEF0, 0), 0x9ABCDEF0u);
    EXPECT_EQ(AlphaBlendColor(0x12345678, 0x12345678, 7), 0x12345678u);
    EXPECT_EQ(ModulateColor(0x80FFFFFF, 0xFFFF0000), 0x80FF0000u);
    EXPECT_EQ(ModulateColor(0x12345678, 0xFFFFFFFF), 0x12345678u);
    EXPECT_EQ(ModulateColor(0xFFFFFFFF, 0x12345678), 0x12345678u);
    // Modulation multiplies each byte, top byte included, and divides by 255: 0x80 x 0x80 / 255 =
    // 64 = 0x40.
    EXPECT_EQ(ModulateColor(0x80808080, 0x80808080), 0x40404040u);
}

}  // namespace
