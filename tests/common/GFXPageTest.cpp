/*
 * Checks the GFXPage software rasteriser: row padding, clip rectangles, the byte layout of each
 * depth, lines, boxes, ellipses, 15- and 16-bit colour arithmetic, colour packing, and how the
 * page gives back its Windows GDI handles. Most tests draw into a TestPage, which gives the page
 * its own zeroed buffer after Init. They then compare either the raw bytes or the set of non-zero
 * pixels that Drawn reports. Pages without memory are used only where a test needs just Init's
 * bookkeeping or the handle setters. Passing true as the last drawing argument works in page
 * coordinates, while false adds the view offset.
 */
#include "Common/Grafik/pages/GFXPage.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Osk::Graphic::GFXPage;
using Point = std::pair<int, int>;

// A page over memory of its own, as the page kinds give one theirs.
class TestPage : public GFXPage {
public:
    // Init runs first because the buffer size depends on the LineOffset it computes, and the
    // buffer is zero-filled so Drawn starts empty. Init gets no memory, so data_ is pointed at the
    // vector afterwards. The vector must not be resized later, or data_ is left dangling.
    TestPage(int32_t width, int32_t height, uint8_t depth)
    {
        Init(nullptr, width, height, depth);
        pixels.assign(size_t(LineOffset()) * size_t(height), 0);
        data_ = pixels.data();
    }

    // Stores the handles straight into the page's members, bypassing the setters, so Release is
    // expected to delete them as the page's own; nothing here deletes a handle the page held
    // before.
    void Hold(HDC dc, HBITMAP bitmap, HGDIOBJ previous, HPALETTE palette)
    {
        dc_ = dc;
        bitmap_ = bitmap;
        previousObject_ = previous;
        palette_ = palette;
    }

    // Every pixel that is not 0, in page coordinates.
    std::set<Point> Drawn() const
    {
        std::set<Point> drawn;
        // Walks the page in page coordinates through GetPixelAt, so a view offset does not shift
        // the reported points.
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (GetPixelAt(x, y) != 0) {
                    drawn.insert({x, y});
                }
            }
        }
        return drawn;
    }

    // GetPixel reads in view coordinates, so the view offset is taken off first; with offset (10,
    // 20), GetPixelAt(10, 20) reads GetPixel(0, 0), which is page pixel (10, 20).
    uint32_t GetPixelAt(int x, int y) const { return GetPixel(x - ViewOffsetX(), y - ViewOffsetY()); }

    // Backing store of LineOffset() * height bytes, row after row; tests read it directly to check
    // byte layouts.
    std::vector<uint8_t> pixels;
};

TEST(GFXPage, InitPadsRowsToWholeWords)
{
    struct Case {
        int32_t width;
        uint8_t depth;
        int32_t lineOffset;
    };
    // Rows round up to a multiple of 4 bytes: 3 pixels at 8 bits need 3 bytes and get 4; 3 at 24
    // bits need 9 and get 12; 9 at 1 bit fit one word, while 33 bits need two; 9 at 4 bits are 36
    // bits, so 8 bytes; depth 15 takes 2 bytes a pixel like 16, so 3 pixels are 6 bytes padded to
    // 8.
    const Case cases[] = {{3, 8, 4}, {3, 24, 12}, {9, 1, 4},  {33, 1, 8},
                          {9, 4, 8}, {3, 15, 8},  {3, 16, 8}, {3, 32, 12}};
    for (const Case& c : cases) {
        GFXPage page;
        EXPECT_TRUE(page.Init(nullptr, c.width, 2, c.depth));
        EXPECT_EQ(page.LineOffset(), c.lineOffset) << c.width << " x " << int(c.depth);
        // Init also resets the clip rectangle to the whole page, with right and bottom inclusive,
        // so width 3 gives ClipRight 2 and height 2 gives ClipBottom 1.
        EXPECT_EQ(page.ClipRight(), c.width - 1);
        EXPECT_EQ(page.ClipBottom(), 1);
    }
    GFXPage page;
    page.SetLineOffset(44);
    page.Init(nullptr, 5, 5, 2);  // a depth without a row size keeps the line offset
    EXPECT_EQ(page.LineOffset(), 44);
}

