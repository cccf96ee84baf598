// Borders from skin sections or as 3D lines, tiled and stretched sections.
#include "DisplayerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

// Formats a box line the way the recording renderer writes it, with the colour in unpadded
// lowercase hex.
std::string Box(int x, int y, int w, int h, uint32_t colour)
{
    char line[96];
    std::snprintf(line, sizeof line, "RenderBox %d %d %d %d %x", x, y, w, h, colour);
    return line;
}

// Formats a texture-section line: sw x sh is the section's own size and w, h the drawn size, left
// at -1 where the piece is drawn at section size.
std::string Piece(int x, int y, int sw, int sh, int w = -1, int h = -1, uint32_t colour = 0xFFFFFFFFu)
{
    char line[96];
    std::snprintf(line, sizeof line, "RenderTextureSection %d %d %dx%d %x %d %d", x, y, sw, sh, colour, w, h);
    return line;
}

class EdgesTest : public DisplayerTest {
protected:
    // Raised pieces: corners 4 x 4, sides 2 thick and 10 long; sunken ones
    // 3 x 3 corners and 1-thick sides.
    void Skin(GUIComponent& c)
    {
        // Slots run top-left, top, top-right, left, right, bottom-left, bottom, bottom-right, as
        // the draw order in the tests shows; sunken pieces take slots 8 to 15 in the same order.
        const int raised[8][2] = {{4, 4}, {10, 2}, {4, 4}, {2, 10}, {2, 10}, {4, 4}, {10, 2}, {4, 4}};
        for (int i = 0; i < 8; ++i) {
            const TextureSection s = SectionOf(raised[i][0], raised[i][1]);
            c.SetSection(i, &s);
            // Sunken top and bottom come out 8 x 1, left and right 1 x 8, and the corners 3 x 3.
            const int sunken = (i == 1 || i == 6) ? 1 : 3;
            const TextureSection t =
                SectionOf(i == 1 || i == 6 ? 8 : (i == 3 || i == 4 ? 1 : 3), i == 3 || i == 4 ? 8 : sunken);
            c.SetSection(8 + i, &t);
        }
    }
    // Clears the recording, draws c's edges over the given rectangle and keeps only the box and
    // texture lines.
    Strings Edges(GUIComponent& c, int edge, int x, int y, int w, int h)
    {
        renderer.Forget();
        Rect rect;
        rect.Set(x, y, w, h);
        displayer.DisplayEdges(&c, edge, &rect, true);
        return renderer.Lines({"RenderBox", "RenderTextureSection"});
    }
};

// On a 10 x 8 rectangle each colour is two lines one unit shorter than the side; raised (0x4) puts
// light and highlight top-left and shadow and dark bottom-right, while sunken (0x1) swaps them.
TEST_F(EdgesTest, UnskinnedBordersAreEightBoxesInTheDefaultColours)
{
    GUIComponent c(0, 0, 10, 8, 0);
    const uint32_t light = displayer.DefaultColor(22), highlight = displayer.DefaultColor(20);
    const uint32_t shadow = displayer.DefaultColor(16), dark = displayer.DefaultColor(21);
    const auto boxes = [](uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
        return Strings{Box(0, 0, 9, 1, c0), Box(0, 0, 1, 7, c0), Box(1, 1, 8, 1, c1), Box(1, 1, 1, 6, c1),
                       Box(8, 2, 1, 6, c2), Box(2, 6, 8, 1, c2), Box(9, 1, 1, 7, c3), Box(1, 7, 9, 1, c3)};
    };
    EXPECT_EQ(Edges(c, 0x4, 0, 0, 10, 8), boxes(light, highlight, shadow, dark));
    EXPECT_EQ(Edges(c, 0x1, 0, 0, 10, 8), boxes(dark, shadow, light, highlight));
    // The raised border wins over the thin one.
    EXPECT_EQ(Edges(c, 0x6, 0, 0, 10, 8), boxes(light, highlight, shadow, dark));
}

