/*
 * Checks the ImageData pixel buffer in every image format: allocation with packed or padded rows,
 * attaching outside pixel memory, pixel addressing and reading, refusal of bad sizes, and copying.
 * Each kFormats case carries one pixel's bytes along with the raw and ARGB values that GetPixel
 * and GetPixelRGB must give for them. kRefused lists sizes that CreateData and SetData must both
 * reject while leaving the buffer as it was. Log output is checked through a CopyDataSink, which
 * records the lines sent while it exists.
 */
#include "Common/Grafik/image/ImageData.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::CopyDataSink;

// Returns true when every one of size bytes is zero; a size of 0 gives true, so a format without
// palette entries passes the palette check.
bool AllZero(const uint8_t* data, int64_t size)
{
    for (int64_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            return false;
        }
    }
    return true;
}

// One pixel of each format: its bytes as they lie in memory, and what the
// buffer reads back from them.
struct FormatCase {
    const char* name;
    ImageFormat format;
    // Row size in bytes for 5 pixels, rounded up to whole bytes: 5 x 4 bits = 20 bits gives 3 for
    // Palette4, 5 bits gives 1 for Palette1 and 10 bits gives 2 for Palette2.
    int bytesPerLineOf5;
    // Entries CreateData gives the format's palette; 0 means HasPalette is false.
    uint32_t paletteEntries;
    std::vector<uint8_t> pixel;  // written at the pixel's address
    uint32_t raw;                // GetPixel
    uint32_t argb;               // GetPixelRGB
};

// Multi-byte pixels are little-endian in memory, so bytes 0x11 0x22 0x33 read raw as 0x332211. The
// X formats report alpha 0xFF whatever their top byte holds, while A8R8G8B8 keeps 0x44. In R5G6B5,
// 1 x 255 / 31 gives red 8 and 1 x 255 / 63 gives green 4. In A4R4G4B4, 0x1234 is alpha 1, red 2,
// green 3, blue 4, each nibble times 17. The sub-byte palette formats carry no pixel, so the pixel
// test checks their logged refusal instead.
const FormatCase kFormats[] = {
    // Palette entry 2 is set to (10, 20, 30) by the test.
    {"Palette8", Palette8, 5, 256, {2}, 2, 0xFF0A141E},
    // Opaque, red 31, green 0, blue 16: 16 x 255 / 31 rounds down to 131.
    {"A1R5G5B5", A1R5G5B5, 10, 0, {0x10, 0xFC}, 0xFC10, 0xFFFF0083},
    // Red 2 and green 1 expand to 16 and 8.
    {"X1R5G5B5", X1R5G5B5, 10, 0, {0x20, 0x08}, 0x0820, 0xFF100800},
    // Red 1 of 31, green 1 of 63, blue 31.
    {"R5G6B5", R5G6B5, 10, 0, {0x3F, 0x08}, 0x083F, 0xFF0804FF},
    {"R8G8B8", R8G8B8, 15, 0, {0x11, 0x22, 0x33}, 0x332211, 0xFF332211},
    {"X8R8G8B8", X8R8G8B8, 20, 0, {0x11, 0x22, 0x33, 0x44}, 0x44332211, 0xFF332211},
    {"A8R8G8B8", A8R8G8B8, 20, 0, {0x11, 0x22, 0x33, 0x44}, 0x44332211, 0x44332211},
    // Without palette entries the colour reads as black.
    {"Alpha8", Alpha8, 5, 0, {0x7F}, 0x7F, 0xFF000000},
    {"A4R4G4B4", A4R4G4B4, 10, 0, {0x34, 0x12}, 0x1234, 0x11223344},
    {"Palette4", Palette4, 3, 16, {}, 0, 0},
    {"Palette1", Palette1, 1, 2, {}, 0, 0},
    {"Palette2", Palette2, 2, 4, {}, 0, 0},
};

class EveryFormat : public ::testing::TestWithParam<FormatCase> {};

