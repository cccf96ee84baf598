/*
 * Covers a palette's in-memory side: its entry count and RGB bytes, and the bounds-checked
 * accessors that log and refuse. It also covers deep copies, byte-wise equality, FindNearestColor
 * and the shared GreyRamp palette. CopyDataSink captures the lines Palette logs, so the
 * out-of-range messages can be compared word for word.
 */
#include "Common/Grafik/image/Palette.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::CopyDataSink;

TEST(Palette, StartsWith256BlackEntriesOrAsAsked)
{
    const Palette standard;
    ASSERT_EQ(standard.Entries(), 256u);
    // 256 entries are 768 bytes, all of them zero.
    for (uint32_t i = 0; i < 768; ++i) {
        ASSERT_EQ(standard.Data()[i], 0) << i;
    }
    const Palette none(0);
    // A palette with no entries holds no storage at all.
    EXPECT_EQ(none.Data(), nullptr);
    EXPECT_EQ(none.Entries(), 0u);
    const Palette few(3);
    EXPECT_EQ(few.Entries(), 3u);
    EXPECT_NE(few.Data(), nullptr);
}

TEST(Palette, ColoursAreStoredRedGreenBlue)
{
    Palette palette(4);
    EXPECT_TRUE(palette.SetColor(3, 10, 20, 30));
    EXPECT_EQ(palette.Red(3), 10);
    EXPECT_EQ(palette.Green(3), 20);
    EXPECT_EQ(palette.Blue(3), 30);
    // Entry 3 starts at byte 3 x 3 = 9, with red at 9 and blue at 11.
    EXPECT_EQ(palette.Data()[9], 10);
    EXPECT_EQ(palette.Data()[11], 30);
}

TEST(Palette, IndicesBeyondTheEntriesAreLoggedAndChangeNothing)
{
    Palette palette;
    palette.SetColor(255, 1, 2, 3);
    const Palette before = palette;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(palette.SetColor(256, 9, 9, 9));
    EXPECT_EQ(palette.Red(300), 0);
    EXPECT_EQ(palette.Green(256), 0);
    // 0xFFFFFFFF is printed as -1 in the log line.
    EXPECT_EQ(palette.Blue(0xFFFFFFFF), 0);
    EXPECT_TRUE(palette == before);
    ASSERT_EQ(viewer.Received().size(), 4u);
    EXPECT_EQ(viewer.Received()[0].text, "Palette::SetColor Index out of bounds (256>256)\n\n");
    EXPECT_EQ(viewer.Received()[1].text, "Palette::Red Index out of bounds (300 > 256)\n");
    EXPECT_EQ(viewer.Received()[2].text, "Palette::Green Index out of bounds (256 > 256)\n");
    EXPECT_EQ(viewer.Received()[3].text, "Palette::Blue Index out of bounds (-1 > 256)\n");
}

TEST(Palette, CopiesAndComparisonsCoverCountAndBytes)
{
    Palette original(5);
    original.SetColor(4, 7, 8, 9);
    Palette copy(original);
    EXPECT_TRUE(copy == original);
    // The copy has its own storage, so changing it leaves the original as it was.
    EXPECT_NE(copy.Data(), original.Data());
    copy.SetColor(4, 7, 8, 10);
    EXPECT_FALSE(copy == original);

    Palette assigned;
    assigned = original;
    EXPECT_EQ(assigned.Entries(), 5u);
    EXPECT_TRUE(assigned == original);
    // Self-assignment keeps the count and the bytes.
    assigned = assigned;
    EXPECT_TRUE(assigned == original);

    EXPECT_FALSE(Palette(5) == Palette(6));
    // Two empty palettes compare equal.
    EXPECT_TRUE(Palette(0) == Palette(0));
    assigned = Palette(0);
    EXPECT_EQ(assigned.Data(), nullptr);
    EXPECT_EQ(assigned.Entries(), 0u);
}

TEST(Palette, CreateAndReleaseReplaceTheEntries)
{
    Palette palette(2);
    palette.SetColor(1, 5, 5, 5);
    // Create gives fresh black entries and drops the old colours.
    EXPECT_TRUE(palette.Create(3));
    EXPECT_EQ(palette.Entries(), 3u);
    EXPECT_EQ(palette.Red(1), 0);
    palette.Release();
    EXPECT_EQ(palette.Data(), nullptr);
    EXPECT_EQ(palette.Entries(), 0u);
}

TEST(Palette, FindNearestColor)
{
    Palette palette(3);
    palette.SetColor(1, 255, 0, 0);
    palette.SetColor(2, 255, 255, 255);
    const struct {
        uint32_t color;
        uint32_t index;
    } cases[] = {
        {0xFFFFFF, 2},                                  // exact
        {0xF00000, 1},                                  // distance 45 beats black's 720
        {0x808080, 0},                                  // every entry is 945 or more away (1152, 1149, 1143)
        {0x100000, 0}, {0xFF0000, 1}, {0xFF00FFFF, 2},  // the top byte is not part of the colour
    };
    for (const auto& c : cases) {
        // The 0x808080 case expects 0 even though white, at 1143, is the closest entry. No entry
        // is near enough, so index 0 is returned.
        EXPECT_EQ(palette.FindNearestColor(c.color), c.index) << std::hex << c.color;
    }
}

TEST(Palette, FindNearestColorPrefersTheLowerOfEqualEntries)
{
    Palette palette(4);
    palette.SetColor(0, 200, 200, 200);
    palette.SetColor(1, 10, 10, 10);
    palette.SetColor(2, 10, 10, 10);
    palette.SetColor(3, 12, 12, 12);
    // 0x0B0B0B is 1 off in every channel from entries 1, 2 and 3 alike, so the lowest of the
    // three, 1, wins.
    EXPECT_EQ(palette.FindNearestColor(0x0B0B0B), 1u);
    palette.SetColor(0, 12, 12, 12);
    // Entries 0 and 3 now both match exactly, and the lower index is returned.
    EXPECT_EQ(palette.FindNearestColor(0x0C0C0C), 0u);
    // With no entries the result is 0.
    EXPECT_EQ(Palette(0).FindNearestColor(0x123456), 0u);
}

TEST(Palette, GreyRampRunsFromBlackToWhite)
{
    const Palette& four = Palette::GreyRamp(4);
    ASSERT_EQ(four.Entries(), 4u);
    // For four entries, entry i is i x 255 / 3, giving 0, 85, 170 and 255.
    const uint8_t greys[] = {0, 85, 170, 255};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(four.Red(i), greys[i]);
        EXPECT_EQ(four.Green(i), greys[i]);
        EXPECT_EQ(four.Blue(i), greys[i]);
    }
    const Palette& full = Palette::GreyRamp(256);
    // After this call, four refers to the 256-entry ramp as well.
    EXPECT_EQ(&full, &four);  // one shared palette, renewed by every call
    for (uint32_t i = 0; i < 256; ++i) {
        // With 256 entries each step is 1, so entry i is i.
        ASSERT_EQ(full.Green(i), i);
    }
    EXPECT_EQ(Palette::GreyRamp(1).Entries(), 1u);
    // A one-entry ramp is just black.
    EXPECT_EQ(Palette::GreyRamp(1).Red(0), 0);
    EXPECT_EQ(Palette::GreyRamp(0).Entries(), 0u);
}

}  // namespace
