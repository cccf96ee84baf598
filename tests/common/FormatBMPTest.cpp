/*
 * Exercises the BMP plug-in's Load, IsFileOfType, CanSave and Save against files assembled byte by
 * byte. Bmp, Table and Masks build the file header, the information header, an optional colour
 * table or bitfield masks, and the raw pixel rows. Each BmpCase pairs such a file with the format,
 * size, top-first unpadded rows and palette that the loader must produce. The hostile-header tests
 * and the malformed-RLE tests check one of two outcomes: Load refuses with one log line, captured
 * by a CopyDataSink, or it keeps the pixels decoded so far. The save tests round-trip Patterned
 * images and read fields of the written file at fixed little-endian offsets.
 */
#include "Common/Grafik/formats/FormatBMP.h"
#include "Common/Grafik/image/ImageSet.h"

#include "ByteFixture.h"
#include "CopyDataSink.h"
#include "ImageBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::B;
using testsupport::ByteFixture;
using testsupport::CopyDataSink;
using testsupport::Patterned;
using testsupport::Rows;
using testsupport::SavableFormats;
using testsupport::TempFolder;

struct Rgb {
    int red, green, blue;
};

// Cases brace-initialise it in field order. So {1, 1, 8, 0, 300} asks for 300 colours, and {1, 1,
// 8, 0, 2, 108} also declares a 108-byte information header. When left out, compression stays 0
// (uncompressed), the colour count stays 0 and the header size stays 40.
struct Header {
    int32_t width;
    int32_t height;
    uint16_t bits;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t headerSize = 40;
};

// File header, 40-byte information header, then `rest` (table and pixels).
std::string Bmp(const Header& h, const std::string& rest)
{
    // All fields are little-endian. The file size and the pixel-data offset are written as zero,
    // one plane is declared, and the image size, resolutions and important-colour count stay zero.
    // Only 40 header bytes are written whatever headerSize says, so a larger declared size needs
    // its extra bytes at the front of rest.
    return ByteFixture()
        .Raw("BM")
        .U32(0)
        .U32(0)
        .U32(0)
        .U32(h.headerSize)
        .U32(uint32_t(h.width))
        .U32(uint32_t(h.height))
        .U16(1)
        .U16(h.bits)
        .U32(h.compression)
        .U32(0)
        .U32(0)
        .U32(0)
        .U32(h.colorsUsed)
        .U32(0)
        .Raw(rest)
        .Text();
}

std::string Table(const std::vector<Rgb>& colours)
{
    ByteFixture table;
    for (const Rgb& c : colours) {
        // Each entry is stored blue, green, red, then a zero byte, the order that BMP colour
        // tables use.
        table.U8(c.blue).U8(c.green).U8(c.red).U8(0);
    }
    return table.Text();
}

// 256 entries, entry i = (i, 255 - i, 7).
std::vector<Rgb> Ramp(int count)
{
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        // Entry i is (i, 255 - i, 7), so Ramp(8) ends with (7, 248, 7), as the
        // Palette4EightColours case expects.
        colours.push_back({i, 255 - i, 7});
    }
    return colours;
}

// One loadable file and what Load must make of it. paletteEntries is the count the loaded palette
// reports, which can exceed both the table in the file and the entries listed in palette.
struct BmpCase {
    const char* name;
    std::string bytes;
    ImageFormat format;
    int width;
    int height;
    std::string pixels;        // rows top first, without padding
    std::vector<Rgb> palette;  // the first entries
    uint32_t paletteEntries;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const BmpCase& c, std::ostream* out) { *out << c.name; }