TEST(GFXPage, ClipRectIsSortedAndKeptOnThePage)
{
    struct Case {
        int32_t in[4];
        int32_t out[4];
    };
    // Corners come in any order and are clamped to 0..639 and 0..479. For example {700, 10, 5,
    // 500} sorts to left 5, right 700 and is cut to right 639, bottom 479, while a rectangle of
    // all -1 yields the whole page. A single-pixel rectangle stays as given.
    const Case cases[] = {
        {{-1, -1, -1, -1}, {0, 0, 639, 479}},
        {{700, 10, 5, 500}, {5, 10, 639, 479}},
        {{-20, 300, 10, -5}, {0, 0, 10, 300}},
        {{3, 4, 3, 4}, {3, 4, 3, 4}},
    };
    GFXPage page;
    page.Init(nullptr, 640, 480, 8);
    for (const Case& c : cases) {
        page.SetClipRect(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_EQ(page.ClipLeft(), c.out[0]);
        EXPECT_EQ(page.ClipTop(), c.out[1]);
        EXPECT_EQ(page.ClipRight(), c.out[2]);
        EXPECT_EQ(page.ClipBottom(), c.out[3]);
    }
}

TEST(GFXPage, PixelsLieInTheirDepthsLayout)
{
    struct Case {
        uint8_t depth;
        uint32_t color;
        uint32_t read;
        std::vector<uint8_t> row;  // row 1 after drawing at x = 3
    };
    // Each row is 8 pixels wide, padded as in InitPadsRowsToWholeWords. At 1 bit, x = 3 is bit
    // 0x10 of byte 0, because the leftmost pixel takes the top bit. At 4 bits it is the low nibble
    // of byte 1. Pixels of 16, 24 and 32 bits are stored low byte first at byte 3 * 2, 3 * 3 and 3
    // * 4. Bits above the depth are dropped, so 0x1A5 reads back as 0xA5 and 0xAA112233 as
    // 0x112233.
    const Case cases[] = {
        {1, 1, 1, {0x10, 0, 0, 0}},
        {4, 0xA, 0xA, {0, 0x0A, 0, 0}},
        {8, 0x1A5, 0xA5, {0, 0, 0, 0xA5, 0, 0, 0, 0}},
        {16, 0x1234, 0x1234, {0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0}},
        {24, 0xAA112233, 0x112233, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {32, 0x11223344, 0x11223344, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0}},
    };
    for (const Case& c : cases) {
        TestPage page(8, 2, c.depth);
        page.PutPixel(3, 1, c.color, true);
        EXPECT_EQ(page.GetPixel(3, 1), c.read) << int(c.depth);
        // Takes row 1 alone, from one LineOffset into the two-row buffer up to its end, so its
        // length is the padded row size.
        const std::vector<uint8_t> row(page.pixels.begin() + page.LineOffset(), page.pixels.end());
        EXPECT_EQ(row, c.row) << int(c.depth);
        // Drawn confirms that no other pixel, row 0 included, was touched.
        EXPECT_EQ(page.Drawn(), std::set<Point>({{3, 1}}));
        page.PutPixel(3, 1, 0, true);  // writing 0 clears the pixel again, nibbles and bits too
        EXPECT_TRUE(page.Drawn().empty());
    }
}

TEST(GFXPage, FourBitPixelsKeepTheOtherNibble)
{
    TestPage page(4, 1, 4);
    // Pixel 0 sits in the high nibble of byte 0 and pixel 1 in the low one, so 3 then C give 0x3C;
    // pixel 2 puts F in the high nibble of byte 1 and leaves its low nibble 0.
    page.PutPixel(0, 0, 0x3, true);
    page.PutPixel(1, 0, 0xC, true);
    page.PutPixel(2, 0, 0x1F, true);  // only the low nibble of the colour counts
    EXPECT_EQ(page.pixels[0], 0x3C);
    EXPECT_EQ(page.pixels[1], 0xF0);
    EXPECT_EQ(page.GetPixel(1, 0), 0xCu);
}

TEST(GFXPage, ClipRectangleIsInclusive)
{
    TestPage page(12, 12, 8);
    page.SetClipRect(2, 3, 5, 6);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Every pixel of the page is drawn, but only the 4 x 4 pixels from (2, 3) to (5, 6),
            // both ends inclusive, may land.
            page.PutPixel(x, y, 1, true);
        }
    }
    std::set<Point> inside;
    for (int y = 3; y <= 6; ++y) {
        for (int x = 2; x <= 5; ++x) {
            inside.insert({x, y});
        }
    }
    EXPECT_EQ(page.Drawn(), inside);

    TestPage filled(12, 12, 8);
    filled.SetClipRect(2, 3, 5, 6);
    // A box far larger than the page is cut to the same clip rectangle.
    filled.FilledBox(-100, -100, 100, 100, 7, true);
    EXPECT_EQ(filled.Drawn(), inside);

    // GetPixel reads the whole page, whatever the clip rectangle.
    filled.pixels[0] = 9;
    EXPECT_EQ(filled.GetPixel(0, 0), 9u);
    // Coordinates just outside the page, on any side, read 0.
    EXPECT_EQ(filled.GetPixel(-1, 0), 0u);
    EXPECT_EQ(filled.GetPixel(12, 0), 0u);
    EXPECT_EQ(filled.GetPixel(0, 12), 0u);
}

