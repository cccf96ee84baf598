/*
 * Checks the free functions that describe each pixel format (depth, storage bits, whole bytes per
 * pixel, alpha, palette size and bytes per row) and the choice of a format from a bit depth. One
 * table row per format drives the first test. Rows for 0, 10, 14 and the largest 32-bit value
 * check that an unknown format gives zero everywhere.
 */
#include "Common/Grafik/image/ImageFormat.h"

#include <gtest/gtest.h>

namespace {

// The expected answers for one format. The last two fields are the row sizes for widths 5 and 9.
struct FormatRow {
    uint32_t format;
    int depth;
    int storageBits;
    int bytesPerPixel;
    bool hasAlpha;
    uint32_t paletteEntries;
    int64_t bytesPerLineOf5;
    int64_t bytesPerLineOf9;
};

// Rows round up to whole bytes with no padding: Palette4 at width 9 needs 36 bits, which is 5
// bytes. X1R5G5B5 has depth 15 but 16 bits of storage. Formats under 8 bits report 0 bytes per
// pixel.
constexpr FormatRow kRows[] = {
    {Palette8, 8, 8, 1, false, 256, 5, 9},
    {A1R5G5B5, 16, 16, 2, true, 0, 10, 18},
    {X1R5G5B5, 15, 16, 2, false, 0, 10, 18},
    {R5G6B5, 16, 16, 2, false, 0, 10, 18},
    {R8G8B8, 24, 24, 3, false, 0, 15, 27},
    {X8R8G8B8, 32, 32, 4, false, 0, 20, 36},
    {A8R8G8B8, 32, 32, 4, true, 0, 20, 36},
    {Alpha8, 8, 8, 1, true, 0, 5, 9},
    {A4R4G4B4, 16, 16, 2, true, 0, 10, 18},
    {Palette4, 4, 4, 0, false, 16, 3, 5},
    {Palette1, 1, 1, 0, false, 2, 1, 2},
    {Palette2, 2, 2, 0, false, 4, 2, 3},
    // No format, the unused 10 and values beyond the table.
    {0, 0, 0, 0, false, 0, 0, 0},
    {10, 0, 0, 0, false, 0, 0, 0},
    {14, 0, 0, 0, false, 0, 0, 0},
    {0xFFFFFFFF, 0, 0, 0, false, 0, 0, 0},
};

TEST(ImageFormat, TablesDescribeEveryFormat)
{
    for (const FormatRow& row : kRows) {
        // Labels any failure with the format value, since all rows run inside one test.
        SCOPED_TRACE(row.format);
        EXPECT_EQ(FormatDepth(row.format), row.depth);
        EXPECT_EQ(FormatStorageBits(row.format), row.storageBits);
        EXPECT_EQ(FormatBytesPerPixel(row.format), row.bytesPerPixel);
        EXPECT_EQ(FormatHasAlpha(row.format), row.hasAlpha);
        EXPECT_EQ(FormatPaletteEntries(row.format), row.paletteEntries);
        EXPECT_EQ(FormatBytesPerLine(row.format, 5), row.bytesPerLineOf5);
        EXPECT_EQ(FormatBytesPerLine(row.format, 9), row.bytesPerLineOf9);
    }
}

TEST(ImageFormat, FormatFromDepthPrefersTheOpaqueFormats)
{
    // Where two formats share a depth, the opaque one is chosen: 16 gives R5G6B5 and 32 gives
    // X8R8G8B8. Depths with no format, including negative and too large ones, give NoImageFormat.
    const struct {
        int bits;
        ImageFormat format;
    } cases[] = {{1, Palette1},       {2, Palette2},       {4, Palette4},      {8, Palette8},      {15, X1R5G5B5},
                 {16, R5G6B5},        {24, R8G8B8},        {32, X8R8G8B8},     {0, NoImageFormat}, {3, NoImageFormat},
                 {12, NoImageFormat}, {-8, NoImageFormat}, {64, NoImageFormat}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFromDepth(c.bits), c.format) << c.bits;
    }
}

TEST(ImageFormat, BytesPerLineIsComputedIn64Bits)
{
    // 0x40000000 pixels of 4 bytes make 0x100000000 bytes, one past the 32-bit range. Palette4 at
    // 0x7FFFFFFF pixels needs 0x1FFFFFFFC bits, which round up to 0x40000000 bytes.
    EXPECT_EQ(FormatBytesPerLine(A8R8G8B8, 0x40000000), int64_t(0x100000000));
    EXPECT_EQ(FormatBytesPerLine(Palette4, 0x7FFFFFFF), int64_t(0x40000000));
}

}  // namespace
