/*
 * Checks CopyAreaCompressed and CopyAreaCompressedModulated, which draw a source rectangle into a
 * target under a run list that says, row by row, which pixels are copied, blended through an alpha
 * mask or left alone. Each test paints a source and a target with known colours, builds the list
 * with RunList, makes one or more copies and compares target pixels with what the run kinds, the
 * two clip rectangles and the mask predict. Cases cover clipping on every side, several pixel
 * formats, a missing list, converting the source to the target's format, modulation, and copies
 * within one context.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;

// Background of most targets; a pixel still holding it was not written.
constexpr uint32_t kUntouched = 0x5A5A5A;

// Position-dependent colour: bits above 24 are dropped, then 0x010101 is ORed in so every byte is
// non-zero and a pixel that was zeroed rather than copied shows up.
uint32_t Colour(int x, int y) { return (uint32_t(x * 40503u + y * 2654435u) & 0xFFFFFF) | 0x010101; }

// An X8R8G8B8 context with Colour(x, y) written at every pixel through PutPixel.
ContextDescriptor Painted(int width, int height)
{
    ContextDescriptor context;
    EXPECT_TRUE(context.CreateData(width, height, X8R8G8B8));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            context.PutPixel(x, y, Colour(x, y));
        }
    }
    return context;
}

ContextDescriptor Filled(int width, int height, uint32_t colour)
{
    ContextDescriptor context;
    EXPECT_TRUE(context.CreateData(width, height, X8R8G8B8));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            context.PutPixel(x, y, colour);
        }
    }
    return context;
}

// A run list of exactly the given rows, so that the sanitizer sees any read
// beyond them.
std::vector<uint8_t> RunList(const std::vector<std::vector<uint8_t>>& rows)
{
    std::vector<uint8_t> list;
    for (const std::vector<uint8_t>& runs : rows) {
        // Each row starts with its run count as a 16-bit little-endian number, low byte first,
        // followed by one byte per run; rows follow each other with no terminator. Example: {0x0C,
        // 0x8C} becomes 02 00 0C 8C.
        list.push_back(uint8_t(runs.size()));
        list.push_back(uint8_t(runs.size() >> 8));
        list.insert(list.end(), runs.begin(), runs.end());
    }
    return list;
}

// What each pixel of a row should do: 'c' copied, 'b' blended, '.' left.
std::string Kinds(const std::vector<uint8_t>& runs, int fullWidth)
{
    std::string kinds;
    for (const uint8_t run : runs) {
        // The low six bits give the length, and 0 means the full width: 0x00 covers all 24 pixels
        // of a 24-wide source, 0x3F covers 63.
        const int length = (run & 0x3F) != 0 ? run & 0x3F : fullWidth;
        // The top two bits give the kind: 0x00 copy, 0x40 blend, and both 0x80 and 0xC0 count as
        // left here. Example: 0x82 appends two '.'. The string may run past the row; callers only
        // index it within the rectangle's width.
        const char kind = (run & 0xC0) == 0x00 ? 'c' : (run & 0xC0) == 0x40 ? 'b' : '.';
        kinds.append(size_t(length), kind);
    }
    return kinds;
}

// Rows of a 24-pixel-wide source: runs of every kind and both ends of the
// length range.
const std::vector<std::vector<uint8_t>> kRows = {
    {0x04, 0x08, 0x82, 0x0A},              // 4 copied, 8 copied, 2 left, 10 copied
    {0x80 | 3, 0x40 | 5, 0xC0 | 2, 0x20},  // 3 left, 5 without mask, 2 left, 32 copied (cut)
    {0x00},                                // the whole width
    {0x80},                                // the whole width left out
    {0x01, 0x81, 0x01, 0x81, 0x3F},        // alternating, then a long run
    {0x0C, 0x8C},
};

// One clipping scenario: source rectangle (x, y, w, h), target position (tx, ty), and clip
// rectangles as left, top, right, bottom, all inclusive.
struct ClipCase {
    const char* what;
    int x, y, w, h, tx, ty;
    int sourceClip[4];
    int targetClip[4];
};

// Source is 24 x 6 and target 30 x 10, so {0, 0, 23, 5} and {0, 0, 29, 9} cover whole contexts.
// The last case starts at column 30, one past the target's right edge.
const ClipCase kClips[] = {
    {"whole", 0, 0, 24, 6, 2, 1, {0, 0, 23, 5}, {0, 0, 29, 9}},
    {"10 columns cut at the source's left", 0, 0, 24, 6, 0, 0, {10, 0, 23, 5}, {0, 0, 29, 9}},
    {"cut at the target's left and top", 0, 0, 24, 6, -7, -2, {0, 0, 23, 5}, {0, 0, 29, 9}},
    {"rectangle starting left of the source", -3, -1, 24, 6, 5, 3, {0, 0, 23, 5}, {0, 0, 29, 9}},
    {"cut at the right and bottom", 0, 0, 24, 6, 12, 7, {0, 0, 23, 5}, {0, 0, 29, 9}},
    {"inner clip rectangles", 0, 0, 24, 6, 1, 1, {3, 1, 20, 4}, {6, 0, 15, 3}},
    {"outside the target", 0, 0, 24, 6, 30, 0, {0, 0, 23, 5}, {0, 0, 29, 9}},
};

// Runs are laid over the requested rectangle; what lies inside both clip
// rectangles takes the run's effect.
TEST(ContextRunList, RunsCopyOrLeaveWhereTheAreaCopyWouldLand)
{
    // New contexts per case, since each copy writes into the target and each case sets its own
    // clip rectangles.
    for (const ClipCase& c : kClips) {
        ContextDescriptor source = Painted(24, 6);
        ContextDescriptor target = Filled(30, 10, kUntouched);
        source.SetClipRect(c.sourceClip[0], c.sourceClip[1], c.sourceClip[2], c.sourceClip[3]);
        target.SetClipRect(c.targetClip[0], c.targetClip[1], c.targetClip[2], c.targetClip[3]);
        // The list holds the rows the rectangle asks for, from its top.
        std::vector<std::vector<uint8_t>> rows(kRows.begin(), kRows.begin() + c.h);
        // Only the first h rows go into the list, so reading one row too many runs past the
        // buffer.
        const std::vector<uint8_t> list = RunList(rows);
        const uint8_t* listPointer = list.data();
        // No mask is given, yet blend runs are expected to draw the source colour, as Kinds counts
        // 'b' as drawn.
        source.CopyAreaCompressed(c.x, c.y, c.w, c.h, c.tx, c.ty, &listPointer, nullptr, &target);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Maps the target pixel back to rectangle row i and column j, then to source pixel
                // (sx, sy). Example: in "whole", target (5, 2) is column 3 of row 1, source (3,
                // 1).
                const int i = y - c.ty;
                const int j = x - c.tx;
                const int sx = c.x + j;
                const int sy = c.y + i;
                bool copied = i >= 0 && i < c.h && j >= 0 && j < c.w && sx >= c.sourceClip[0] &&
                              sx <= c.sourceClip[2] && sy >= c.sourceClip[1] && sy <= c.sourceClip[3] &&
                              x >= c.targetClip[0] && x <= c.targetClip[2] && y >= c.targetClip[1] &&
                              y <= c.targetClip[3];
                if (copied) {
                    const std::string kinds = Kinds(rows[size_t(i)], 24);
                    // The run kind is looked up by rectangle column j, not by the first visible
                    // column, so clipping skips runs instead of shifting them. Example: in
                    // "rectangle starting left of the source", x = -3, so columns 0 to 2 lie
                    // outside the source yet still use up three pixels of the first run.
                    copied = size_t(j) < kinds.size() && kinds[size_t(j)] != '.';
                }
                EXPECT_EQ(target.GetDirectPixel(x, y), copied ? Colour(sx, sy) : kUntouched)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

// One blend run of eight (0x48) over an eight-pixel mask: each target pixel mixes source and
// target by the mask byte of its rectangle column.
TEST(ContextRunList, BlendRunsFollowTheMaskFromTheRequestedCorner)
{
    ContextDescriptor source = Filled(8, 1, 0xFF8040);
    ContextDescriptor mask;
    ASSERT_TRUE(mask.CreateData(8, 1, Alpha8));
    const uint8_t alphas[8] = {0, 255, 128, 0, 255, 128, 255, 0};
    for (int x = 0; x < 8; ++x) {
        mask.PutDirectPixel(x, 0, alphas[x]);
    }
    const std::vector<uint8_t> list = RunList({{0x48}});
    const uint8_t* listPointer = list.data();

    ContextDescriptor direct = Filled(8, 1, 0x000000);
    source.CopyAreaCompressed(0, 0, 8, 1, 0, 0, &listPointer, &mask, &direct);
    // Mask 0 keeps the black target, 255 gives the source colour and 128 gives about half of it,
    // 0x804020.
    const uint32_t blended[8] = {0, 0xFF8040, 0x804020, 0, 0xFF8040, 0x804020, 0xFF8040, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(direct.GetPixel(x, 0), blended[x]) << x;
    }

    // The rectangle starts two columns left of the source: target pixel x
    // shows rectangle column x + 2 and its mask byte.
    ContextDescriptor cut = Filled(8, 1, 0x000000);
    cut.PutPixel(0, 0, 0x102030);
    source.CopyAreaCompressed(-2, 0, 8, 1, -2, 0, &listPointer, &mask, &cut);
    // Target 0 is rectangle column 2, so it uses mask byte 128 over 0x102030 and gets about the
    // mean of that and 0xFF8040; target 1 gets byte 0 and keeps 0; targets 6 and 7 lie past the
    // rectangle's end.
    const uint32_t shifted[8] = {0x875038, 0, 0xFF8040, 0x804020, 0xFF8040, 0, 0, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(cut.GetPixel(x, 0), shifted[x]) << x;
    }
}

// Values go in through PutDirectPixel and are read back with GetDirectPixel, so each depth must
// copy raw pixel values unchanged.
TEST(ContextRunList, DepthsCopyOpaqueRunsByteForByte)
{
    const ImageFormat formats[] = {Palette8, X1R5G5B5, R5G6B5, R8G8B8, X8R8G8B8};
    // Row 0: 2 copied, 3 left, 3 copied; row 1: all 8 left.
    const std::vector<uint8_t> list = RunList({{0x02, 0x83, 0x03}, {0x88}});
    for (ImageFormat format : formats) {
        ContextDescriptor source;
        ContextDescriptor target;
        ASSERT_TRUE(source.CreateData(8, 2, format));
        ASSERT_TRUE(target.CreateData(8, 2, format));
        for (int x = 0; x < 8; ++x) {
            source.PutDirectPixel(x, 0, uint32_t(x + 1));
            source.PutDirectPixel(x, 1, uint32_t(x + 1));
        }
        const uint8_t* listPointer = list.data();
        source.CopyAreaCompressed(0, 0, 8, 2, 0, 0, &listPointer, nullptr, &target);
        // Columns 2 to 4 and all of row 1 are expected to keep the zero of the freshly created
        // target.
        const uint32_t expected[8] = {1, 2, 0, 0, 0, 6, 7, 8};
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(target.GetDirectPixel(x, 0), expected[x]) << "format " << int(format) << " x " << x;
            EXPECT_EQ(target.GetDirectPixel(x, 1), 0u) << "format " << int(format) << " x " << x;
        }
    }
}

// A null pointer to the list and a pointer to a null list must both leave the target as it was, in
// the plain and in the modulated form.
TEST(ContextRunList, NothingIsDrawnWithoutAList)
{
    ContextDescriptor source = Painted(4, 1);
    ContextDescriptor target = Filled(4, 1, kUntouched);
    const uint8_t* none = nullptr;
    source.CopyAreaCompressed(0, 0, 4, 1, 0, 0, nullptr, nullptr, &target);
    source.CopyAreaCompressed(0, 0, 4, 1, 0, 0, &none, nullptr, &target);
    source.CopyAreaCompressedModulated(0, 0, 4, 1, 0, 0, &none, 0x808080, nullptr, &target);
    EXPECT_EQ(target.GetPixel(0, 0), kUntouched);
}

// With differing formats the source is converted to the target's format before copying; when that
// fails the source keeps its format and an error is logged.
TEST(ContextRunList, TheSourceTakesTheTargetsFormatOrSaysWhyNot)
{
    const std::vector<uint8_t> list = RunList({{0x00}});
    const uint8_t* listPointer = list.data();
    ContextDescriptor source = Filled(4, 1, 0xFF0000);
    ContextDescriptor small;
    ASSERT_TRUE(small.CreateData(4, 1, R5G6B5));
    source.CopyAreaCompressed(0, 0, 4, 1, 0, 0, &listPointer, nullptr, &small);
    EXPECT_EQ(source.ImageFormat(), R5G6B5);
    // 0xFF0000 in R5G6B5 is the full red field, 0xF800.
    EXPECT_EQ(small.GetDirectPixel(3, 0), 0xF800u);

    LogCapture log;
    ContextDescriptor palette;
    ASSERT_TRUE(palette.CreateData(4, 1, Palette4));
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(4, 1, A1R5G5B5));
    palette.CopyAreaCompressed(0, 0, 4, 1, 0, 0, &listPointer, nullptr, &target);
    EXPECT_EQ(palette.ImageFormat(), Palette4);
    EXPECT_TRUE(log.Contains("ContextDescriptor::CopyAreaCompressed Conversion from 11 to 2 failed"));
}

TEST(ContextRunList, TheModulatedFormDrawsEveryKindButSkippedThroughColours)
{
    // Two pixels each of kinds 0x00, 0x40, 0x80 and 0xC0.
    const std::vector<uint8_t> list = RunList({{0x02, 0x42, 0x82, 0xC2}});
    const uint8_t* listPointer = list.data();
    ContextDescriptor source = Filled(8, 1, 0xFFFFFF);

    // -1 is the plain form.
    ContextDescriptor plain = Filled(8, 1, kUntouched);
    ContextDescriptor unmodulated = Filled(8, 1, kUntouched);
    source.CopyAreaCompressed(0, 0, 8, 1, 0, 0, &listPointer, nullptr, &plain);
    // A modulation of 0xFFFFFFFF must give exactly what the plain form gives.
    source.CopyAreaCompressedModulated(0, 0, 8, 1, 0, 0, &listPointer, 0xFFFFFFFF, nullptr, &unmodulated);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(unmodulated.GetPixel(x, 0), plain.GetPixel(x, 0)) << x;
    }

    // Into another format without converting the source; kind 0xC0 drawn,
    // 0x80 left; the mask's alpha applies to opaque runs too.
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(8, 1, R8G8B8));
    ContextDescriptor mask;
    ASSERT_TRUE(mask.CreateData(8, 1, Alpha8));
    for (int x = 0; x < 8; ++x) {
        mask.PutDirectPixel(x, 0, x == 0 ? 128 : 255);
    }
    // Modulating white by 0x00FF80 gives 0x00FF80; mask byte 128 at column 0 halves it to
    // 0x007F40.
    source.CopyAreaCompressedModulated(0, 0, 8, 1, 0, 0, &listPointer, 0x00FF80, &mask, &target);
    EXPECT_EQ(source.ImageFormat(), X8R8G8B8);
    // Columns 4 and 5 (kind 0x80) keep the new target's zero, while columns 6 and 7 (kind 0xC0)
    // are drawn in this form.
    const uint32_t expected[8] = {0x007F40, 0x00FF80, 0x00FF80, 0x00FF80, 0, 0, 0x00FF80, 0x00FF80};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(target.GetPixel(x, 0), expected[x]) << x;
    }
}

// A null target copies within the same context; the result is compared with a copy taken
// beforehand, so reads must see pixels from before the call though rectangle (0, 0, 6, 4) overlaps
// its destination at (2, 1).
TEST(ContextRunList, CopiesWithinOneContextAsThoughThroughACopy)
{
    // Rows: 6 copied then a full-width skip beyond the rectangle; 6 copied; 3 blended with no mask
    // and 3 copied; 6 copied. Every rectangle pixel ends up drawn.
    const std::vector<uint8_t> list = RunList({{0x06, 0x80}, {0x06}, {0x43, 0x03}, {0x06}});
    for (const bool modulated : {false, true}) {
        ContextDescriptor context = Painted(10, 8);
        const ContextDescriptor original(context);
        const uint8_t* listPointer = list.data();
        if (modulated) {
            // Modulation by white 0x00FFFFFF must leave colours as they are.
            context.CopyAreaCompressedModulated(0, 0, 6, 4, 2, 1, &listPointer, 0x00FFFFFF, nullptr, nullptr);
        } else {
            context.CopyAreaCompressed(0, 0, 6, 4, 2, 1, &listPointer, nullptr, nullptr);
        }
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(context.GetPixel(x + 2, y + 1), original.GetPixel(x, y))
                    << (modulated ? "modulated " : "plain ") << x << "," << y;
            }
        }
    }
}

}  // namespace