// Creates a 5x3 image with no line offset, so rows are packed and DataSize equals PackedSize;
// pixels and palette both start zeroed.
TEST_P(EveryFormat, CreateGivesZeroedRowsAndTheFormatsPalette)
{
    const FormatCase& c = GetParam();
    ImageData image;
    ASSERT_TRUE(image.CreateData(5, 3, c.format));
    EXPECT_EQ(image.ImageFormat(), c.format);
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.BytesPerLine(), c.bytesPerLineOf5);
    EXPECT_EQ(image.LineOffset(), c.bytesPerLineOf5);
    EXPECT_EQ(image.DataSize(), 3 * c.bytesPerLineOf5);
    EXPECT_EQ(image.PackedSize(), 3 * c.bytesPerLineOf5);
    EXPECT_EQ(image.Depth(), FormatDepth(c.format));
    EXPECT_EQ(image.Palette().Entries(), c.paletteEntries);
    EXPECT_EQ(image.HasPalette(), c.paletteEntries > 0);
    EXPECT_TRUE(AllZero(image.Palette().Data(), int64_t(c.paletteEntries) * 3));
    EXPECT_TRUE(AllZero(image.Data(), image.DataSize()));
}

// A line offset 3 bytes wider than the row leaves BytesPerLine at the packed width, while DataSize
// and RowData step by the wider offset; the padding bytes are zeroed too.
TEST_P(EveryFormat, AWiderLineOffsetPadsEveryRow)
{
    const FormatCase& c = GetParam();
    ImageData image;
    ASSERT_TRUE(image.CreateData(5, 3, c.format, c.bytesPerLineOf5 + 3));
    EXPECT_EQ(image.LineOffset(), c.bytesPerLineOf5 + 3);
    EXPECT_EQ(image.BytesPerLine(), c.bytesPerLineOf5);
    EXPECT_EQ(image.DataSize(), 3 * (c.bytesPerLineOf5 + 3));
    EXPECT_EQ(image.PackedSize(), 3 * c.bytesPerLineOf5);
    EXPECT_EQ(image.RowData(2), image.Data() + 2 * (c.bytesPerLineOf5 + 3));
    EXPECT_TRUE(AllZero(image.Data(), image.DataSize()));
}

TEST_P(EveryFormat, APixelIsReadBackWhereItWasPut)
{
    const FormatCase& c = GetParam();
    ImageData image;
    const int lineOffset = c.bytesPerLineOf5 + 3;
    ASSERT_TRUE(image.CreateData(5, 3, c.format, lineOffset));
    // Byte of column 3 within a row: from 8 bits up it is 3 x bytes per pixel, otherwise the byte
    // that holds the bits, e.g. 12 / 8 = 1 for Palette4 and 0 for Palette1 and Palette2.
    const int byteOfColumn3 = image.Depth() > 7 ? 3 * image.BytesPerPixel() : 3 * image.Depth() / 8;
    EXPECT_EQ(image.PixelAddress(3, 1), image.Data() + lineOffset + byteOfColumn3);
    // Both reads return 0 and each logs one line; GetPixelRGB's line has the same text as
    // GetPixel's.
    if (c.pixel.empty()) {
        // Formats below 8 bits are not read pixel by pixel.
        CopyDataSink viewer("Tracewell V2");
        EXPECT_EQ(image.GetPixel(3, 1), 0u);
        EXPECT_EQ(image.GetPixelRGB(3, 1), 0u);
        const std::string line = "ImageData::GetPixel unsupported format " + std::to_string(c.format) + "\n\n";
        ASSERT_EQ(viewer.Received().size(), 2u);
        EXPECT_EQ(viewer.Received()[0].text, line);
        EXPECT_EQ(viewer.Received()[1].text, line);
        return;
    }
    // Palette8 reads its colour through the palette, so entry 2 needs a colour before GetPixelRGB.
    if (c.format == Palette8) {
        image.Palette().SetColor(2, 10, 20, 30);
    }
    std::memcpy(image.PixelAddress(3, 1), c.pixel.data(), c.pixel.size());
    EXPECT_EQ(image.GetPixel(3, 1), c.raw);
    EXPECT_EQ(image.GetPixelRGB(3, 1), c.argb);
    // Only that pixel was touched.
    EXPECT_EQ(image.GetPixel(2, 1), 0u);
    EXPECT_EQ(image.GetPixel(4, 1), 0u);
    EXPECT_EQ(image.GetPixel(3, 0), 0u);
    EXPECT_EQ(image.GetPixel(3, 2), 0u);
}