// Two rows of a 2 x 2 24-bit image, each 6 pixel bytes plus 2 padding bytes so that every row is a
// multiple of four bytes. With a positive height the first stored row is the bottom one, so
// Rgb24BottomUp expects 7..12 before 1..6. The negative height of Rgb24TopDown keeps the stored
// order.
const std::string kRows24 = B({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
// Writes the red, green and blue bitfield masks that follow the 40-byte header when compression is
// 3.
std::string Masks(uint32_t red, uint32_t green, uint32_t blue)
{
    return ByteFixture().U32(red).U32(green).U32(blue).Text();
}

const std::string kMasks565 = Masks(0xF800, 0x07E0, 0x001F);

// In Palette8FullTable each 3-byte row is padded to 4, and the stored bottom row 0, 1, 255 comes
// after the top row 9, 8, 7 in the expected pixels. In Rgb16Masks565BecomesX1R5G5B5 the 5-6-5
// pixel 0x07E0 (full green) becomes 0x03E0 and 0xFFFF becomes 0x7FFF, with the lowest green bit
// dropped. Palette4EightColours declares 8 colours, yet 16 entries are reported, with entry 8
// black. LongerInformationHeader adds 68 zero bytes so that the table starts after the declared
// 108.
const std::vector<BmpCase>& Cases()
{
    // In Rle8RunDeltaRun, 3,7 writes three 7s, 0,2,1,0 moves one pixel right and leaves a 0, 2,9
    // writes two 9s, and 0,1 ends the bitmap. In Rle8RowsAndAbsoluteRun, 0,3 copies 1,2,3 plus a
    // pad byte that keeps the stream word aligned, 0,0 ends the bottom row, and 4,5 fills the top
    // row. In the top-down RLE4 case, 3,0x12 gives nibbles 1,2,1, the absolute runs give 4,5,6 and
    // then A..E, and 1,0xF0 adds F. LastRowWithoutItsPadding drops only the final row's two
    // padding bytes.
    static const std::vector<BmpCase> cases = {
        {"Rgb24BottomUp", Bmp({2, 2, 24}, kRows24), R8G8B8, 2, 2, B({7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}), {}, 0},
        {"Rgb24TopDown", Bmp({2, -2, 24}, kRows24), R8G8B8, 2, 2, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), {}, 0},
        {"Palette8FullTable",
         Bmp({3, 2, 8}, Table(Ramp(256)) + B({0, 1, 255, 0, 9, 8, 7, 0})),
         Palette8,
         3,
         2,
         B({9, 8, 7, 0, 1, 255}),
         {{0, 255, 7}, {1, 254, 7}, {2, 253, 7}},
         256},
        {"Palette4EightColours",
         Bmp({3, 1, 4, 0, 8}, Table(Ramp(8)) + B({0x12, 0x70, 0, 0})),
         Palette4,
         3,
         1,
         B({0x12, 0x70}),
         {{0, 255, 7},
          {1, 254, 7},
          {2, 253, 7},
          {3, 252, 7},
          {4, 251, 7},
          {5, 250, 7},
          {6, 249, 7},
          {7, 248, 7},
          {0, 0, 0}},
         16},
        {"Palette1Width9",
         Bmp({9, 1, 1}, Table({{0, 0, 0}, {255, 128, 1}}) + B({0xAA, 0x80, 0, 0})),
         Palette1,
         9,
         1,
         B({0xAA, 0x80}),
         {{0, 0, 0}, {255, 128, 1}},
         2},
        {"Rgb16WithoutMasks",
         Bmp({2, 1, 16}, B({0xFF, 0x7F, 0x1F, 0x00})),
         X1R5G5B5,
         2,
         1,
         B({0xFF, 0x7F, 0x1F, 0}),
         {},
         0},
        {"Rgb16Masks565BecomesX1R5G5B5",
         Bmp({2, 1, 16, 3}, kMasks565 + B({0xFF, 0xFF, 0xE0, 0x07})),
         X1R5G5B5,
         2,
         1,
         B({0xFF, 0x7F, 0xE0, 0x03}),
         {},
         0},
        {"Rgb16Masks555",
         Bmp({1, 1, 16, 3}, Masks(0x7C00, 0x3E0, 0x1F) + B({0x34, 0x12, 0, 0})),
         X1R5G5B5,
         1,
         1,
         B({0x34, 0x12}),
         {},
         0},
        {"Rgb32", Bmp({1, 1, 32}, B({1, 2, 3, 4})), X8R8G8B8, 1, 1, B({1, 2, 3, 4}), {}, 0},
        {"Rgb32MasksAreSkipped",
         Bmp({1, 1, 32, 3}, Masks(0xFF0000, 0xFF00, 0xFF) + B({1, 2, 3, 4})),
         X8R8G8B8,
         1,
         1,
         B({1, 2, 3, 4}),
         {},
         0},
        {"LongerInformationHeader",
         Bmp({1, 1, 8, 0, 2, 108}, std::string(68, '\0') + Table({{1, 2, 3}, {4, 5, 6}}) + B({1, 0, 0, 0})),
         Palette8,
         1,
         1,
         B({1}),
         {{1, 2, 3}, {4, 5, 6}, {0, 0, 0}},
         256},
        {"Rle8RunDeltaRun",
         Bmp({6, 1, 8, 1}, Table(Ramp(256)) + B({3, 7, 0, 2, 1, 0, 2, 9, 0, 1})),
         Palette8,
         6,
         1,
         B({7, 7, 7, 0, 9, 9}),
         {{0, 255, 7}},
         256},
        {"Rle8RowsAndAbsoluteRun",
         Bmp({4, 2, 8, 1}, Table(Ramp(256)) + B({0, 3, 1, 2, 3, 0, 0, 0, 4, 5, 0, 1})),
         Palette8,
         4,
         2,
         B({5, 5, 5, 5, 1, 2, 3, 0}),
         {{0, 255, 7}},
         256},
        {"Rle4RunsAndAbsoluteRuns",
         Bmp({6, -2, 4, 2},
             Table(Ramp(16)) + B({3, 0x12, 0, 3, 0x45, 0x60, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 1, 0xF0, 0, 1})),
         Palette4,
         6,
         2,
         B({0x12, 0x14, 0x56, 0xAB, 0xCD, 0xEF}),
         {{0, 255, 7}},
         16},
        {"LastRowWithoutItsPadding",
         Bmp({2, 2, 24}, kRows24.substr(0, 14)),
         R8G8B8,
         2,
         2,
         B({7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}),
         {},
         0},
    };
    return cases;
}

// Runs LoadsPixelsAndPalette once for each BmpCase.
class BmpVariant : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpVariant, LoadsPixelsAndPalette)
{
    const BmpCase& c = GetParam();
    TempFolder folder;
    folder.WriteFile("picture.bmp", c.bytes);
    const CFormatBMP format;
    // Collects the messages that Load logs while this sink exists, so each case sees only its own.
    CopyDataSink viewer("Tracewell V2");
    // Load returns a new set or null. The unique_ptr takes ownership, so nothing leaks when an
    // assertion returns early.
    const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("picture.bmp").c_str()));
    ASSERT_NE(set, nullptr);
    // The streamed text is evaluated only when the expectation fails, so the first message is
    // indexed only when one exists.
    EXPECT_TRUE(viewer.Received().empty()) << viewer.Received()[0].text;
    ASSERT_EQ(set->FrameCount(), 1u);
    // A plain BMP yields no mask on the first layer.
    EXPECT_EQ(set->Frame(0)->Layer(0)->Mask(), nullptr);
    const ImageData* image = set->Image(0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageFormat(), c.format);
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(image->Height(), c.height);
    EXPECT_EQ(Rows(*image), c.pixels);
    // Compares the reported entry count. The loop below then checks only the leading entries that
    // the case lists.
    EXPECT_EQ(image->Palette().Entries(), c.paletteEntries);
    for (uint32_t i = 0; i < c.palette.size(); ++i) {
        EXPECT_EQ(image->Palette().Red(i), c.palette[i].red) << i;
        EXPECT_EQ(image->Palette().Green(i), c.palette[i].green) << i;
        EXPECT_EQ(image->Palette().Blue(i), c.palette[i].blue) << i;
    }
}

