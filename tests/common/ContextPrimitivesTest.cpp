/*
 * Tests the pixel routines of ContextDescriptor at each supported depth, together with some
 * single-format routines. The EveryDepth suite runs each test once per DepthCase: Make creates a
 * 40 x 8 context, Pattern supplies raw values masked to the depth, and Marks renders a row as '#'
 * for non-zero pixels and '.' otherwise, so that Expected can describe which pixels a line or copy
 * must have touched. The remaining tests cover depth mismatches, per-format blending, transparent
 * word comparison, mask bytes and a depth without routines.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using testsupport::CopyDataSink;

// One format per depth with drawing routines. Red is stored exactly at every
// depth: the palette formats get it as entry 1.
struct DepthCase {
    const char* name;
    ImageFormat format;
    int depth;
    uint32_t redRaw;   // MapColor(0xFF0000)
    uint32_t rawMask;  // the bits a raw value has
};

// Each name also names the instantiated test.
const DepthCase kDepths[] = {
    {"Depth1", Palette1, 1, 1, 0x1},
    {"Depth4", Palette4, 4, 1, 0xF},
    {"Depth8", Palette8, 8, 1, 0xFF},
    {"Depth15", X1R5G5B5, 15, 0x7C00, 0x7FFF},
    {"Depth16", R5G6B5, 16, 0xF800, 0xFFFF},
    {"Depth24", R8G8B8, 24, 0xFF0000, 0xFFFFFF},
    {"Depth32", X8R8G8B8, 32, 0xFF0000, 0xFFFFFFFF},
};

constexpr int kWidth = 40;
constexpr int kHeight = 8;

// Fixture run once per DepthCase.
class EveryDepth : public ::testing::TestWithParam<DepthCase> {
protected:
    void Make(ContextDescriptor& context) const
    {
        ASSERT_TRUE(context.CreateData(kWidth, kHeight, GetParam().format));
        // Palette formats get red at entry 1, so MapColor(0xFF0000) gives the redRaw of 1 listed
        // for them.
        if (context.HasPalette()) {
            context.Palette().SetColor(1, 255, 0, 0);
        }
    }
    // A raw value for pixel i that differs from its neighbours.
    uint32_t Pattern(int i) const { return uint32_t(i * 0x9E3779B1u + 1) & GetParam().rawMask; }
    // The row's pixels that are not 0, as a text of '#' and '.'.
    static std::string Marks(const ContextDescriptor& context, int y)
    {
        std::string marks;
        for (int x = 0; x < context.Width(); ++x) {
            // Raw reads ignore the clip rectangle, so stray writes outside it show up too.
            marks += context.GetDirectPixel(x, y) != 0 ? '#' : '.';
        }
        return marks;
    }
    // Marks columns first..last inclusive; Expected(0, -1) gives a row with no marks.
    static std::string Expected(int first, int last)
    {
        std::string marks(kWidth, '.');
        for (int x = first; x <= last; ++x) {
            marks[size_t(x)] = '#';
        }
        return marks;
    }
};

TEST_P(EveryDepth, TheContextTakesTheDepthOfItsFormat)
{
    ContextDescriptor context;
    Make(context);
    EXPECT_EQ(context.ColorDepth(), GetParam().depth);
    EXPECT_EQ(context.MapColor(0xFF0000), GetParam().redRaw);
}

TEST_P(EveryDepth, PutAndGetStayInsideTheClipRectangle)
{
    ContextDescriptor context;
    Make(context);
    // The clip rectangle is inclusive, so (2,1), (30,6) and the other corners are inside and (1,3)
    // or (31,3) are not.
    context.SetClipRect(2, 1, 30, 6);
    struct Point {
        int x, y;
        bool inside;
    };
    const Point points[] = {{2, 1, true},   {30, 6, true},  {30, 1, true},  {2, 6, true},   {1, 3, false},
                            {31, 3, false}, {10, 0, false}, {10, 7, false}, {-1, 3, false}, {40, 3, false}};
    for (const Point& p : points) {
        context.PutPixel(p.x, p.y, 0xFF0000);
        EXPECT_EQ(context.GetDirectPixel(p.x, p.y), p.inside ? GetParam().redRaw : 0u) << p.x << "," << p.y;
        // GetPixel is clipped as well and reads 0 outside the rectangle.
        EXPECT_EQ(context.GetPixel(p.x, p.y), p.inside ? 0xFF0000u : 0u) << p.x << "," << p.y;
    }
    // The direct forms ignore clip rectangle and drawing switch.
    context.SetDrawingDisabled(true);
    context.PutPixel(5, 3, 0xFF0000);
    EXPECT_EQ(context.GetDirectPixel(5, 3), 0u);
    context.PutDirectPixel(1, 0, GetParam().redRaw);
    EXPECT_EQ(context.GetDirectPixel(1, 0), GetParam().redRaw);
    // (1,0) lies outside the clip rectangle, so GetPixel reads 0 there while GetDirectPixel sees
    // the stored value.
    EXPECT_EQ(context.GetPixel(1, 0), 0u);
}

TEST_P(EveryDepth, HLineDrawsBothEndsAndNothingBeyond)
{
    struct Range {
        int x1, x2;
    };
    // Ends inside and across byte boundaries, single pixels, the whole row.
    const Range ranges[] = {{10, 5}, {3, 4}, {4, 4}, {3, 3}, {0, 39}, {1, 38}, {7, 8}, {5, 22}, {8, 15}, {0, 0}};
    for (const Range& r : ranges) {
        ContextDescriptor context;
        Make(context);
        context.HLine(r.x1, r.x2, 2, 0xFF0000);
        const int first = std::min(r.x1, r.x2);
        const int last = std::max(r.x1, r.x2);
        EXPECT_EQ(Marks(context, 2), Expected(first, last)) << r.x1 << ".." << r.x2;
        EXPECT_EQ(context.GetDirectPixel(first, 2), GetParam().redRaw);
        EXPECT_EQ(context.GetDirectPixel(last, 2), GetParam().redRaw);
        // The rows above and below must stay empty, so a line running past its row's packed bytes
        // would show.
        EXPECT_EQ(Marks(context, 1), Expected(0, -1));
        EXPECT_EQ(Marks(context, 3), Expected(0, -1));
    }
}

TEST_P(EveryDepth, HLineIsCutToTheClipRectangle)
{
    ContextDescriptor context;
    Make(context);
    context.SetClipRect(5, 1, 20, 6);
    // The line from -3 to 100 is cut to the clip columns 5..20.
    context.HLine(-3, 100, 2, 0xFF0000);
    EXPECT_EQ(Marks(context, 2), Expected(5, 20));
    context.HLine(0, 4, 3, 0xFF0000);
    context.HLine(21, 39, 3, 0xFF0000);
    // Lines lying wholly left or right of the clip rectangle, and a line on row 7 below it, draw
    // nothing.
    context.HLine(0, 39, 7, 0xFF0000);
    EXPECT_EQ(Marks(context, 3), Expected(0, -1));
    EXPECT_EQ(Marks(context, 7), Expected(0, -1));
}

TEST_P(EveryDepth, CopyLineCopiesEveryPixelOfTheRunAndNoOther)
{
    struct Run {
        int x, tx, count;
    };
    // Same and different places within a byte, odd and even starts and counts.
    const Run runs[] = {{3, 5, 20}, {1, 1, 6}, {0, 0, 40}, {1, 2, 7}, {2, 1, 8}, {9, 17, 16}, {5, 5, 1}};
    for (const Run& run : runs) {
        ContextDescriptor source;
        ContextDescriptor target;
        Make(source);
        Make(target);
        for (int x = 0; x < kWidth; ++x) {
            source.PutDirectPixel(x, 1, Pattern(x));
            // The target row is filled with other values first, so a pixel the copy did not touch
            // can be told from one it did.
            target.PutDirectPixel(x, 4, ~Pattern(x + 100) & GetParam().rawMask);
        }
        const ContextDescriptor before(target);
        source.CopyLine(run.x, 1, run.count, run.tx, 4, &target);
        for (int x = 0; x < kWidth; ++x) {
            const bool inRun = x >= run.tx && x < run.tx + run.count;
            // Inside the run, target x holds source pixel run.x + x - run.tx; the pixels outside
            // it must keep the values they had.
            EXPECT_EQ(target.GetDirectPixel(x, 4), inRun ? Pattern(run.x + x - run.tx) : before.GetDirectPixel(x, 4))
                << run.x << "->" << run.tx << " x " << run.count << " at " << x;
        }
    }
}

TEST_P(EveryDepth, CopyLineWithinItsOwnRowReadsBeforeItWrites)
{
    struct Run {
        int x, tx, count;
    };
    const Run runs[] = {{2, 5, 20}, {5, 2, 20}, {0, 8, 30}, {9, 1, 30}};
    for (const Run& run : runs) {
        ContextDescriptor context;
        Make(context);
        for (int x = 0; x < kWidth; ++x) {
            context.PutDirectPixel(x, 3, Pattern(x));
        }
        // Overlapping runs in both directions within the same row must give the values the row had
        // before the copy.
        context.CopyLine(run.x, 3, run.count, run.tx, 3, nullptr);
        for (int i = 0; i < run.count; ++i) {
            EXPECT_EQ(context.GetDirectPixel(run.tx + i, 3), Pattern(run.x + i)) << run.x << "->" << run.tx;
        }
    }
}

TEST_P(EveryDepth, CopyLineIsCutAtBothClipRectangles)
{
    ContextDescriptor source;
    ContextDescriptor target;
    Make(source);
    Make(target);
    for (int x = 0; x < kWidth; ++x) {
        source.PutDirectPixel(x, 0, GetParam().redRaw);
    }
    target.SetClipRect(4, 0, 12, 7);
    // Started left of the target's clip rectangle: both ends move together.
    source.CopyLine(0, 0, 40, 2, 0, &target);
    EXPECT_EQ(Marks(target, 0), Expected(4, 12));
    source.SetClipRect(0, 1, 39, 7);
    // Source row 0 lies above the source's new clip rectangle, so nothing is copied to target row
    // 1.
    source.CopyLine(0, 0, 40, 4, 1, &target);
    EXPECT_EQ(Marks(target, 1), Expected(0, -1));
}

INSTANTIATE_TEST_SUITE_P(Context, EveryDepth, ::testing::ValuesIn(kDepths),
                         [](const ::testing::TestParamInfo<DepthCase>& caseInfo) { return caseInfo.param.name; });

TEST(ContextPrimitives, CopyLineNeedsTheSameDepthOnBothSides)
{
    ContextDescriptor source;
    ContextDescriptor target;
    ASSERT_TRUE(source.CreateData(8, 1, X8R8G8B8));
    ASSERT_TRUE(target.CreateData(8, 1, Palette8));
    source.HLine(0, 7, 0, 0xFFFFFFFF);
    // From 32 bits to 8 bits nothing is copied, and the target stays 0.
    source.CopyLine(0, 0, 8, 0, 0, &target);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(target.GetDirectPixel(x, 0), 0u);
    }
}

struct BlendCase {
    ImageFormat format;
    uint32_t sourceRaw;
    uint32_t targetRaw;
    int alpha;
    uint32_t expected;
};

TEST(ContextPrimitives, BlendPixelMixesEveryChannel)
{
    // Alpha 0 keeps the target pixel and 255 takes the source pixel. At 128 each channel lands
    // near the middle: X1R5G5B5 white over black gives 15 per channel, 0x3DEF, while in R8G8B8 red
    // 0xFF over 0 gives 0x80 and blue 0 over 0xFF gives 0x7F. The top byte of X8R8G8B8 stays the
    // target's.
    const BlendCase cases[] = {
        {X1R5G5B5, 0x7FFF, 0x0000, 0, 0x0000},
        {X1R5G5B5, 0x7C1F, 0x83E0, 255, 0x7C1F},
        {X1R5G5B5, 0x7FFF, 0x0000, 128, 0x3DEF},
        {R5G6B5, 0xFFFF, 0x0000, 128, 0x7BEF},
        {R5G6B5, 0x1234, 0xABCD, 0, 0xABCD},
        {R5G6B5, 0x1234, 0xABCD, 255, 0x1234},
        {R8G8B8, 0xFF8000, 0x0000FF, 128, 0x80407F},
        {R8G8B8, 0x123456, 0xABCDEF, 255, 0x123456},
        {X8R8G8B8, 0x11FFFFFF, 0xAA000000, 255, 0xAAFFFFFF},
        {X8R8G8B8, 0x11FFFFFF, 0xAA000000, 0, 0xAA000000},
    };
    for (const BlendCase& c : cases) {
        ContextDescriptor context;
        ASSERT_TRUE(context.CreateData(2, 1, c.format));
        context.PutDirectPixel(0, 0, c.sourceRaw);
        context.PutDirectPixel(1, 0, c.targetRaw);
        // The first address is the pixel written to and the second is the one blended onto it.
        context.BlendPixel(context.PixelAddress(1, 0), context.PixelAddress(0, 0), c.alpha);
        EXPECT_EQ(context.GetDirectPixel(1, 0), c.expected) << int(c.format) << " alpha " << c.alpha;
    }
}

TEST(ContextPrimitives, PutPixelAlphaRoundsTowardTheOldColour)
{
    struct Case {
        uint32_t old, colour;
        int alpha;
        uint32_t expected;
    };
    // Half alpha gives 0x7F in both directions, from black towards white and from white towards
    // black.
    const Case cases[] = {{0x000000, 0xFFFFFF, 128, 0x7F7F7F},
                          {0xFFFFFF, 0x000000, 128, 0x7F7F7F},
                          {0x000000, 0x123456, 255, 0x123456},
                          {0x123456, 0xFFFFFF, 0, 0x123456}};
    for (const Case& c : cases) {
        ContextDescriptor context;
        ASSERT_TRUE(context.CreateData(1, 1, R8G8B8));
        context.PutPixel(0, 0, c.old);
        context.PutPixelAlpha(0, 0, c.colour, c.alpha);
        EXPECT_EQ(context.GetPixel(0, 0), c.expected);
    }
}

TEST(ContextPrimitives, CopyLineTransparentComparesTheWholeWord)
{
    ContextDescriptor source;
    ContextDescriptor target;
    ASSERT_TRUE(source.CreateData(3, 1, X8R8G8B8));
    ASSERT_TRUE(target.CreateData(3, 1, X8R8G8B8));
    source.PutDirectPixel(0, 0, 0x00123456);
    source.PutDirectPixel(1, 0, 0xFF123456);
    source.PutDirectPixel(2, 0, 0x00000001);
    target.HLine(0, 2, 0, 0x77777777);
    // The top byte counts: 0xFF123456 differs from the key 0x00123456 and is copied, while the
    // exact match is skipped.
    source.CopyLineTransparent(0, 0, 3, 0, 0, 0x00123456, &target);
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0x77777777u);
    EXPECT_EQ(target.GetDirectPixel(1, 0), 0xFF123456u);
    EXPECT_EQ(target.GetDirectPixel(2, 0), 0x00000001u);
}

TEST(ContextPrimitives, CopyPixelIfMaskCopiesUnderASetMaskByte)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(2, 1, R8G8B8));
    context.PutPixel(0, 0, 0xABCDEF);
    const uint8_t off = 0;
    const uint8_t on = 9;
    // A zero mask byte leaves the target pixel as it is, and any other value, such as 9, copies.
    context.CopyPixelIfMask(context.PixelAddress(1, 0), context.PixelAddress(0, 0), &off);
    EXPECT_EQ(context.GetPixel(1, 0), 0u);
    context.CopyPixelIfMask(context.PixelAddress(1, 0), context.PixelAddress(0, 0), &on);
    EXPECT_EQ(context.GetPixel(1, 0), 0xABCDEFu);
}

TEST(ContextPrimitives, TwoBitContextsHaveNoRoutinesAndSaySo)
{
    CopyDataSink viewer("Tracewell V2");
    ContextDescriptor context;
    // Depth 2 has no pixel routines, so direct reads and writes only report the depth and do
    // nothing else.
    ASSERT_TRUE(context.CreateData(8, 2, Palette2));
    EXPECT_EQ(context.ColorDepth(), 2);
    context.PutDirectPixel(1, 1, 3);
    EXPECT_EQ(context.GetDirectPixel(1, 1), 0u);
    context.PutPixel(1, 1, 0xFFFFFF);
    context.HLine(0, 7, 1, 0xFFFFFF);
    for (uint8_t byte : std::vector<uint8_t>(context.Data(), context.Data() + context.DataSize())) {
        EXPECT_EQ(byte, 0);
    }
    // Only the two direct calls report; PutPixel and HLine write nothing and send no message.
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "ContextDescriptor::PutDirectPixel unsupported depth 2\n\n");
    EXPECT_EQ(viewer.Received()[1].text, "ContextDescriptor::GetDirectPixel unsupported depth 2\n\n");
}

}  // namespace
