/*
 * Tests the banner, the nine-piece frame box and the menu list against a UiFixtureHost whose
 * renderer records each draw call as one text line. Banner tests check text and frame widths, the
 * slide-in, hold and slide-out timing, and exact draw output. FrameBox tests check which pieces
 * appear, at which positions and sizes. MenuList tests check selection moves with wrapping,
 * highlight fading, sounds and centred drawing. Each test builds its own host and reads back its
 * drawn lines and played sounds.
 */
#include "UiFixture.h"

#include "game/ui/Banner.h"
#include "game/ui/FrameBox.h"
#include "game/ui/MenuList.h"

#include <gtest/gtest.h>

namespace {

// Keeps the recorded lines that start with "Section ", in drawing order, so frame-piece checks
// ignore mode and text lines.
std::vector<std::string> Sections(const std::vector<std::string>& drawn)
{
    std::vector<std::string> sections;
    for (const std::string& line : drawn) {
        // rfind from position 0 can only match at index 0, so this is a prefix test and a line
        // with "Section " further in is dropped.
        if (line.rfind("Section ", 0) == 0) {
            sections.push_back(line);
        }
    }
    return sections;
}

TEST(Banner, SlidingBigBannerEntersHoldsAndLeaves)
{
    UiFixtureHost host;
    // "You failed!" is 11 characters: 88 pixels, 176 at scale 2.
    Banner banner(&host, "You failed!", 290, true, true, Banner::kCentred);
    EXPECT_EQ(176, banner.TextWidth());
    // The frame rounds the text width down to whole 64-pixel columns and adds two: 176 / 64 = 2,
    // so (2 + 2) x 64 = 256.
    EXPECT_EQ((176 / 64 + 2) * 64, banner.FrameWidth());
    // The centred x for a 256-wide frame on the 800-wide screen: (800 - 256) / 2 = 272.
    const int target = (800 - 256) / 2;
    // Before any update the sliding banner sits just past the right edge.
    EXPECT_EQ(800, banner.X());
    // Cumulative times 0.25 (entering), 0.5, 0.75 (holding), 1.5 (gone).
    banner.Update(0.25f);
    EXPECT_LT(banner.X(), 800);
    EXPECT_GT(banner.X(), target);
    EXPECT_FALSE(banner.IsFinished());
    banner.Update(0.25f);
    // At 0.5 s it has arrived at the centre exactly rather than near it.
    EXPECT_EQ(target, banner.X());
    banner.Update(0.25f);
    EXPECT_EQ(target, banner.X());
    // This step takes the total to 1.25 s, inside the slide-out, so it has left the centre but is
    // not yet finished.
    banner.Update(0.5f);
    EXPECT_LT(banner.X(), target);
    EXPECT_FALSE(banner.IsFinished());
    banner.Update(0.25f);
    // Gone means the whole 256-pixel frame is past the left edge, at x -256.
    EXPECT_EQ(-256, banner.X());
    EXPECT_TRUE(banner.IsFinished());
    // Once finished, further time leaves the position clamped at -256.
    banner.Update(1.0f);
    EXPECT_EQ(-256, banner.X());
}

TEST(Banner, SmallBannerThatDoesNotSlideStandsStillAndNeverFinishes)
{
    UiFixtureHost host;
    // The drawn corner at "600 560" shows 600 is the x and 560 the y.
    Banner banner(&host, "R to restart", 560, false, false, 600);
    EXPECT_EQ(600, banner.X());
    // Without sliding, even five seconds moves nothing and never finishes it.
    banner.Update(5.0f);
    EXPECT_EQ(600, banner.X());
    EXPECT_FALSE(banner.IsFinished());
    // 12 characters: 96 pixels, a frame of (96 / 32 + 2) x 32 = 160.
    EXPECT_EQ(160, banner.FrameWidth());
    banner.Draw(host.renderer);
    const auto& drawn = host.renderer.drawn;
    ASSERT_FALSE(drawn.empty());
    // The draw output opens with a mode line, then the frame's top-left piece at the banner's
    // position.
    EXPECT_EQ("Mode 3", drawn.front());
    EXPECT_EQ("Section GUI.TL 600 560 -1 -1", drawn[1]);
    // Text starts one 32-pixel column in (632) and one pixel below the frame's top (561).
    EXPECT_EQ("Text " + std::to_string(600 + 32) + " 561 R to restart FFFFFFFF", drawn.back());
}

TEST(Banner, StaticBannerDrawsFrameTextEndingBeforeTheEdgeAndDoubleIcon)
{
    UiFixtureHost host;
    // Worked layout: corners at 602 and 602 + 192 - 32 = 762, rows at 6 and 38, and top and bottom
    // edges 192 - 64 = 128 wide from 634; with two rows there are no side or middle pieces.
    Banner banner(&host, "1/3", "Unit.Player.R.1", 602, 6, 192);
    banner.Draw(host.renderer);
    const std::vector<std::string> expected = {
        "Mode 3",
        "Section GUI.TL 602 6 32 32",
        "Section GUI.TR 762 6 32 32",
        "Section GUI.BL 602 38 32 32",
        "Section GUI.BR 762 38 32 32",
        "Section GUI.T 634 6 128 32",
        "Section GUI.B 634 38 128 32",
        "Mode 6",
        // Text width 2 x 24 = 48: ends 10 pixels before 794.
        "TextScaled " + std::to_string(602 + 192 - 48 - 10) + " 8 1/3",
        "Section Unit.Player.R.1 602 6 32 32",
    };
    // The icon is drawn last, over the frame's top-left corner at 32 x 32.
    EXPECT_EQ(expected, host.renderer.drawn);
}

TEST(Banner, MissingFontMeasuresZeroAndDrawsNoText)
{
    UiFixtureHost host;
    host.hasFont = false;
    Banner banner(&host, "Mastered!", 290, true, true, Banner::kCentred);
    // With no font the text measures 0, so the frame is (0 / 64 + 2) x 64 = 128.
    EXPECT_EQ(0, banner.TextWidth());
    EXPECT_EQ(128, banner.FrameWidth());
    banner.Draw(host.renderer);
    // Matching "Text" also catches "TextScaled", so neither kind of text call may appear.
    for (const std::string& line : host.renderer.drawn) {
        EXPECT_EQ(std::string::npos, line.find("Text")) << line;
    }
}

TEST(FrameBox, PiecesByColumnsAndRows)
{
    struct Case {
        int columns;
        int rows;
        std::vector<std::string> pieces;
    };
    // One column and row gives only the four corners, all at the origin; a third row adds left and
    // right edges at y 32, and a third column adds top, bottom and middle.
    const std::vector<Case> cases = {
        {1, 1, {"GUI.TL 0 0", "GUI.TR 0 0", "GUI.BL 0 0", "GUI.BR 0 0"}},
        {2, 3, {"GUI.TL 0 0", "GUI.TR 32 0", "GUI.BL 0 64", "GUI.BR 32 64", "GUI.L 0 32", "GUI.R 32 32"}},
        {3,
         3,
         {"GUI.TL 0 0", "GUI.TR 64 0", "GUI.BL 0 64", "GUI.BR 64 64", "GUI.T 32 0", "GUI.B 32 64", "GUI.L 0 32",
          "GUI.R 64 32", "GUI.M 32 32"}},
    };
    for (const Case& c : cases) {
        UiFixtureHost host;
        FrameBox::Draw(host, host.renderer, 0, 0, c.columns, c.rows);
        std::vector<std::string> pieces;
        for (const std::string& line : Sections(host.renderer.drawn)) {
            // "Section NAME X Y W H" -> "NAME X Y"
            const std::string rest = line.substr(8);
            // Finds the third space: in "GUI.TL 0 0 32 32" the spaces sit at 6, 8 and 10, so the
            // substring keeps "GUI.TL 0 0".
            const size_t third = rest.find(' ', rest.find(' ', rest.find(' ') + 1) + 1);
            pieces.push_back(rest.substr(0, third));
        }
        EXPECT_EQ(c.pieces, pieces) << c.columns << "x" << c.rows;
    }
}

TEST(FrameBox, MiddlePieceSizes)
{
    UiFixtureHost host;
    FrameBox::Draw(host, host.renderer, 200, 400, 12, 5);
    // The middle piece starts one 32-pixel cell in and covers (12 - 2) x 32 = 320 by (5 - 2) x 32
    // = 96.
    EXPECT_EQ("Section GUI.M 232 432 320 96", Sections(host.renderer.drawn).back());
    host.renderer.drawn.clear();
    FrameBox::DrawSmall(host, host.renderer, 10, 20, 4, 3);
    // The small frame uses 16-pixel cells: offset 16, middle (4 - 2) x 16 = 32 by (3 - 2) x 16 =
    // 16.
    EXPECT_EQ("Section GUI.M 26 36 32 16", Sections(host.renderer.drawn).back());
}

TEST(MenuList, FirstUpdateSelectsFirstLineAndUpWrapsToLast)
{
    UiFixtureHost host;
    MenuList menu(&host);
    menu.Add("Play Game");
    menu.Add("Options");
    menu.Add("Quit");
    menu.Update(0.05f);
    EXPECT_EQ(0, menu.Selected());
    EXPECT_FLOAT_EQ(0.5f, menu.Entries()[0].highlight);
    // Key 200 from the first line wraps to the last, playing one "Play Menu".
    host.input.PressKey(200);
    menu.Update(0.05f);
    EXPECT_EQ(2, menu.Selected());
    EXPECT_EQ(std::vector<std::string>{"Play Menu"}, host.sound.Played());
    // Key 208 from the last line wraps back to the first.
    host.input.PressKey(208);
    menu.Update(0.05f);
    EXPECT_EQ(0, menu.Selected());
    // The bound up and down actions work as the arrow keys do; both in one frame.
    host.bindings[2] = 300;
    host.bindings[3] = 301;
    host.input.Press(300);
    host.input.Press(301);
    menu.Update(0.05f);
    // Up and down in the same frame cancel out, but each still plays its sound: 1 + 1 + 2 = 4.
    EXPECT_EQ(0, menu.Selected());
    EXPECT_EQ(4u, host.sound.Played().size());
}

TEST(MenuList, HighlightsFadeInAndOutInATenthOfASecond)
{
    UiFixtureHost host;
    MenuList menu(&host);
    menu.Add("a");
    menu.Add("b");
    // 0.2 s is more than the fade time, so the highlight clamps at 1.
    menu.Update(0.2f);
    EXPECT_FLOAT_EQ(1.0f, menu.Entries()[0].highlight);
    host.input.PressKey(208);
    menu.Update(0.05f);
    // The selection moves after the highlights of the frame are faded.
    EXPECT_EQ(1, menu.Selected());
    EXPECT_FLOAT_EQ(1.0f, menu.Entries()[0].highlight);
    menu.Update(0.05f);
    // One 0.05 s step fades the old line from 1 to 0.5 and raises the new one from 0 to 0.5.
    EXPECT_FLOAT_EQ(0.5f, menu.Entries()[0].highlight);
    EXPECT_FLOAT_EQ(0.5f, menu.Entries()[1].highlight);
    menu.Update(1.0f);
    // A long step clamps both ends, at 0 and 1.
    EXPECT_FLOAT_EQ(0.0f, menu.Entries()[0].highlight);
    EXPECT_FLOAT_EQ(1.0f, menu.Entries()[1].highlight);
}

TEST(MenuList, DrawsCentredLinesInGreys)
{
    UiFixtureHost host;
    MenuList menu(&host);
    // The box is x, y, width, height; 400 / 32 gives 12 columns and 160 / 32 gives 5 rows, the
    // same frame as the FrameBox test.
    menu.SetBox({200, 400, 400, 160});
    menu.Add("Play Game");
    menu.Add("Options");
    menu.Add("Quit");
    menu.Update(0.1f);
    menu.Draw(host.renderer);
    std::vector<std::string> texts;
    for (const std::string& line : host.renderer.drawn) {
        if (line.rfind("Text ", 0) == 0) {
            texts.push_back(line);
        }
    }
    // Block of 3 x 16 + 2 x 10 = 68 pixels centred in 160: from y 446.
    const std::vector<std::string> expected = {
        "Text 364 446 Play Game FFFFFFFF",
        "Text 372 472 Options FF000000",
        "Text 384 498 Quit FF000000",
    };
    EXPECT_EQ(expected, texts);
    EXPECT_EQ("Section GUI.M 232 432 320 96", Sections(host.renderer.drawn).back());
}

TEST(MenuList, EmptyListDrawsOnlyItsFrameAndIgnoresKeys)
{
    UiFixtureHost host;
    MenuList menu(&host);
    host.input.PressKey(200);
    menu.Update(0.1f);
    // With no entries, the selection stays -1, keys play no sound, and only the frame is drawn.
    EXPECT_EQ(-1, menu.Selected());
    EXPECT_TRUE(host.sound.Played().empty());
    menu.Draw(host.renderer);
    for (const std::string& line : host.renderer.drawn) {
        EXPECT_EQ(std::string::npos, line.find("Text")) << line;
    }
}

}  // namespace