// Rows are one byte wider than packed, and the case's pixel is placed at column 1 of row 2 of the
// outside memory.
TEST_P(EveryFormat, OutsidePixelsAreAttachedAndLeftToTheirOwner)
{
    const FormatCase& c = GetParam();
    const int lineOffset = c.bytesPerLineOf5 + 1;
    std::vector<uint8_t> pixels(size_t(lineOffset) * 3, 0);
    if (!c.pixel.empty()) {
        std::memcpy(pixels.data() + 2 * lineOffset + FormatBytesPerPixel(c.format), c.pixel.data(), c.pixel.size());
    }
    {
        ImageData image;
        ASSERT_TRUE(image.SetData(5, 3, lineOffset, c.format, pixels.data()));
        EXPECT_EQ(image.Data(), pixels.data());
        EXPECT_EQ(image.LineOffset(), lineOffset);
        EXPECT_EQ(image.BytesPerLine(), c.bytesPerLineOf5);
        EXPECT_EQ(image.Palette().Entries(), 0u);
        // Palette8 is skipped because SetData gives no palette entries here, so its colour could
        // not be entry 2's.
        if (!c.pixel.empty() && c.format != Palette8) {
            EXPECT_EQ(image.GetPixel(1, 2), c.raw);
            EXPECT_EQ(image.GetPixelRGB(1, 2), c.argb);
        }
        // Creating pixels of its own leaves the outside memory alone.
        ASSERT_TRUE(image.CreateData(2, 2, c.format));
        EXPECT_NE(image.Data(), pixels.data());
    }
    // After the image has gone out of scope, the outside bytes still hold the pixel: neither
    // CreateData nor the destructor wrote over them.
    if (!c.pixel.empty()) {
        EXPECT_EQ(0, std::memcmp(pixels.data() + 2 * lineOffset + FormatBytesPerPixel(c.format), c.pixel.data(),
                                 c.pixel.size()));
    }
}

// Each instance is named after its case, so a failure names the format.
INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ImageData, StartsEmptyWithoutPaletteEntries)
{
    const ImageData image;
    EXPECT_EQ(image.Data(), nullptr);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.LineOffset(), 0);
    EXPECT_EQ(image.BytesPerLine(), 0);
    EXPECT_EQ(image.ImageFormat(), NoImageFormat);
    EXPECT_EQ(image.TransparentColor(), 0u);
    EXPECT_EQ(image.Palette().Entries(), 0u);
    EXPECT_FALSE(image.HasPalette());
    EXPECT_FALSE(image.AuxFlag());
}

// Any position outside the 4x3 image maps to Data() rather than failing, and RowData does the same
// for rows -1 and 3; row 2 of four 4-byte pixels starts at 2 x 16 = 32.
TEST(ImageData, PositionsOutsideTheImageGiveTheStartOfThePixels)
{
    ImageData image;
    ASSERT_TRUE(image.CreateData(4, 3, X8R8G8B8));
    const uint8_t* start = image.Data();
    const int outside[][2] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {-5, 99}};
    for (const auto& p : outside) {
        EXPECT_EQ(image.PixelAddress(p[0], p[1]), start) << p[0] << "," << p[1];
    }
    EXPECT_EQ(image.RowData(-1), start);
    EXPECT_EQ(image.RowData(3), start);
    EXPECT_EQ(image.RowData(2), start + 32);
    // Below 8 bits a pixel's address is the byte that holds it.
    ASSERT_TRUE(image.CreateData(9, 2, Palette1));
    EXPECT_EQ(image.PixelAddress(3, 0), image.Data());
    // Nine 1-bit pixels need 2 bytes per row, so pixel (8, 1) sits at 1 x 2 + 8 / 8 = 3.
    EXPECT_EQ(image.PixelAddress(8, 1), image.Data() + 3);
    ASSERT_TRUE(image.CreateData(5, 1, Palette2));
    // Five 2-bit pixels: column 4 starts at bit 8, which is byte 1.
    EXPECT_EQ(image.PixelAddress(4, 0), image.Data() + 1);
}

// Sizes that would give a buffer smaller than its rows, or sizes beyond 32 bits.
struct RefusedSize {
    const char* name;
    int width;
    int height;
    uint32_t format;
    int lineOffset;
};

