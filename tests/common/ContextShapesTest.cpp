/*
 * Checks that the shape routines of ContextDescriptor touch exactly the expected pixels of a
 * zeroed buffer: plain and antialiased lines, outlined and filled boxes, ellipses and circles.
 * Each case draws into a fresh context from Blank and compares the set of non-zero pixels that
 * Drawn collects with a table of coordinates. The antialiased cases also read back each pixel's
 * colour. Further tests cover the clip rectangle, coordinates large enough to overflow 32-bit
 * intermediate terms, and whether palette and 15-, 16- and 24-bit formats mark the same pixels as
 * X8R8G8B8.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using Points = std::set<std::pair<int, int>>;

// Every shape is drawn in white so that each touched pixel differs from the 0 that Drawn treats as
// untouched.
constexpr uint32_t kWhite = 0xFFFFFF;

ContextDescriptor Blank(int width, int height, ImageFormat format = X8R8G8B8)
{
    ContextDescriptor context;
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void; a failed CreateData is recorded and the context is still returned.
    EXPECT_TRUE(context.CreateData(width, height, format));
    // Palette formats get white at index 1, so the palette holds white at an index other than 0.
    if (context.HasPalette()) {
        context.Palette().SetColor(1, 255, 255, 255);
    }
    return context;
}

// Every pixel that is no longer 0, as (x, y) less the origin.
Points Drawn(const ContextDescriptor& context, int originX = 0, int originY = 0)
{
    Points points;
    for (int y = 0; y < context.Height(); ++y) {
        for (int x = 0; x < context.Width(); ++x) {
            if (context.GetDirectPixel(x, y) != 0) {
                // Positions are shifted by the origin so tables can be written around a centre:
                // with origin (8, 8), pixel (10, 8) is stored as (2, 0). The set also ignores
                // order, so tables may list pixels in any sequence.
                points.insert({x - originX, y - originY});
            }
        }
    }
    return points;
}

struct LineCase {
    const char* what;
    int x1, y1, x2, y2;
    Points expected;
};

TEST(ContextShapes, LinesStepAlongTheLongerAxis)
{
    // One pixel per step along the longer axis: the shallow line spans 4 columns and 2 rows, so x
    // = 0..4 gives 5 pixels. Drawn backwards it picks (1, 0) instead of (1, 1), so halfway ties
    // round differently by direction. Parts outside the buffer are dropped, not wrapped.
    const LineCase cases[] = {
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"shallow reversed", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"steep", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {"single point", 3, 3, 3, 3, {{3, 3}}},
        {"diagonal", 1, 5, 4, 2, {{1, 5}, {2, 4}, {3, 3}, {4, 2}}},
        {"vertical", 2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"leaving the buffer", -2, -2, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const LineCase& c : cases) {
        ContextDescriptor context = Blank(8, 8);
        context.Line(c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(Drawn(context), c.expected) << c.what;
    }
}

TEST(ContextShapes, ALineStaysInsideTheClipRectangle)
{
    ContextDescriptor context = Blank(10, 10);
    context.SetClipRect(2, 3, 6, 7);
    context.Line(0, 0, 9, 9, kWhite);
    // The expected set shows the four arguments acting as inclusive corners: the diagonal enters
    // at y = 3 and stops at x = 6, so (7, 7) is dropped although row 7 is inside.
    EXPECT_EQ(Drawn(context), (Points{{3, 3}, {4, 4}, {5, 5}, {6, 6}}));
}

TEST(ContextShapes, AntialiasedLinesWeighThePixelsAroundTheExactLine)
{
    // White over black: alpha a gives 255 x a / 256 in every channel.
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        std::vector<std::pair<std::pair<int, int>, uint32_t>> expected;  // every pixel not 0
    } cases[] = {
        {"shallow",
         0,
         0,
         4,
         2,
         {{{0, 0}, 0xFFFFFF},
          {{1, 0}, 0x7E7E7E},
          {{1, 1}, 0x7F7F7F},
          {{2, 1}, 0xFFFFFF},
          {{3, 1}, 0x7E7E7E},
          {{3, 2}, 0x7F7F7F},
          {{4, 2}, 0xFFFFFF}}},
        {"shallow reversed",
         4,
         2,
         0,
         0,
         {{{0, 0}, 0xFFFFFF},
          {{1, 0}, 0x7E7E7E},
          {{1, 1}, 0x7F7F7F},
          {{2, 1}, 0xFFFFFF},
          {{3, 1}, 0x7E7E7E},
          {{3, 2}, 0x7F7F7F},
          {{4, 2}, 0xFFFFFF}}},
        {"steep",
         0,
         0,
         2,
         4,
         {{{0, 0}, 0xFFFFFF},
          {{0, 1}, 0x7E7E7E},
          {{1, 1}, 0x7F7F7F},
          {{1, 2}, 0xFFFFFF},
          {{1, 3}, 0x7E7E7E},
          {{2, 3}, 0x7F7F7F},
          {{2, 4}, 0xFFFFFF}}},
        {"horizontal", 1, 2, 3, 2, {{{1, 2}, 0xFFFFFF}, {{2, 2}, 0xFFFFFF}, {{3, 2}, 0xFFFFFF}}},
    };
    for (const Case& c : cases) {
        ContextDescriptor context = Blank(6, 6);
        // At x = 1 the shallow line lies halfway between rows 0 and 1. The formula above turns an
        // alpha of 127 into 0x7E and 128 into 0x7F, so the two weights add up to 255 of 256. Where
        // the line passes a pixel centre, as at x = 2, the full colour is written. Unlike Line,
        // the reversed case gives the same pixels as the forward one.
        context.LineAA(c.x1, c.y1, c.x2, c.y2, kWhite);
        Points expectedPoints;
        for (const auto& [point, colour] : c.expected) {
            expectedPoints.insert(point);
            EXPECT_EQ(context.GetPixel(point.first, point.second), colour)
                << c.what << " at " << point.first << "," << point.second;
        }
        EXPECT_EQ(Drawn(context), expectedPoints) << c.what;
    }
}

TEST(ContextShapes, AntialiasedLinesFarFromTheOriginKeepTheirPlace)
{
    // 16.16 positions of rows beyond 32767 need more than 32 bits.
    ContextDescriptor context = Blank(4, 40010);
    context.LineAA(0, 40000, 3, 40001, kWhite);
    const Points drawn = Drawn(context);
    ASSERT_EQ(drawn.size(), 6u);
    for (const auto& [x, y] : drawn) {
        // The two endpoints are full pixels and the two middle columns each split over two rows,
        // giving 6. Each pixel must lie within one row of the exact position y = 40000 + x / 3, so
        // a wrapped 16.16 value would land far away.
        EXPECT_LE(std::abs(y - 40000 - x / 3.0), 1.0) << x << "," << y;
    }
}

struct BoxCase {
    const char* what;
    int x, y, w, h;
    Points outline;  // Box
    size_t filled;   // pixels of FilledBox
};

// Zero or negative width or height draws nothing. For a box cut by the buffer edge, only the parts
// of its own edges inside the buffer appear. For example, the box at (-1, -1) of size 3 spans
// -1..1, so its outline leaves (1, 0), (0, 1) and (1, 1), and its fill leaves the 2 by 2 corner of
// 4 pixels.
TEST(ContextShapes, BoxesCoverTheirRectangleAndNothingForEmptyOnes)
{
    const BoxCase cases[] = {
        {"one pixel", 3, 3, 1, 1, {{3, 3}}, 1},
        {"three by two", 1, 1, 3, 2, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}, 6},
        {"three by three", 0, 0, 3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 9},
        {"no height", 2, 2, 3, 0, {}, 0},
        {"no width", 2, 2, 0, 3, {}, 0},
        {"negative width", 4, 2, -3, 2, {}, 0},
        {"cut at the left and top", -1, -1, 3, 3, {{1, 0}, {0, 1}, {1, 1}}, 4},
        {"cut at the right and bottom", 6, 6, 3, 3, {{6, 6}, {7, 6}, {6, 7}}, 4},
    };
    for (const BoxCase& c : cases) {
        ContextDescriptor outline = Blank(8, 8);
        outline.Box(c.x, c.y, c.w, c.h, kWhite);
        EXPECT_EQ(Drawn(outline), c.outline) << c.what;
        ContextDescriptor filled = Blank(8, 8);
        filled.FilledBox(c.x, c.y, c.w, c.h, kWhite);
        const Points points = Drawn(filled);
        EXPECT_EQ(points.size(), c.filled) << c.what;
        for (const auto& [x, y] : points) {
            // Each filled pixel must lie in [x, x + w) by [y, y + h), so a width of w covers
            // exactly w columns.
            EXPECT_TRUE(x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) << c.what << " at " << x << "," << y;
        }
    }
}

TEST(ContextShapes, EllipsesAndCircles)
{
    // A zero vertical radius draws the full horizontal span, while a zero horizontal radius leaves
    // only the centre pixel; negative radii draw the same pixels as their absolute values.
    struct Case {
        const char* what;
        int rx, ry;
        Points outline;  // relative to the centre
    } cases[] = {
        {"circle of radius 2", 2, 2, {{2, 0}, {-2, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 2}, {0, -2}}},
        {"no height", 3, 0, {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"no width", 0, 3, {{0, 0}}},
        {"negative radii", -2, -2, {{2, 0}, {-2, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 2}, {0, -2}}},
    };
    for (const Case& c : cases) {
        ContextDescriptor outline = Blank(16, 16);
        outline.Ellipse(8, 8, c.rx, c.ry, kWhite);
        EXPECT_EQ(Drawn(outline, 8, 8), c.outline) << c.what;
        // The filled ellipse covers its outline with one span per row.
        ContextDescriptor filled = Blank(16, 16);
        filled.FilledEllipse(8, 8, c.rx, c.ry, kWhite);
        const Points inside = Drawn(filled, 8, 8);
        for (const auto& point : c.outline) {
            EXPECT_EQ(inside.count(point), 1u) << c.what << " at " << point.first << "," << point.second;
        }
        // The fill must mirror across both axes. With the check on x - 1, no row may have a gap
        // between the centre column and any of its pixels, so each row is one span.
        for (const auto& [x, y] : inside) {
            EXPECT_EQ(inside.count({-x, y}), 1u) << c.what;
            EXPECT_EQ(inside.count({x, -y}), 1u) << c.what;
            if (x > 0) {
                EXPECT_EQ(inside.count({x - 1, y}), 1u) << c.what << " gap left of " << x << "," << y;
            }
        }
    }
    ContextDescriptor circle = Blank(16, 16);
    circle.Circle(8, 8, 2, kWhite);
    EXPECT_EQ(Drawn(circle, 8, 8), cases[0].outline);
    ContextDescriptor disc = Blank(16, 16);
    disc.FilledCircle(8, 8, 2, kWhite);
    // The disc of radius 2 has rows of 1, 3, 5, 3 and 1 pixels, 13 in all.
    EXPECT_EQ(Drawn(disc, 8, 8).size(), 13u);
}

TEST(ContextShapes, ALargeCircleKeepsItsRadius)
{
    // The decision terms of a radius of 1500 exceed 32 bits.
    ContextDescriptor context = Blank(32, 32);
    // With the centre at x = -1480, only the arc near x = 20 crosses the 32 by 32 buffer, and each
    // drawn pixel must stay within one pixel of the radius.
    context.Circle(-1480, 16, 1500, kWhite);
    const Points drawn = Drawn(context);
    ASSERT_FALSE(drawn.empty());
    for (const auto& [x, y] : drawn) {
        const double distance = std::hypot(x + 1480.0, y - 16.0);
        EXPECT_NEAR(distance, 1500.0, 1.0) << x << "," << y;
    }
}

TEST(ContextShapes, ShapesDrawTheSamePixelsAtEveryDepth)
{
    ContextDescriptor reference = Blank(20, 12);
    const auto draw = [](ContextDescriptor& context) {
        context.FilledCircle(6, 6, 4, kWhite);
        context.Box(11, 1, 8, 10, kWhite);
        context.Line(0, 11, 19, 0, kWhite);
    };
    draw(reference);
    const ImageFormat formats[] = {Palette1, Palette4, Palette8, X1R5G5B5, R5G6B5, R8G8B8};
    for (ImageFormat format : formats) {
        // Each format's non-zero pixels must sit where the X8R8G8B8 reference has them, whatever
        // value that format stores for white.
        ContextDescriptor context = Blank(20, 12, format);
        draw(context);
        EXPECT_EQ(Drawn(context), Drawn(reference)) << "format " << int(format);
    }
}

}  // namespace