TEST_F(EdgesTest, ThinBorderIsFourLinesInTheComponentsColour21)
{
    GUIComponent c(0, 0, 10, 8, 0);
    c.SetColor(21, 0xFF00FF00u, false);
    // The right line sits at 5 + 10 - 1 = 14 and the bottom at 5 + 8 - 1 = 12, with the sides 8 -
    // 2 = 6 tall between them.
    EXPECT_EQ(Edges(c, 0x2, 5, 5, 10, 8), (Strings{Box(5, 5, 10, 1, 0xFF00FF00u), Box(5, 6, 1, 6, 0xFF00FF00u),
                                                   Box(14, 6, 1, 6, 0xFF00FF00u), Box(5, 12, 10, 1, 0xFF00FF00u)}));
}

TEST_F(EdgesTest, SkinnedRaisedEdgeIsStretchedBetweenItsCorners)
{
    GUIComponent c(0, 0, 40, 30, 0);
    Skin(c);
    // On 40 x 30 at (10, 20) the top is stretched from 14 over 40 - 2 x 4 = 32, the right corner
    // sits at 10 + 40 - 4 = 46, and the sides run from y 24 over 30 - 2 x 2 = 26.
    EXPECT_EQ(Edges(c, 0x4, 10, 20, 40, 30),
              (Strings{Piece(10, 20, 4, 4), Piece(14, 20, 10, 2, 32, -1), Piece(46, 20, 4, 4),
                       Piece(10, 24, 2, 10, -1, 26), Piece(48, 24, 2, 10, -1, 26), Piece(10, 46, 4, 4),
                       Piece(14, 48, 10, 2, 32, -1), Piece(46, 46, 4, 4)}));
}

TEST_F(EdgesTest, SkinnedRaisedEdgeWithBit0x20TilesItsSides)
{
    GUIComponent c(0, 0, 40, 30, 0);
    Skin(c);
    // drawn[0] is the top-left corner and drawn[5] the top-right, so the top pieces are 1 to 4 and
    // the left side is 6 to 8.
    const Strings drawn = Edges(c, 0x24, 10, 20, 40, 30);
    // Top: 32 pixels of a 10-wide side are three whole copies and one cut to 2.
    EXPECT_EQ(Strings(drawn.begin() + 1, drawn.begin() + 5),
              (Strings{Piece(14, 20, 10, 2), Piece(24, 20, 10, 2), Piece(34, 20, 10, 2), Piece(44, 20, 2, 2)}));
    // Left: 26 pixels of a 10-long side.
    EXPECT_EQ(Strings(drawn.begin() + 6, drawn.begin() + 9),
              (Strings{Piece(10, 24, 2, 10), Piece(10, 34, 2, 10), Piece(10, 44, 2, 6)}));
}

TEST_F(EdgesTest, SkinnedSunkenEdgeIsAlwaysStretched)
{
    GUIComponent c(0, 0, 40, 30, 0);
    Skin(c);
    // Bit 0x20 does not tile a sunken edge: it stretches 40 - 2 x 3 = 34 wide and 30 - 2 x 1 = 28
    // tall, with the bottom side at 30 - 1 = 29.
    EXPECT_EQ(
        Edges(c, 0x21, 0, 0, 40, 30),
        (Strings{Piece(0, 0, 3, 3), Piece(3, 0, 8, 1, 34, -1), Piece(37, 0, 3, 3), Piece(0, 3, 1, 8, -1, 28),
                 Piece(39, 3, 1, 8, -1, 28), Piece(0, 27, 3, 3), Piece(3, 29, 8, 1, 34, -1), Piece(37, 27, 3, 3)}));
}