// Worked limits: 3 X8R8G8B8 pixels take 12 bytes, more than the offset 11. 0x40000000 pixels x 4
// bytes reaches 2^32, and 65536 x 65536 x 4 reaches 2^34. 0x01000000 rows of 0x100 bytes reach
// 2^32 even though each 16-byte row fits. An offset of 0 means packed rows and is not refused on
// its own.
const RefusedSize kRefused[] = {
    {"zeroWidth", 0, 3, X8R8G8B8, 0},
    {"zeroHeight", 3, 0, X8R8G8B8, 0},
    {"negativeWidth", -2, 3, X8R8G8B8, 0},
    {"negativeHeight", 3, -2, Palette8, 0},
    {"lineOffsetShorterThanARow", 3, 3, X8R8G8B8, 11},
    {"negativeLineOffset", 3, 3, R8G8B8, -9},
    {"noFormat", 3, 3, NoImageFormat, 0},
    {"unusedFormat10", 3, 3, 10, 0},
    {"formatBeyondTheTable", 3, 3, 77, 0},
    {"rowBeyond32Bits", 0x40000000, 1, A8R8G8B8, 0},
    {"imageBeyond32Bits", 65536, 65536, X8R8G8B8, 0},
    {"paddedImageBeyond32Bits", 16, 0x01000000, Palette8, 0x100},
};

class RefusedSizes : public ::testing::TestWithParam<RefusedSize> {};

// A refused CreateData logs one line with the size, format and offset as given. It leaves the old
// 2x2 R5G6B5 buffer in place, its first byte still 0x5A.
TEST_P(RefusedSizes, CreateDataLogsAndKeepsTheBuffer)
{
    const RefusedSize& c = GetParam();
    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, R5G6B5));
    image.Data()[0] = 0x5A;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(image.CreateData(c.width, c.height, ImageFormat(c.format), c.lineOffset));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "ImageData::CreateData refused " + std::to_string(c.width) + " x " +
                                             std::to_string(c.height) + " pixels of format " +
                                             std::to_string(int(c.format)) + " with line offset " +
                                             std::to_string(c.lineOffset) + "\n");
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.ImageFormat(), R5G6B5);
    EXPECT_EQ(image.Data()[0], 0x5A);
}

// SetData refuses the same cases. Only the start of its log line is checked, and the buffer keeps
// its own pixels rather than pointing at outside.
TEST_P(RefusedSizes, SetDataLogsAndKeepsTheBuffer)
{
    const RefusedSize& c = GetParam();
    uint8_t outside[16] = {};
    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, R5G6B5));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(image.SetData(c.width, c.height, c.lineOffset, ImageFormat(c.format), outside));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text.rfind("ImageData::SetData refused ", 0), 0u);
    EXPECT_NE(image.Data(), outside);
    EXPECT_EQ(image.Width(), 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizes, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedSize>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A null pixel pointer is refused, and the empty buffer stays empty.
TEST(ImageData, SetDataRefusesMissingPixels)
{
    ImageData image;
    EXPECT_FALSE(image.SetData(4, 4, 0, X8R8G8B8, nullptr));
    EXPECT_EQ(image.Data(), nullptr);
    EXPECT_EQ(image.Width(), 0);
}

TEST(ImageData, SetDataOnAnOwningBufferFreesItsPixelsButKeepsThePalette)
{
    // The sanitizer's leak check fails this test if the owned pixels were kept.
    uint8_t outside[4] = {1, 2, 3, 4};
    ImageData image;
    ASSERT_TRUE(image.CreateData(16, 16, Palette8));
    image.Palette().SetColor(5, 1, 2, 3);
    // Line offset 0 takes the packed row, 2 bytes here, and the 256-entry palette made by
    // CreateData survives the switch.
    ASSERT_TRUE(image.SetData(2, 2, 0, Palette8, outside));
    EXPECT_EQ(image.Data(), outside);
    EXPECT_EQ(image.LineOffset(), 2);
    EXPECT_EQ(image.Palette().Entries(), 256u);
    EXPECT_EQ(image.Palette().Green(5), 2);
    // Pixel (1, 1) in packed 2-byte rows is outside[1 x 2 + 1], which holds 4.
    EXPECT_EQ(image.GetPixel(1, 1), 4u);
}

TEST(ImageData, SetOwnsDataHandsTheMemoryToTheBuffer)
{
    // Eight zeroed bytes are two X8R8G8B8 pixels; SetData alone would leave them to the caller.
    uint8_t* pixels = new uint8_t[8]();
    ImageData image;
    ASSERT_TRUE(image.SetData(2, 1, 0, X8R8G8B8, pixels));
    image.SetOwnsData(true);  // freed by the buffer; the leak check catches it if not
}

// Builds a 3x2 Palette8 source with 8-byte rows. Every byte is 0x10 x row + column, so padding can
// be told from pixels: a copy that kept the stride would show 0x03 where a packed copy has 0x10.
ImageData PaddedSource()
{
    ImageData source;
    EXPECT_TRUE(source.CreateData(3, 2, Palette8, 8));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            source.Data()[y * 8 + x] = uint8_t(0x10 * y + x);  // padding bytes too
        }
    }
    source.Palette().SetColor(7, 70, 80, 90);
    source.SetTransparentColor(0x123456);
    source.SetAuxFlag(true);
    return source;
}

