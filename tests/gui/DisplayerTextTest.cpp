// Text: alignment, several lines, word wrap and the shadow, on a font whose
// characters are 8 pixels wide and whose lines are 10 high.
#include "DisplayerFixture.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

class TextTest : public DisplayerTest {
protected:
    // Returns the lines WrapText produces for a rectangle of the given width and 100 high.
    Strings Wrap(const std::string& text, int width)
    {
        Rect rect;
        rect.Set(0, 0, width, 100);
        Strings lines;
        displayer.WrapText(&renderer.font, text, rect, lines, false);
        return lines;
    }
    // Draws text at (5, 7) in a rectangle of the given size with colour 0xFF112233 and returns
    // only the print lines.
    Strings Print(const std::string& text, int flags, int width = 100, int height = 100)
    {
        renderer.Forget();
        Rect rect;
        rect.Set(0, 0, width, height);
        displayer.DisplayText(&renderer.font, 5, 7, text, flags, 0xFF112233u, &rect);
        return renderer.Lines({"PrintText", "PrintTextScaled"});
    }
};

struct AlignCase {
    int flags;
    const char* drawn;
};

// 0x3 centres across, (100 - 16) / 2 + 5 = 47; 0x2 right-aligns, 100 - 16 + 5 = 89; 0xC centres
// down, (100 - 10) / 2 + 7 = 52; 0x8 bottom-aligns, 90 + 7 = 97; 0x1 and 0x4 alone change nothing.
TEST_F(TextTest, OneLineIsPlacedByTheAlignmentFlags)
{
    // "ab" is 16 x 10 in a 100 x 100 rectangle drawn at (5, 7).
    const AlignCase cases[] = {
        {0x0, "PrintText 5 7 ab ff112233"},  {0x1, "PrintText 5 7 ab ff112233"},   {0x3, "PrintText 47 7 ab ff112233"},
        {0x2, "PrintText 89 7 ab ff112233"}, {0xC, "PrintText 5 52 ab ff112233"},  {0x8, "PrintText 5 97 ab ff112233"},
        {0x4, "PrintText 5 7 ab ff112233"},  {0xF, "PrintText 47 52 ab ff112233"},
    };
    for (const AlignCase& c : cases) {
        EXPECT_EQ(Print("ab", c.flags), Strings{c.drawn}) << c.flags;
    }
}

TEST_F(TextTest, ShadowIsABlackCopyOneUnitRightAndDownDrawnFirst)
{
    // 0x40 adds the shadow to text centred at (47, 52).
    EXPECT_EQ(Print("ab", 0x4F), (Strings{"PrintText 48 53 ab ff000000", "PrintText 47 52 ab ff112233"}));
}

// cdef is 32 wide, so centred it starts at (100 - 32) / 2 + 5 = 39 and right-aligned at 100 - 32 +
// 5 = 73.
TEST_F(TextTest, SeveralLinesAreTwentyUnitsApartForPlacementAndALineHeightApartWhenDrawn)
{
    // The escaped backslash-n breaks lines just as a real newline does; the drawn lines sit 10
    // apart, at 7 and 17.
    EXPECT_EQ(Print("ab\\ncdef", 0x10), (Strings{"PrintText 5 7 ab ff112233", "PrintText 5 17 cdef ff112233"}));
    // Centred: (100 - 2 x 20) / 2 down, each line centred by its own width.
    EXPECT_EQ(Print("ab\\ncdef", 0x1F), (Strings{"PrintText 47 37 ab ff112233", "PrintText 39 47 cdef ff112233"}));
    // Bottom and right: 100 - 2 x 20 from the top, right-aligned.
    EXPECT_EQ(Print("ab\ncdef", 0x1A), (Strings{"PrintText 89 67 ab ff112233", "PrintText 73 77 cdef ff112233"}));
}