TEST_F(EdgesTest, TileRectCoversWithWholeTilesAndRemainders)
{
    Rect rect;
    rect.Set(0, 0, 10, 7);
    // Row by row, 10 = 4 + 4 + 2 across and 7 = 3 + 3 + 1 down, with the remainders drawn as cut
    // sections.
    displayer.TileRect(100, 200, &rect, SectionOf(4, 3), 0xFF123456u);
    const uint32_t k = 0xFF123456u;
    EXPECT_EQ(renderer.Lines(), (Strings{Piece(100, 200, 4, 3, -1, -1, k), Piece(104, 200, 4, 3, -1, -1, k),
                                         Piece(108, 200, 2, 3, -1, -1, k), Piece(100, 203, 4, 3, -1, -1, k),
                                         Piece(104, 203, 4, 3, -1, -1, k), Piece(108, 203, 2, 3, -1, -1, k),
                                         Piece(100, 206, 4, 1, -1, -1, k), Piece(104, 206, 4, 1, -1, -1, k),
                                         Piece(108, 206, 2, 1, -1, -1, k)}));
}

TEST_F(EdgesTest, TilingWithAnEmptySectionOrNoLengthDrawsNothing)
{
    Rect rect;
    rect.Set(0, 0, 10, 7);
    const TextureSection empty = SectionOf(0, 3);
    // A section with width or height 0, or a length of 0, records no line.
    displayer.TileRect(0, 0, &rect, empty, 0);
    displayer.TileRect(0, 0, &rect, SectionOf(4, 0), 0);
    displayer.TileHorizontal(0, 0, 10, &empty, 0);
    displayer.TileVertical(0, 0, 10, &empty, 0);
    const TextureSection four = SectionOf(4, 4);
    displayer.TileHorizontal(0, 0, 0, &four, 0);
    EXPECT_TRUE(renderer.lines.empty());
}

TEST_F(EdgesTest, TilingATurnedSectionCutsItsOtherSide)
{
    // Turned by 90 degrees a 3 x 4 section is drawn 4 wide and 3 high.
    const TextureSection turned = SectionOf(3, 4, 1);
    // Steps of 4 across 10 put pieces at 0, 4 and 8, the last cut in its section height to 2;
    // vertical steps of 3 put them at 0, 3, 6 and 9, the last cut in width to 1.
    displayer.TileHorizontal(0, 0, 10, &turned, 0);
    EXPECT_EQ(renderer.Lines(),
              (Strings{Piece(0, 0, 3, 4, -1, -1, 0), Piece(4, 0, 3, 4, -1, -1, 0), Piece(8, 0, 3, 2, -1, -1, 0)}));
    renderer.Forget();
    displayer.TileVertical(0, 0, 10, &turned, 0);
    EXPECT_EQ(renderer.Lines(), (Strings{Piece(0, 0, 3, 4, -1, -1, 0), Piece(0, 3, 3, 4, -1, -1, 0),
                                         Piece(0, 6, 3, 4, -1, -1, 0), Piece(0, 9, 1, 4, -1, -1, 0)}));
}

TEST_F(EdgesTest, FrameIsFourBoxesInColour1UnlessBit0x100)
{
    GUIComponent c(0, 0, 10, 8, 0);
    c.SetColor(1, 0xFFABCDEFu, false);
    Rect rect;
    rect.Set(2, 3, 10, 8);
    // With offset (10, 20) the rectangle at (2, 3) lands at (12, 23), so the right line is at 12 +
    // 10 - 1 = 21 and the bottom at 23 + 8 - 1 = 30.
    displayer.DisplayFrame(&c, 10, 20, &rect);
    EXPECT_EQ(renderer.Lines(), (Strings{Box(12, 23, 1, 8, 0xFFABCDEFu), Box(12, 23, 10, 1, 0xFFABCDEFu),
                                         Box(21, 23, 1, 8, 0xFFABCDEFu), Box(12, 30, 10, 1, 0xFFABCDEFu)}));
    renderer.Forget();
    // Setting edge bit 0x100 suppresses the frame.
    c.ModifyEdge(0x100, 0);
    displayer.DisplayFrame(&c, 10, 20, &rect);
    EXPECT_TRUE(renderer.lines.empty());
}

}  // namespace
}  // namespace guitest