TEST(GFXPage, ViewOffsetMovesTheOrigin)
{
    TestPage page(40, 40, 8);
    page.SetViewOffset(10, 20);
    page.PutPixel(0, 0, 5, false);
    // With view offset (10, 20) and false, view point (0, 0) is byte 20 * LineOffset + 10;
    // GetPixel also reads in view coordinates, so it finds the same pixel.
    EXPECT_EQ(page.pixels[20 * page.LineOffset() + 10], 5);
    EXPECT_EQ(page.GetPixel(0, 0), 5u);
    page.HLine(0, 0, 0, 6, false);
    EXPECT_EQ(page.pixels[20 * page.LineOffset() + 10], 6);
    // Passing true bypasses the view offset and writes page pixel (0, 0), so two pixels end up
    // set.
    page.PutPixel(0, 0, 7, true);
    EXPECT_EQ(page.pixels[0], 7);
    EXPECT_EQ(page.Drawn(), std::set<Point>({{0, 0}, {10, 20}}));
}

// Spans at every depth, chosen so that the 1- and 4-bit spans begin and end
// inside bytes, on byte borders, and within a single byte.
TEST(GFXPage, HorizontalLinesCoverExactlyTheirSpan)
{
    struct Span {
        int32_t x1;
        int32_t x2;
    };
    // Reversed {20, 5}, single-pixel {7, 7} and past-both-ends {-4, 30} cover the order of the
    // ends, a length of one and clamping to the 24-pixel row.
    const Span spans[] = {{3, 4}, {3, 6}, {2, 5}, {5, 20}, {0, 23}, {8, 15}, {9, 10}, {20, 5}, {7, 7}, {-4, 30}};
    const uint8_t depths[] = {1, 4, 8, 15, 16, 24, 32};
    for (uint8_t depth : depths) {
        for (const Span& span : spans) {
            TestPage page(24, 3, depth);
            // Each colour fits its depth so the whole value reads back: 1 at 1 bit, 9 at 4 bits,
            // 0x5A at the rest.
            const uint32_t color = depth == 1 ? 1 : (depth == 4 ? 0x9 : 0x5A);
            page.HLine(span.x1, span.x2, 1, color, true);
            // The expected span is the sorted pair clamped to the row 0..23, so {-4, 30} becomes
            // 0..23 and {20, 5} becomes 5..20.
            const int from = std::max(0, std::min(span.x1, span.x2));
            const int to = std::min(23, std::max(span.x1, span.x2));
            for (int x = 0; x < 24; ++x) {
                const uint32_t expected = x >= from && x <= to ? color : 0;
                EXPECT_EQ(page.GetPixel(x, 1), expected)
                    << "depth " << int(depth) << " span " << span.x1 << ".." << span.x2 << " x " << x;
            }
            // The rows above and below must stay clear, which catches a span that spills into a
            // neighbouring row's bytes.
            EXPECT_EQ(page.GetPixel(from, 0), 0u);
            EXPECT_EQ(page.GetPixel(from, 2), 0u);
        }
    }
}

TEST(GFXPage, OneBitLineClearsWithColourZero)
{
    TestPage page(24, 1, 1);
    // At 1 bit, x 5..20 sets the low three bits of byte 0 (0x07), all of byte 1, and the top five
    // bits of byte 2 (0xF8).
    page.HLine(5, 20, 0, 1, true);
    EXPECT_EQ(page.pixels[0], 0x07);
    EXPECT_EQ(page.pixels[1], 0xFF);
    EXPECT_EQ(page.pixels[2], 0xF8);
    page.HLine(0, 23, 0, 1, true);
    // Clearing 6..17 on a full row keeps x 0..5 in byte 0 (0xFC) and x 18..23 in byte 2 (0x3F), so
    // colour 0 really clears bits.
    page.HLine(6, 17, 0, 0, true);
    EXPECT_EQ(page.pixels[0], 0xFC);
    EXPECT_EQ(page.pixels[1], 0x00);
    EXPECT_EQ(page.pixels[2], 0x3F);
}