// Checks a copy of PaddedSource: rows shrink to the 3 packed bytes, and the palette, transparent
// colour and aux flag come along.
void ExpectTightCopyOfPaddedSource(const ImageData& copy)
{
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.ImageFormat(), Palette8);
    EXPECT_EQ(copy.LineOffset(), 3);
    EXPECT_EQ(copy.BytesPerLine(), 3);
    const uint8_t expected[] = {0x00, 0x01, 0x02, 0x10, 0x11, 0x12};
    ASSERT_NE(copy.Data(), nullptr);
    EXPECT_EQ(0, std::memcmp(copy.Data(), expected, sizeof expected));
    EXPECT_EQ(copy.Palette().Blue(7), 90);
    EXPECT_EQ(copy.TransparentColor(), 0x123456u);
    EXPECT_TRUE(copy.AuxFlag());
}

TEST(ImageData, ACopyHasTightRowsAndTheSourcesPaletteFlagAndColour)
{
    const ImageData source = PaddedSource();
    const ImageData copy(source);
    ExpectTightCopyOfPaddedSource(copy);
    // The copy has its own pixels and does not share the source's.
    EXPECT_NE(copy.Data(), source.Data());
}

TEST(ImageData, AssignmentReplacesPixelsAndAttributes)
{
    const ImageData source = PaddedSource();
    ImageData target;
    ASSERT_TRUE(target.CreateData(40, 40, A8R8G8B8));
    target = source;
    ExpectTightCopyOfPaddedSource(target);

    // Assigning through a reference to itself keeps the same pixel memory and the same contents.
    ImageData& self = target;
    const uint8_t* before = target.Data();
    target = self;
    EXPECT_EQ(target.Data(), before);
    ExpectTightCopyOfPaddedSource(target);
}

TEST(ImageData, AssigningAnEmptyBufferEmptiesTheTarget)
{
    ImageData target;
    ASSERT_TRUE(target.CreateData(4, 4, X8R8G8B8));
    // Assigning a default buffer drops the target's pixels, size, format and palette.
    target = ImageData();
    EXPECT_EQ(target.Data(), nullptr);
    EXPECT_EQ(target.Width(), 0);
    EXPECT_EQ(target.Height(), 0);
    EXPECT_EQ(target.ImageFormat(), NoImageFormat);
    EXPECT_EQ(target.Palette().Entries(), 0u);
}

// Create(2) cuts the palette to two entries, so index 9 lies beyond them. The red, green and blue
// lookups each log once, and GetPixelRGB gives opaque black.
TEST(ImageData, APaletteLookupBeyondTheEntriesIsLoggedAndBlack)
{
    ImageData image;
    ASSERT_TRUE(image.CreateData(1, 1, Palette8));
    image.Palette().Create(2);
    image.Data()[0] = 9;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_EQ(image.GetPixelRGB(0, 0), 0xFF000000u);
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "Palette::Red Index out of bounds (9 > 2)\n");
    EXPECT_EQ(viewer.Received()[1].text, "Palette::Green Index out of bounds (9 > 2)\n");
    EXPECT_EQ(viewer.Received()[2].text, "Palette::Blue Index out of bounds (9 > 2)\n");
}

}  // namespace