// The generator names each instance after BmpCase::name, which is why the case names contain only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(FormatBMP, BmpVariant, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BmpCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A file that Load must refuse. When line is given, it is the exact tail of the log message after
// the path.
struct BadBmp {
    const char* name;
    std::string bytes;
    // The whole log line where it matters, after the file name.
    const char* line = nullptr;
};

TEST(FormatBMP, HostileHeadersAreRefusedWithALogLine)
{
    const std::string table = Table(Ramp(256));
    // Every case must make Load return null and log exactly one message starting with the
    // plug-in's name. The file header takes 14 bytes, so "header cut after the bit count" keeps 30
    // bytes, ending right after size, width, height, planes and bit count. "header cut short"
    // stops one byte into the width. "rows missing" keeps 8 of the 16 bytes, one row of two.
    // INT32_MIN as a height cannot be negated within int32_t.
    const BadBmp cases[] = {
        {"zero width", Bmp({0, 2, 24}, kRows24)},
        {"negative width", Bmp({-2, 2, 24}, kRows24)},
        {"zero height", Bmp({2, 0, 24}, kRows24)},
        {"smallest height", Bmp({2, INT32_MIN, 24}, kRows24)},
        {"huge sizes", Bmp({100000, 100000, 24}, kRows24)},
        {"largest sizes", Bmp({0x7FFFFFFF, 0x7FFFFFFF, 32}, kRows24)},
        {"huge negative height", Bmp({2, -2000000000, 24}, kRows24)},
        {"rows missing", Bmp({2, 2, 24}, kRows24.substr(0, 8))},
        {"colours beyond the depth", Bmp({1, 1, 8, 0, 300}, Table(Ramp(300)) + B({0, 0, 0, 0}))},
        {"colours beyond the data", Bmp({1, 1, 4, 0, 16}, Table(Ramp(2))), ": the file ends inside its colour table\n"},
        {"colour table cut short", Bmp({1, 1, 8, 0, 16}, Table(Ramp(15))), ": the file ends inside its colour table\n"},
        {"lying colour count", Bmp({1, 1, 8, 0, 0xFFFFFFFF}, table + B({0, 0, 0, 0}))},
        {"header cut short", B({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 5}),
         ": the file ends inside its header\n"},
        {"header cut after the bit count", Bmp({2, 2, 24}, "").substr(0, 30), ": the file ends inside its header\n"},
        {"header size below 40", Bmp({2, 2, 24, 0, 0, 12}, kRows24)},
        {"header size beyond the file", Bmp({2, 2, 24, 0, 0, 0x7FFFFFFF}, kRows24)},
        {"RLE sizes beyond the data", Bmp({60000, 60000, 8, 1}, table + B({0, 1}))},
    };
    TempFolder folder;
    const CFormatBMP format;
    for (const BadBmp& c : cases) {
        folder.WriteFile("bad.bmp", c.bytes);
        CopyDataSink viewer("Tracewell V2");
        EXPECT_EQ(format.Load(folder.WindowsPath("bad.bmp").c_str()), nullptr) << c.name;
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(viewer.Received()[0].text.rfind("CFormatBMP::Load", 0), 0u) << c.name;
        if (c.line != nullptr) {
            // The full expected text is the prefix, a space, the file's path and the case's tail.
            EXPECT_EQ(viewer.Received()[0].text, "CFormatBMP::Load " + folder.WindowsPath("bad.bmp") + c.line)
                << c.name;
        }
    }
}