TEST(GFXPage, LinesOfThePartsExamples)
{
    TestPage page(8, 8, 8);
    page.LineUnclipped(0, 0, 3, 3, 1, true);
    EXPECT_EQ(page.Drawn(), std::set<Point>({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    TestPage flat(8, 8, 8);
    // From (0, 0) to (4, 1) the ideal y at x = 2 is exactly 0.5, and the line steps to row 1
    // there, so a half rounds up.
    flat.Line(0, 0, 4, 1, 1, true);
    EXPECT_EQ(flat.Drawn(), std::set<Point>({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}));
}

// Every octant, both directions of travel: one pixel per step along the major
// axis, both ends drawn, and no pixel more than half a step off the ideal line.
TEST(GFXPage, LinesInEveryOctant)
{
    // The ends cover all eight octants, both diagonals and two axis-aligned lines. Each is drawn
    // clipped and unclipped from the centre of a 20 x 20 page, so nothing gets cut off.
    const Point ends[] = {{7, 2},  {2, 7},  {-2, 7}, {-7, 2}, {-7, -2}, {-2, -7},
                          {2, -7}, {7, -2}, {6, 6},  {-6, 6}, {6, 0},   {0, -6}};
    for (const Point& end : ends) {
        for (bool clipped : {false, true}) {
            TestPage page(20, 20, 8);
            const int x1 = 10;
            const int y1 = 10;
            const int x2 = x1 + end.first;
            const int y2 = y1 + end.second;
            if (clipped) {
                page.Line(x1, y1, x2, y2, 1, true);
            } else {
                page.LineUnclipped(x1, y1, x2, y2, 1, true);
            }
            const std::set<Point> drawn = page.Drawn();
            const int dx = x2 - x1;
            const int dy = y2 - y1;
            const int steps = std::max(std::abs(dx), std::abs(dy));
            EXPECT_EQ(int(drawn.size()), steps + 1) << dx << "," << dy;
            EXPECT_TRUE(drawn.count({x1, y1}));
            EXPECT_TRUE(drawn.count({x2, y2}));
            std::set<int> majors;
            for (const Point& p : drawn) {
                majors.insert(std::abs(dx) > std::abs(dy) ? p.first : p.second);
                // Distance from the line, times the major length: |cross| <= steps / 2.
                const long cross = long(p.first - x1) * dy - long(p.second - y1) * dx;
                EXPECT_LE(2 * std::abs(cross), long(steps) * steps)
                    << dx << "," << dy << " at " << p.first << "," << p.second;
            }
            // Every major-axis coordinate appears exactly once, so no step draws two pixels or
            // skips one.
            EXPECT_EQ(int(majors.size()), steps + 1);
        }
    }
}

TEST(GFXPage, LineOfLengthZeroIsOnePixel)
{
    TestPage page(8, 8, 8);
    // Both forms draw one pixel for a zero-length line; with view offset (1, 1) and false, view
    // (5, 0) lands on page (6, 1).
    page.LineUnclipped(4, 5, 4, 5, 1, true);
    page.Line(1, 2, 1, 2, 1, true);
    page.SetViewOffset(1, 1);
    page.Line(5, 0, 5, 0, 1, false);
    EXPECT_EQ(page.Drawn(), std::set<Point>({{4, 5}, {1, 2}, {6, 1}}));
}

TEST(GFXPage, LinesAreClippedAtTheirEnds)
{
    TestPage page(16, 16, 8);
    // The part left of the page is dropped, leaving x 0..10 on row 5.
    page.Line(-10, 5, 10, 5, 1, true);
    std::set<Point> expected;
    for (int x = 0; x <= 10; ++x) {
        expected.insert({x, 5});
    }
    EXPECT_EQ(page.Drawn(), expected);

    TestPage diagonal(16, 16, 8);
    // The diagonal passes beyond both page corners, leaving exactly (0, 0) to (15, 15).
    diagonal.Line(-4, -4, 20, 20, 1, true);
    expected.clear();
    for (int i = 0; i < 16; ++i) {
        expected.insert({i, i});
    }
    EXPECT_EQ(diagonal.Drawn(), expected);

    TestPage outside(16, 16, 8);
    // The three lines lie wholly above, right of and below the 16 x 16 page, so nothing is drawn.
    outside.Line(-5, -1, 30, -9, 1, true);
    outside.Line(20, 3, 20, 40, 1, true);
    outside.Line(-3, 30, 5, 17, 1, true);
    EXPECT_TRUE(outside.Drawn().empty());

    // Far ends whose products leave 32 bits.
    TestPage far(16, 16, 8);
    // The clipped line must still cover every pixel of row 8.
    far.Line(-2000000000, 8, 2000000000, 8, 1, true);
    EXPECT_EQ(far.Drawn().size(), 16u);
}

TEST(GFXPage, BoxesAreOutlinedAndFilled)
{
    TestPage outline(10, 10, 8);
    outline.SetViewOffset(1, 1);
    outline.Box(5, 4, 1, 1, 3);  // corners in any order, view coordinates
    std::set<Point> expected;
    // View offset (1, 1) moves the corners (1, 1) and (5, 4) to page (2, 2) and (6, 5); the
    // outline is every pixel on those four edges.
    for (int x = 2; x <= 6; ++x) {
        expected.insert({x, 2});
        expected.insert({x, 5});
    }
    for (int y = 2; y <= 5; ++y) {
        expected.insert({2, y});
        expected.insert({6, y});
    }
    EXPECT_EQ(outline.Drawn(), expected);

    TestPage filled(10, 10, 8);
    filled.FilledBox(6, 5, 2, 2, 3, true);
    // Inclusive corners (2, 2) to (6, 5) give 5 columns by 4 rows.
    EXPECT_EQ(filled.Drawn().size(), 5u * 4u);
    EXPECT_EQ(filled.GetPixel(2, 2), 3u);
    EXPECT_EQ(filled.GetPixel(6, 5), 3u);
}

TEST(GFXPage, EllipsesAreSymmetricAndReachTheirExtremes)
{
    for (bool filled : {false, true}) {
        TestPage page(40, 40, 8);
        if (filled) {
            // Centre (20, 20) with radii 9 and 5 must reach x 11 and 29 and y 15 and 25 without
            // going past them. It must also be mirrored about both axes, where 40 - x is the
            // mirror of x about x = 20.
            page.FilledEllipse(20, 20, 9, 5, 1);
        } else {
            page.Ellipse(20, 20, 9, 5, 1);
        }
        const std::set<Point> drawn = page.Drawn();
        EXPECT_TRUE(drawn.count({29, 20}));
        EXPECT_TRUE(drawn.count({11, 20}));
        EXPECT_TRUE(drawn.count({20, 15}));
        EXPECT_TRUE(drawn.count({20, 25}));
        for (const Point& p : drawn) {
            EXPECT_TRUE(drawn.count({40 - p.first, p.second})) << p.first << "," << p.second;
            EXPECT_TRUE(drawn.count({p.first, 40 - p.second})) << p.first << "," << p.second;
            EXPECT_LE(std::abs(p.first - 20), 9);
            EXPECT_LE(std::abs(p.second - 20), 5);
        }
        if (filled) {
            EXPECT_TRUE(drawn.count({20, 20}));
        } else {
            EXPECT_FALSE(drawn.count({20, 20}));
        }
        TestPage wide(40, 40, 8);
        // The 64-bit variant must draw exactly the outline Ellipse draws; it is compared only in
        // the outline round, because drawn holds the filled shape in the other.
        wide.Ellipse64(20, 20, 9, 5, 1);
        if (!filled) {
            EXPECT_EQ(wide.Drawn(), drawn);
        }
    }
}

TEST(GFXPage, HugeEllipseIsClippedWithoutOverflow)
{
    TestPage page(16, 16, 8);
    // A horizontal radius of 100000 gives squared terms beyond 32 bits; with vertical radius 3
    // around y = 8, only rows 5..11 may hold pixels.
    page.Ellipse64(8, 8, 100000, 3, 1);
    for (const Point& p : page.Drawn()) {
        EXPECT_TRUE(p.second >= 5 && p.second <= 11);
    }
}

TEST(GFXPage, HalvingDarkeningAndBrighteningKeepChannelsApart)
{
    struct Case {
        uint8_t depth;
        uint32_t pixel;
        int operation;  // 0 halve, 1 darken, 2 brighten
        uint32_t count;
        uint32_t result;
    };
    // Channels are 5-5-5 or 5-6-5 from the top bit down. Halving 0x7FFF takes each 31 to 15
    // (0x3DEF). Darkening 16-bit 0xFFFF by 1 gives red 30, green 62, blue 30 (0xF7DE). Brightening
    // 16-bit 0x07C0, which is green 62, by 1 gives red 1, green 63, blue 1 (0x0FE1). Each channel
    // stops at 0 or at its maximum.
    const Case cases[] = {
        {15, 0x7FFF, 0, 0, 0x3DEF},  {16, 0xFFFF, 0, 0, 0x7BEF},
        {16, 0x0820, 0, 0, 0x0000},  // red 1 and green 1 halve to 0 instead of leaking into the next channel
        {15, 0x7FFF, 1, 1, 0x7BDE},  {15, 0x0421, 1, 2, 0x0000},
        {16, 0xFFFF, 1, 1, 0xF7DE},  {16, 0xFFFF, 1, 100, 0x0000},  // cut to 64 steps
        {15, 0x0000, 2, 1, 0x0421},  {15, 0x7C00, 2, 1, 0x7C21},    // red stays at its maximum
        {16, 0x0000, 2, 70, 0xFFFF}, {16, 0x07C0, 2, 1, 0x0FE1},
    };
    for (const Case& c : cases) {
        TestPage page(2, 2, c.depth);
        page.PutPixel(1, 1, c.pixel, true);
        if (c.operation == 0) {
            page.Halve(1, 1);
        } else if (c.operation == 1) {
            page.Darken(1, 1, c.count);
        } else {
            page.Brighten(1, 1, c.count);
        }
        EXPECT_EQ(page.GetPixel(1, 1), c.result) << "depth " << int(c.depth) << " pixel " << c.pixel;
    }
    TestPage eight(2, 2, 8);
    eight.PutPixel(0, 0, 0x80, true);
    eight.Halve(0, 0);
    eight.Darken(0, 0, 3);
    EXPECT_EQ(eight.GetPixel(0, 0), 0x80u);  // other depths are left alone
}

TEST(GFXPage, ColourPackingPerDepth)
{
    struct Case {
        uint8_t depth;
        uint32_t rgb8;      // PackRGB8 of 255, 255, 255, 0
        uint32_t colorRef;  // PackColorRef of 0x000000FF (red)
        uint32_t rgbValue;  // PackRGBValue of 0x00FF8040
        uint32_t packed;    // PackRGB of 1, 2, 3, 4
    };
    // PackRGB8 and the two 24-bit forms scale 8-bit channels down to the field widths. For
    // example, 0x00FF8040 at 15 bits is red 31, green 16, blue 8, so 0x7C00 | 0x200 | 0x08 =
    // 0x7E08. PackColorRef reads red from the low byte, as a Windows COLORREF does, while
    // PackRGBValue reads it from bits 16..23. PackRGB shifts its values unscaled and uses the
    // fourth value only at 32 bits, in the top byte. Depth 8 packs everything to 0.
    const Case cases[] = {
        {15, 0x7FFF, 0x7C00, 0x7E08, (1 << 10) | (2 << 5) | 3},
        {16, 0xFFFF, 0xF800, 0xFC08, (1 << 11) | (2 << 5) | 3},
        {24, 0xFFFFFF, 0xFF0000, 0xFF8040, 0x010203},
        {32, 0xFFFFFF, 0xFF0000, 0xFF8040, 0x04010203},
        {8, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GFXPage page;
        page.Init(nullptr, 1, 1, c.depth);
        EXPECT_EQ(page.PackRGB8(255, 255, 255, 0), c.rgb8) << int(c.depth);
        EXPECT_EQ(page.PackColorRef(0x000000FF), c.colorRef) << int(c.depth);
        EXPECT_EQ(page.PackRGBValue(0x00FF8040), c.rgbValue) << int(c.depth);
        EXPECT_EQ(page.PackRGB(1, 2, 3, 4), c.packed) << int(c.depth);
    }
    GFXPage page;
    page.Init(nullptr, 1, 1, 16);
    EXPECT_EQ(page.PackRGB(0x3F, 0xFF, 0xFF, 0), 0xFFFFu);  // cut to 16 bits
}

TEST(GFXPage, TypeFlagFor555MakesTheDepth15)
{
    GFXPage page;
    page.Init(nullptr, 4, 4, 16);
    // Here the combined flags leave the depth at 16, while kType555 alone makes it 15 and Type
    // reports exactly the value set.
    page.SetType(GFXPage::kType555 | GFXPage::kTypeNeedsLock);
    EXPECT_EQ(page.Depth(), 16);
    page.SetType(GFXPage::kType555);
    EXPECT_EQ(page.Depth(), 15);
    EXPECT_EQ(page.Type(), GFXPage::kType555);
}

TEST(GFXPage, ReleaseGivesBackEveryHandleAndKeepsTheViewOffset)
{
    TestPage page(4, 4, 8);
    // A real memory DC with an 8-bit bitmap selected, plus a two-entry palette, gives Release
    // genuine GDI objects to delete; GetObjectType returns 0 once a handle has been deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 8, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } log{{0x300, 2, {}}, {}};
    HPALETTE palette = CreatePalette(&log.head);
    page.Hold(dc, bitmap, previous, palette);
    page.SetViewOffset(3, 4);

    // After Release the page has no data, DC, depth, width, line offset or clip, yet it keeps its
    // view offset.
    EXPECT_TRUE(page.Release());
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // deselected first, so the delete succeeded
    EXPECT_EQ(GetObjectType(palette), 0u);
    EXPECT_EQ(page.Data(), nullptr);
    EXPECT_EQ(page.GetDC(), nullptr);
    EXPECT_EQ(page.Depth(), 0);
    EXPECT_EQ(page.Width(), 0);
    EXPECT_EQ(page.LineOffset(), 0);
    EXPECT_EQ(page.ClipRight(), 0);
    EXPECT_EQ(page.ViewOffsetX(), 3);
    EXPECT_EQ(page.ViewOffsetY(), 4);

    // An empty page draws nothing and reads 0.
    page.PutPixel(0, 0, 1, true);
    page.HLine(0, 3, 0, 1, true);
    EXPECT_EQ(page.GetPixel(0, 0), 0u);
}

TEST(GFXPage, SettersDeleteWhatThePageHeldButNotTheSameHandle)
{
    GFXPage page;
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // Setting the DC the page already holds leaves that handle alive; a different one deletes the
    // previous DC.
    page.SetDC(first);
    page.SetDC(first);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_MEMDC));
    page.SetDC(second);
    EXPECT_EQ(GetObjectType(first), 0u);

    HBITMAP a = CreateBitmap(1, 1, 1, 8, nullptr);
    HBITMAP b = CreateBitmap(1, 1, 1, 8, nullptr);
    // Replacing the bitmap deletes the old one; Release then deletes the DC and the bitmap still
    // held.
    page.SetBitmap(a);
    page.SetBitmap(b);
    EXPECT_EQ(GetObjectType(a), 0u);
    EXPECT_EQ(page.Bitmap(), b);
    EXPECT_TRUE(page.Release());
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(GetObjectType(b), 0u);
}

TEST(GFXPage, DestroyedThroughItsBaseRunsTheKindsDestructor)
{
    // Being static, the flag is reachable from the local struct without a capture; it is only set
    // if deleting through a GFXPage pointer runs the derived destructor.
    static bool destroyed = false;
    struct Kind : GFXPage {
        ~Kind() override { destroyed = true; }
    };
    GFXPage* page = new Kind;
    delete page;
    EXPECT_TRUE(destroyed);
}

TEST(GFXPage, UnsupportedDepthsAreLogged)
{
    // The sink collects what the page logs while it exists; the test expects one message for each
    // of the calls below.
    testsupport::CopyDataSink viewer("Tracewell V2");
    TestPage page(8, 2, 8);
    // Re-initialising at depth 2 keeps the line offset, so the existing buffer still matches, but
    // no drawing routine handles that depth.
    page.Init(nullptr, 8, 2, 2);
    page.PutPixel(1, 1, 1, true);
    page.GetPixel(1, 1);
    page.HLine(0, 5, 0, 1, true);
    // ASSERT stops the test before indexing into a shorter list.
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "GFXPage::PutPixel unsupported depth 2\n\n");
    EXPECT_EQ(viewer.Received()[1].text, "GFXPage::GetPixel unsupported depth 2\n\n");
    EXPECT_EQ(viewer.Received()[2].text, "GFXPage::HLine unsupported depth 2\n\n");
}

}  // namespace