TEST_F(TextTest, WrappedLinesBreakAtTheLastBlankWithinTheWidth)
{
    // With 0x30, ab cd is 40 wide in 32, so it breaks at the blank and the blank is dropped.
    EXPECT_EQ(Print("ab cd", 0x30, 32), (Strings{"PrintText 5 7 ab ff112233", "PrintText 5 17 cd ff112233"}));
}

struct WrapCase {
    const char* text;
    int width;
    Strings lines;
};

TEST_F(TextTest, WrapTextTable)
{
    // A trailing newline adds no empty line, empty text gives one empty line, and tab and 0x01 are
    // dropped; 16 pixels hold two 8-wide characters.
    const WrapCase cases[] = {
        {"ab\\ncd", 100, {"ab", "cd"}},
        {"x\n", 100, {"x"}},
        {"", 100, {""}},
        {"a\tb\x01", 100, {"ab"}},
        {"ab cd", 32, {"ab", "cd"}},
        // No blank: the character at the break starts the next line.
        {"abcdef", 16, {"ab", "cd", "ef"}},
        // Narrower than a glyph: one character a line, and the scan ends.
        {"abc", 0, {"a", "b", "c"}},
        // Latin-1 letters are not control characters.
        {"\xE4\xF6\xFC", 100, {"\xE4\xF6\xFC"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
    }
}

TEST_F(TextTest, SplitLinesBreaksOnlyAtLineEndsAndMeasures)
{
    Rect rect;
    rect.Set(3, 4, 8, 8);
    Strings lines;
    // With measuring on, the rectangle becomes the widest line, 6 x 8 = 48, by two lines of 10;
    // the 8-wide rectangle causes no wrapping.
    displayer.SplitLines(&renderer.font, "abcdef\\nxy", rect, lines, true);
    EXPECT_EQ(lines, (Strings{"abcdef", "xy"}));
    EXPECT_EQ(rect.Width(), 48);
    EXPECT_EQ(rect.Height(), 20);
}

TEST_F(TextTest, NullFontDrawsAndBreaksNothing)
{
    Rect rect;
    rect.Set(3, 4, 8, 8);
    Strings lines{"left"};
    // A null font still clears the output list, nothing is drawn, and AlignText returns the
    // rectangle's top-left corner.
    displayer.WrapText(nullptr, "abc", rect, lines, false);
    EXPECT_TRUE(lines.empty());
    displayer.DisplayText(nullptr, 0, 0, "abc", 0, 0, &rect);
    displayer.DisplayTextScaled(nullptr, 0, 0, "abc", 0, 0, &rect, 2.0f);
    EXPECT_TRUE(renderer.lines.empty());
    const POINT at = displayer.AlignText(nullptr, "abc", 0xF, rect);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 4);
}

TEST_F(TextTest, ScaledTextMultipliesTheOffsets)
{
    Rect rect;
    rect.Set(0, 0, 100, 100);
    // Offsets are found unscaled and then doubled: (100 - 16) / 2 = 42 becomes 84 + 5 = 89, (100 -
    // 40) / 2 = 30 becomes 60 + 7 = 67, and the second line sits 2 x 10 lower, at 87.
    displayer.DisplayTextScaled(&renderer.font, 5, 7, "ab\\ncd", 0x1F, 0xFF112233u, &rect, 2.0f);
    EXPECT_EQ(renderer.Lines({"PrintTextScaled"}),
              (Strings{"PrintTextScaled 89 67 ab 2 2 ff112233", "PrintTextScaled 89 87 cd 2 2 ff112233"}));
}

TEST_F(TextTest, WithAGuiSizeTextIsPrintedScaled)
{
    // A GUI size of half the screen doubles the position (5, 7) to (10, 14) and prints scaled by
    // 2.
    displayer.SetSizes(POINT{800, 600}, POINT{400, 300});
    EXPECT_EQ(Print("ab", 0), (Strings{"PrintTextScaled 10 14 ab 2 2 ff112233"}));
}

}  // namespace
}  // namespace guitest