TEST(FormatBMP, UnsupportedBitCountIsLoggedInItsOwnWords)
{
    TempFolder folder;
    folder.WriteFile("seven.bmp", Bmp({1, 1, 7}, B({0, 0, 0, 0})));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_EQ(CFormatBMP().Load(folder.WindowsPath("seven.bmp").c_str()), nullptr);
    ASSERT_EQ(viewer.Received().size(), 1u);
    // Matched exactly, including the doubled space after the prefix and the two trailing newlines.
    EXPECT_EQ(viewer.Received()[0].text, "CFormatBMP::Load  biBitCount 7 not supported yet.\n\n");
}

// An RLE stream that breaks the rules. Load must still return an image, and pixels holds what it
// keeps, top row first.
struct BadRle {
    const char* name;
    Header header;
    std::string stream;
    std::string pixels;  // what is kept, rows top first
};

TEST(FormatBMP, MalformedRleStaysInsideTheImageAndKeepsWhatItDecoded)
{
    // With width 3, a run of 5 keeps three 7s. In "delta below the image" the later 2,9 run is
    // dropped, leaving 4, 0. In "delta past the row end" the 200-pixel jump drops 2,9, then 0,0
    // moves to the top row, where 1,3 writes a 3. A stream that stops after 2,3 leaves the third
    // pixel 0. A four-bit run of 6 over width 3 keeps nibbles 1,2,1 as 0x12, 0x10. An absolute run
    // of 4 nibbles with one data byte keeps 9, 8 and zeros.
    const BadRle cases[] = {
        {"run past the row end", {3, 1, 8, 1}, B({5, 7, 0, 1}), B({7, 7, 7})},
        {"absolute run past the row end", {2, 1, 8, 1}, B({0, 4, 1, 2, 3, 4, 0, 1}), B({1, 2})},
        {"delta below the image", {2, 1, 8, 1}, B({1, 4, 0, 2, 0, 5, 2, 9, 0, 1}), B({4, 0})},
        {"delta past the row end", {2, 2, 8, 1}, B({0, 2, 200, 0, 2, 9, 0, 0, 1, 3, 0, 1}), B({3, 0, 0, 0})},
        {"lines past the last row", {1, 1, 8, 1}, B({1, 6, 0, 0, 1, 8, 0, 0, 1, 8, 0, 1}), B({6})},
        {"no end of bitmap", {3, 1, 8, 1}, B({2, 3}), B({3, 3, 0})},
        {"four-bit run past the row end", {3, 1, 4, 2}, B({6, 0x12, 0, 1}), B({0x12, 0x10})},
        {"four-bit data ends in an absolute run", {4, 1, 4, 2}, B({0, 4, 0x98}), B({0x98, 0x00})},
    };
    TempFolder folder;
    const CFormatBMP format;
    for (const BadRle& c : cases) {
        // The table has 1 << bits entries, 256 or 16, the size a zero colour count stands for at
        // these depths.
        folder.WriteFile("rle.bmp", Bmp(c.header, Table(Ramp(1 << c.header.bits)) + c.stream));
        CopyDataSink viewer("Tracewell V2");
        const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("rle.bmp").c_str()));
        // The image is kept despite the damage, and exactly one message is logged.
        ASSERT_NE(set, nullptr) << c.name;
        EXPECT_EQ(Rows(*set->Image(0, 0)), c.pixels) << c.name;
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        EXPECT_EQ(viewer.Received()[0].text.rfind("CFormatBMP::Load", 0), 0u) << c.name;
    }
}

TEST(FormatBMP, TakesFilesByTheirSignature)
{
    TempFolder folder;
    // Only the first two bytes matter. "BM" is accepted under a .dat name, while "MB", a lone "B"
    // and a missing file are not.
    folder.WriteFile("a.dat", "BM");
    folder.WriteFile("b.bmp", "MB whatever");
    folder.WriteFile("c.bmp", "B");
    const CFormatBMP format;
    EXPECT_TRUE(format.IsFileOfType(folder.WindowsPath("a.dat").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("b.bmp").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("c.bmp").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("missing.bmp").c_str()));
    EXPECT_EQ(format.Load(folder.WindowsPath("missing.bmp").c_str()), nullptr);
}

TEST(FormatBMP, CanSaveTheBitmapDepths)
{
    const CFormatBMP format;
    // A null image cannot be saved.
    EXPECT_FALSE(format.CanSave(nullptr));
    // The order of this list is part of the expectation.
    EXPECT_EQ(SavableFormats(format),
              (std::vector<ImageFormat>{Palette8, X1R5G5B5, R8G8B8, X8R8G8B8, Palette4, Palette1}));
}

class BmpRoundTrip : public testing::TestWithParam<ImageFormat> {};

TEST_P(BmpRoundTrip, SavedImageLoadsBackTheSame)
{
    // A width of 9 leaves every depth except X8R8G8B8 with padding at the row end. For example, 27
    // bytes of R8G8B8 are padded to 28, and 2 bytes of Palette1 are padded to 4.
    const ImageData image = Patterned(GetParam(), 9, 3);
    TempFolder folder;
    const CFormatBMP format;
    ASSERT_TRUE(format.Save(folder.WindowsPath("trip.bmp").c_str(), &image, nullptr));
    const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("trip.bmp").c_str()));
    ASSERT_NE(set, nullptr);
    const ImageData* back = set->Image(0, 0);
    EXPECT_EQ(back->ImageFormat(), image.ImageFormat());
    EXPECT_EQ(back->Width(), 9);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(Rows(*back), Rows(image));
    EXPECT_TRUE(back->Palette() == image.Palette());
}

INSTANTIATE_TEST_SUITE_P(FormatBMP, BmpRoundTrip,
                         testing::Values(Palette8, X1R5G5B5, R8G8B8, X8R8G8B8, Palette4, Palette1));

// Reads a little-endian 32-bit value. Each char goes through uint8_t first, so bytes above 0x7F
// are not sign-extended.
uint32_t U32At(const std::string& bytes, size_t offset)
{
    return uint32_t(uint8_t(bytes[offset])) | uint32_t(uint8_t(bytes[offset + 1])) << 8 |
           uint32_t(uint8_t(bytes[offset + 2])) << 16 | uint32_t(uint8_t(bytes[offset + 3])) << 24;
}

TEST(FormatBMP, SavedFileHasTheLayoutOfItsDepth)
{
    TempFolder folder;
    const CFormatBMP format;
    ImageData mono;
    ASSERT_TRUE(mono.CreateData(9, 2, Palette1));
    mono.RowData(0)[0] = 0xAA;
    mono.RowData(1)[1] = 0x80;
    mono.Palette().SetColor(1, 10, 20, 30);
    ASSERT_TRUE(format.Save(folder.WindowsPath("mono.bmp").c_str(), &mono, nullptr));
    const std::string file = folder.ReadFile("mono.bmp");
    // 54 header bytes, an 8-byte table of two entries, and two rows whose 2 bytes of bits are each
    // padded to 4.
    ASSERT_EQ(file.size(), 54u + 8u + 2u * 4u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    // Offset 2 holds the file size, 70 here.
    EXPECT_EQ(U32At(file, 2), file.size());
    // Offset 10 is the pixel offset, 54 + 8 = 62. Offset 14 holds the header size, 22 the height,
    // 28 the low byte of the bit count, and 46 the colour count, which is left at 0.
    EXPECT_EQ(U32At(file, 10), 62u);
    EXPECT_EQ(U32At(file, 14), 40u);
    EXPECT_EQ(U32At(file, 22), 2u);
    EXPECT_EQ(file[28], 1);
    EXPECT_EQ(U32At(file, 46), 0u);
    // Entry 1, set to (10, 20, 30), is stored blue first as 30, 20, 10, 0.
    EXPECT_EQ(file.substr(54, 8), B({0, 0, 0, 0, 30, 20, 10, 0}));
    // Bottom row first, each padded to four bytes.
    EXPECT_EQ(file.substr(62), B({0, 0x80, 0, 0, 0xAA, 0, 0, 0}));

    ImageData colour;
    ASSERT_TRUE(colour.CreateData(1, 1, R8G8B8));
    colour.SetPalette(Palette(256));
    ASSERT_TRUE(format.Save(folder.WindowsPath("colour.bmp").c_str(), &colour, nullptr));
    const std::string colourFile = folder.ReadFile("colour.bmp");
    // 54 header bytes plus one 3-byte pixel padded to 4. The pixel offset of 54 shows that no
    // colour table is written for 24 bits, although the image carries a 256-entry palette.
    EXPECT_EQ(colourFile.size(), 58u);
    EXPECT_EQ(U32At(colourFile, 10), 54u);

    ImageData words;
    ASSERT_TRUE(words.CreateData(1, 1, X1R5G5B5));
    ASSERT_TRUE(format.Save(folder.WindowsPath("words.bmp").c_str(), &words, nullptr));
    // X1R5G5B5 is written with a bit count of 16.
    EXPECT_EQ(folder.ReadFile("words.bmp")[28], 16);
}

TEST(FormatBMP, ShortPaletteIsSavedSoThatItReadsBack)
{
    ImageData image;
    ASSERT_TRUE(image.CreateData(3, 1, Palette8));
    Palette few(5);
    few.SetColor(4, 200, 100, 50);
    image.SetPalette(few);
    image.RowData(0)[0] = 4;
    image.RowData(0)[2] = 1;
    TempFolder folder;
    const CFormatBMP format;
    // The palette has only 5 entries, fewer than the 256 that 8 bits can index.
    ASSERT_TRUE(format.Save(folder.WindowsPath("few.bmp").c_str(), &image, nullptr));
    const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("few.bmp").c_str()));
    ASSERT_NE(set, nullptr);
    const ImageData* back = set->Image(0, 0);
    // The indices come back unchanged.
    EXPECT_EQ(Rows(*back), B({4, 0, 1}));
    // Index 4 reads as 0xFF followed by 200, 100 and 50 as 0xC8, 0x64, 0x32. Index 1 was never set
    // and reads back as opaque black.
    EXPECT_EQ(back->GetPixelRGB(0, 0), 0xFFC86432u);
    EXPECT_EQ(back->GetPixelRGB(1, 0), 0xFF000000u);
}

TEST(FormatBMP, SaveRefusesWhatItCannotWrite)
{
    TempFolder folder;
    const CFormatBMP format;
    ImageData alpha;
    ASSERT_TRUE(alpha.CreateData(1, 1, A8R8G8B8));
    // A8R8G8B8 is refused before any file is created.
    EXPECT_FALSE(format.Save(folder.WindowsPath("alpha.bmp").c_str(), &alpha, nullptr));
    EXPECT_FALSE(folder.Exists("alpha.bmp"));
    ImageData empty;
    // An ImageData without CreateData is refused.
    EXPECT_FALSE(format.Save(folder.WindowsPath("empty.bmp").c_str(), &empty, nullptr));
    ImageData image;
    ASSERT_TRUE(image.CreateData(1, 1, R8G8B8));
    // A path inside a folder that does not exist makes Save fail.
    EXPECT_FALSE(format.Save(folder.WindowsPath("no/such/folder.bmp").c_str(), &image, nullptr));
}

}  // namespace
