/*
 * The tests check CFormatTGA, called directly, by building TGA files byte by byte from a Header
 * and trailing bytes. Each file is written to a temporary folder, loaded, and compared by rows,
 * palette and log lines captured with CopyDataSink. Parameterised cases cover orientation, colour
 * maps, 15/16/24/32-bit pixels and run-length packets. Other tests check refused headers,
 * malformed packets kept inside the image, detection by name or footer, the savable formats, round
 * trips, the saved byte layout, a mask saved as alpha and refused saves.
 */
#include "Common/Grafik/formats/FormatTGA.h"
#include "Common/Grafik/image/ImageSet.h"

#include "ByteFixture.h"
#include "CopyDataSink.h"
#include "ImageBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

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

// Defaults describe a 1 by 1, uncompressed, 24-bit true-colour image stored bottom up. Cases use
// designated initialisers to override single fields, which must appear in declaration order.
struct Header {
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t imageType = 2;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t bits = 24;
    uint8_t descriptor = 0;
};

// Writes the 18-byte header in file order, with the x and y origins as zero, followed by the raw
// rest of the file.
std::string Tga(const Header& h, const std::string& rest)
{
    return ByteFixture()
        .U8(h.idLength)
        .U8(h.mapType)
        .U8(h.imageType)
        .U16(h.mapFirst)
        .U16(h.mapLength)
        .U8(h.mapEntrySize)
        .U16(0)
        .U16(0)
        .U16(h.width)
        .U16(h.height)
        .U8(h.bits)
        .U8(h.descriptor)
        .Raw(rest)
        .Text();
}

// The 26-byte TGA 2.0 footer: two zero offsets of 4 bytes each, the signature text with its dot,
// and a closing NUL.
const std::string kFooter = std::string(8, '\0') + "TRUEVISION-XFILE." + std::string(1, '\0');

struct Rgb {
    int red, green, blue;
};

struct TgaCase {
    const char* name;
    // The whole file, header included.
    std::string bytes;
    ImageFormat format;
    std::string pixels;  // rows top first
    // Palette entries checked by index; 256 entries whenever format is 1.
    std::vector<std::pair<uint32_t, Rgb>> palette;
};

void PrintTo(const TgaCase& c, std::ostream* out) { *out << c.name; }

// Two rows of two 24-bit pixels, 12 bytes in all.
const std::string kRows24 = B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// Worked examples follow. Without descriptor bit 0x20 the first stored row is the bottom one, so
// Rgb24BottomUp swaps its rows. A colour map starting at 16 fills entries 16 to 19 from BGR
// triples, so 1,2,3 becomes red 3, green 2, blue 1, and entries 15 and 20 stay black. 16-bit map
// entries 0x7C00 and 0x001F expand to full red and full blue. A run-length header 0x81 repeats the
// next pixel twice, while 0x00 is a raw packet of one pixel.
const std::vector<TgaCase>& Cases()
{
    // In Grey8RunsCrossRowEnds a run of four 5s fills the bottom row and spills into the top row.
    // A raw packet of 6 and 7 then finishes the top row, giving 5,6,7 on top and 5,5,5 below.
    static const std::vector<TgaCase> cases = {
        {"Rgb24BottomUp",
         Tga({.width = 2, .height = 2}, kRows24),
         R8G8B8,
         B({7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}),
         {}},
        {"Rgb24TopDown", Tga({.width = 2, .height = 2, .descriptor = 0x20}, kRows24), R8G8B8, kRows24, {}},
        {"ImageIdIsSkipped", Tga({.idLength = 3}, "abc" + B({1, 2, 3})), R8G8B8, B({1, 2, 3}), {}},
        {"WithFooter", Tga({}, B({1, 2, 3}) + kFooter), R8G8B8, B({1, 2, 3}), {}},
        {"Grey8",
         Tga({.imageType = 3, .width = 2, .bits = 8}, B({0, 200})),
         Palette8,
         B({0, 200}),
         {{0, {0, 0, 0}}, {200, {200, 200, 200}}, {255, {255, 255, 255}}}},
        {"ColourMapFromIndex16",
         Tga({.mapType = 1, .imageType = 1, .mapFirst = 16, .mapLength = 4, .mapEntrySize = 24, .width = 2, .bits = 8},
             B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 19})),
         Palette8,
         B({16, 19}),
         {{15, {0, 0, 0}}, {16, {3, 2, 1}}, {17, {6, 5, 4}}, {19, {12, 11, 10}}, {20, {0, 0, 0}}, {0, {0, 0, 0}}}},
        {"ColourMap16BitEntries",
         Tga({.mapType = 1, .imageType = 1, .mapLength = 2, .mapEntrySize = 16, .bits = 8},
             B({0x00, 0x7C, 0x1F, 0x00, 1})),
         Palette8,
         B({1}),
         {{0, {255, 0, 0}}, {1, {0, 0, 255}}}},
        {"ColourMap32BitEntries",
         Tga({.mapType = 1, .imageType = 1, .mapLength = 1, .mapEntrySize = 32, .bits = 8}, B({1, 2, 3, 4, 0})),
         Palette8,
         B({0}),
         {{0, {3, 2, 1}}}},
        {"TrueColourSkipsItsColourMap",
         Tga({.mapType = 1, .mapLength = 2, .mapEntrySize = 24}, B({9, 9, 9, 9, 9, 9, 1, 2, 3})),
         R8G8B8,
         B({1, 2, 3}),
         {}},
        {"Rgb16",
         Tga({.width = 2, .bits = 16}, B({0x34, 0x12, 0xFF, 0x7F})),
         X1R5G5B5,
         B({0x34, 0x12, 0xFF, 0x7F}),
         {}},
        {"Rgb15", Tga({.bits = 15}, B({0x34, 0x12})), X1R5G5B5, B({0x34, 0x12}), {}},
        {"Rgba32WhateverTheDescriptor",
         Tga({.bits = 32, .descriptor = 0}, B({1, 2, 3, 4})),
         A8R8G8B8,
         B({1, 2, 3, 4}),
         {}},
        {"Rgb16RunLength",
         Tga({.imageType = 10, .width = 3, .bits = 16}, B({0x81, 0x34, 0x12, 0x00, 0x78, 0x56})),
         X1R5G5B5,
         B({0x34, 0x12, 0x34, 0x12, 0x78, 0x56}),
         {}},
        {"Rgb16RawTwin",
         Tga({.width = 3, .bits = 16}, B({0x34, 0x12, 0x34, 0x12, 0x78, 0x56})),
         X1R5G5B5,
         B({0x34, 0x12, 0x34, 0x12, 0x78, 0x56}),
         {}},
        {"Grey8RunsCrossRowEnds",
         Tga({.imageType = 11, .width = 3, .height = 2, .bits = 8}, B({0x83, 5, 0x01, 6, 7})),
         Palette8,
         B({5, 6, 7, 5, 5, 5}),
         {{7, {7, 7, 7}}}},
        {"Grey8RawPacketTwin",
         Tga({.imageType = 11, .width = 3, .height = 2, .bits = 8}, B({0x05, 5, 5, 5, 5, 6, 7})),
         Palette8,
         B({5, 6, 7, 5, 5, 5}),
         {}},
        {"Rgb24RunLengthTopDown",
         Tga({.imageType = 10, .width = 2, .height = 2, .descriptor = 0x20}, B({0x82, 1, 2, 3, 0x00, 4, 5, 6})),
         R8G8B8,
         B({1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6}),
         {}},
    };
    return cases;
}

class TgaVariant : public testing::TestWithParam<TgaCase> {};

// Calls CFormatTGA directly, without the manager. A good file must log nothing and give no mask.
TEST_P(TgaVariant, LoadsPixelsAndPalette)
{
    const TgaCase& c = GetParam();
    TempFolder folder;
    folder.WriteFile("picture.tga", c.bytes);
    CopyDataSink viewer("Tracewell V2");
    const std::unique_ptr<ImageSet> set(CFormatTGA().Load(folder.WindowsPath("picture.tga").c_str()));
    ASSERT_NE(set, nullptr);
    // gtest evaluates the streamed message only on failure, and then entry 0 exists.
    EXPECT_TRUE(viewer.Received().empty()) << viewer.Received()[0].text;
    EXPECT_EQ(set->Frame(0)->Layer(0)->Mask(), nullptr);
    const ImageData* image = set->Image(0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageFormat(), c.format);
    EXPECT_EQ(Rows(*image), c.pixels);
    // Palette8 images always carry 256 entries, even for grey files or a four-entry colour map.
    EXPECT_EQ(image->Palette().Entries(), c.format == Palette8 ? 256u : 0u);
    for (const auto& [index, rgb] : c.palette) {
        EXPECT_EQ(image->Palette().Red(index), rgb.red) << index;
        EXPECT_EQ(image->Palette().Green(index), rgb.green) << index;
        EXPECT_EQ(image->Palette().Blue(index), rgb.blue) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(FormatTGA, TgaVariant, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TgaCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct BadTga {
    const char* name;
    std::string bytes;
};

// Each header must give null and exactly one log line. A map from 250 with 10 entries reaches 260,
// past 256 entries. 65535 by 65535 pixels far exceed the bytes present. Nine of twelve row bytes
// leave the second row short.
TEST(FormatTGA, HostileHeadersAreRefusedWithALogLine)
{
    const BadTga cases[] = {
        {"zero width", Tga({.width = 0}, kRows24)},
        {"zero height", Tga({.height = 0}, kRows24)},
        {"header cut short", B({0, 0, 2, 0, 0, 0, 0, 0, 0, 0})},
        {"colour map beyond 256 entries",
         Tga({.mapType = 1, .imageType = 1, .mapFirst = 250, .mapLength = 10, .mapEntrySize = 24, .bits = 8},
             std::string(30, '\1') + B({0}))},
        {"colour map beyond the data", Tga({.mapType = 1, .mapLength = 60000, .mapEntrySize = 24}, kRows24)},
        {"huge sizes", Tga({.width = 65535, .height = 65535, .bits = 32}, kRows24)},
        {"run-length sizes beyond the data",
         Tga({.imageType = 10, .width = 65535, .height = 65535}, B({0xFF, 1, 2, 3}))},
        {"rows missing", Tga({.width = 2, .height = 2}, kRows24.substr(0, 9))},
    };
    TempFolder folder;
    const CFormatTGA format;
    for (const BadTga& c : cases) {
        folder.WriteFile("bad.tga", c.bytes);
        CopyDataSink viewer("Tracewell V2");
        EXPECT_EQ(format.Load(folder.WindowsPath("bad.tga").c_str()), nullptr) << c.name;
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        EXPECT_EQ(viewer.Received()[0].text.rfind("CFormatTGA::Load", 0), 0u) << c.name;
    }
}

// A depth of 12 bits and a missing file both give null with no log line, unlike the refused
// headers above.
TEST(FormatTGA, UnsupportedDepthGivesNullQuietly)
{
    TempFolder folder;
    folder.WriteFile("twelve.tga", Tga({.bits = 12}, kRows24));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_EQ(CFormatTGA().Load(folder.WindowsPath("twelve.tga").c_str()), nullptr);
    EXPECT_EQ(CFormatTGA().Load(folder.WindowsPath("missing.tga").c_str()), nullptr);
    EXPECT_TRUE(viewer.Received().empty());
}

struct BadRunLength {
    const char* name;
    Header header;
    std::string packets;
    std::string pixels;
};

// Bad packets still yield an image. Writes stop at the last pixel, unread pixels stay 0, and one
// line is logged. For example, 0x84 asks for five copies of 9 in a 2-pixel image, and only 9,9 are
// kept.
TEST(FormatTGA, MalformedRunLengthDataStaysInsideTheImage)
{
    const BadRunLength cases[] = {
        {"run past the last pixel", {.imageType = 11, .width = 2, .bits = 8}, B({0x84, 9}), B({9, 9})},
        {"raw packet past the last pixel", {.imageType = 11, .width = 2, .bits = 8}, B({0x03, 1, 2, 3, 4}), B({1, 2})},
        {"data ends after a run", {.imageType = 11, .width = 3, .bits = 8}, B({0x81, 4}), B({4, 4, 0})},
        {"data ends inside a raw packet", {.imageType = 11, .width = 3, .bits = 8}, B({0x02, 1}), B({1, 0, 0})},
        {"data ends inside a pixel",
         {.imageType = 10, .width = 2, .bits = 24},
         B({0x00, 1, 2, 3, 0x80, 4}),
         B({1, 2, 3, 0, 0, 0})},
    };
    TempFolder folder;
    const CFormatTGA format;
    for (const BadRunLength& c : cases) {
        folder.WriteFile("rle.tga", Tga(c.header, c.packets));
        CopyDataSink viewer("Tracewell V2");
        const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("rle.tga").c_str()));
        ASSERT_NE(set, nullptr) << c.name;
        EXPECT_EQ(Rows(*set->Image(0, 0)), c.pixels) << c.name;
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        EXPECT_EQ(viewer.Received()[0].text.rfind("CFormatTGA::Load", 0), 0u) << c.name;
    }
}

// The name's ending is checked without regard to case, and the footer is accepted under any name.
// A file holding only the signature text, without the full footer, is refused, and so is a missing
// file.
TEST(FormatTGA, TakesFilesByFooterOrName)
{
    TempFolder folder;
    folder.WriteFile("plain.TGA", Tga({}, B({1, 2, 3})));
    folder.WriteFile("footer.dat", Tga({}, B({1, 2, 3})) + kFooter);
    folder.WriteFile("plain.dat", Tga({}, B({1, 2, 3})));
    folder.WriteFile("short.dat", "TRUEVISION-XFILE");
    const CFormatTGA format;
    EXPECT_TRUE(format.IsFileOfType(folder.WindowsPath("plain.TGA").c_str()));
    EXPECT_TRUE(format.IsFileOfType(folder.WindowsPath("footer.dat").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("plain.dat").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("short.dat").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("missing.tga").c_str()));
}

TEST(FormatTGA, CanSaveTheTargaDepths)
{
    const CFormatTGA format;
    EXPECT_FALSE(format.CanSave(nullptr));
    // Exactly these five formats, in this order, are accepted for saving.
    EXPECT_EQ(SavableFormats(format), (std::vector<ImageFormat>{Palette8, X1R5G5B5, R8G8B8, X8R8G8B8, A8R8G8B8}));
}

class TgaRoundTrip : public testing::TestWithParam<ImageFormat> {};

TEST_P(TgaRoundTrip, SavedImageLoadsBackTheSame)
{
    // A width of 5 gives rows that are not multiples of four bytes for the 8-bit and 24-bit
    // formats.
    const ImageData image = Patterned(GetParam(), 5, 3);
    TempFolder folder;
    const CFormatTGA format;
    ASSERT_TRUE(format.Save(folder.WindowsPath("trip.tga").c_str(), &image, nullptr));
    const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("trip.tga").c_str()));
    ASSERT_NE(set, nullptr);
    const ImageData* back = set->Image(0, 0);
    // 32-bit files always read back with alpha.
    EXPECT_EQ(back->ImageFormat(), GetParam() == X8R8G8B8 ? A8R8G8B8 : GetParam());
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(Rows(*back), Rows(image));
    EXPECT_TRUE(back->Palette() == image.Palette());
}

INSTANTIATE_TEST_SUITE_P(FormatTGA, TgaRoundTrip, testing::Values(Palette8, X1R5G5B5, R8G8B8, X8R8G8B8, A8R8G8B8));

// A 2 by 2 A8R8G8B8 image is saved with the bytes 0 to 15. The header puts width 2 at 12, height 2
// at 14 and depth 32 at 16, with descriptor 0. The rows are then written bottom up, bytes 8 to 15
// first.
TEST(FormatTGA, SavedFileHasTheHeaderAndBottomUpRows)
{
    // Three images show the paths the saver refuses. The mask is smaller than the image, the mask
    // is not Palette8, the width does not fit the 16-bit header field, and R5G6B5 is not among the
    // savable formats. Each save must also leave no file behind.
    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, A8R8G8B8));
    for (int i = 0; i < 16; ++i) {
        image.Data()[i] = uint8_t(i);
    }
    TempFolder folder;
    ASSERT_TRUE(CFormatTGA().Save(folder.WindowsPath("alpha.tga").c_str(), &image, nullptr));
    const std::string file = folder.ReadFile("alpha.tga");
    EXPECT_EQ(file.substr(0, 18), B({0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 2, 0, 32, 0}));
    EXPECT_EQ(file.substr(18), B({8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7}));

    ImageData indexed;
    ASSERT_TRUE(indexed.CreateData(1, 1, Palette8));
    indexed.Palette().SetColor(0, 10, 20, 30);
    ASSERT_TRUE(CFormatTGA().Save(folder.WindowsPath("indexed.tga").c_str(), &indexed, nullptr));
    const std::string mapped = folder.ReadFile("indexed.tga");
    // A full 256-entry map of 3 bytes each, 768 bytes, comes before the single pixel byte. The
    // header's map length 0,1 reads little-endian as 256, and the entries are stored as B,G,R, so
    // 10,20,30 is written 30,20,10.
    ASSERT_EQ(mapped.size(), 18u + 768u + 1u);
    EXPECT_EQ(mapped.substr(0, 18), B({0, 1, 1, 0, 0, 0, 1, 24, 0, 1, 0, 0, 1, 0, 1, 0, 8, 0}));
    EXPECT_EQ(mapped.substr(18, 6), B({30, 20, 10, 0, 0, 0}));
}

// Saving a 24-bit image with a mask writes depth 32, the byte at offset 16. Each mask byte comes
// back as that pixel's alpha, above the source's red, green and blue.
TEST(FormatTGA, MaskBecomesTheAlphaOfA24BitImage)
{
    const ImageData image = Patterned(R8G8B8, 3, 2);
    ImageData mask;
    ASSERT_TRUE(mask.CreateData(3, 2, Palette8, 8));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            mask.RowData(y)[x] = uint8_t(100 + 10 * y + x);
        }
    }
    TempFolder folder;
    const CFormatTGA format;
    ASSERT_TRUE(format.Save(folder.WindowsPath("masked.tga").c_str(), &image, &mask));
    EXPECT_EQ(folder.ReadFile("masked.tga")[16], 32);
    const std::unique_ptr<ImageSet> set(format.Load(folder.WindowsPath("masked.tga").c_str()));
    ASSERT_NE(set, nullptr);
    const ImageData* back = set->Image(0, 0);
    ASSERT_EQ(back->ImageFormat(), A8R8G8B8);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint8_t* source = image.PixelAddress(x, y);
            const uint32_t expected =
                uint32_t(100 + 10 * y + x) << 24 | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 | source[0];
            EXPECT_EQ(back->GetPixelRGB(x, y), expected) << x << "," << y;
        }
    }
}

TEST(FormatTGA, SaveRefusesWhatItCannotWrite)
{
    TempFolder folder;
    const CFormatTGA format;
    const ImageData image = Patterned(R8G8B8, 3, 2);
    ImageData smallMask;
    ASSERT_TRUE(smallMask.CreateData(2, 2, Palette8));
    EXPECT_FALSE(format.Save(folder.WindowsPath("a.tga").c_str(), &image, &smallMask));
    ImageData wrongMask;
    ASSERT_TRUE(wrongMask.CreateData(3, 2, R8G8B8));
    EXPECT_FALSE(format.Save(folder.WindowsPath("b.tga").c_str(), &image, &wrongMask));
    ImageData wide;
    ASSERT_TRUE(wide.CreateData(70000, 1, Palette8));
    EXPECT_FALSE(format.Save(folder.WindowsPath("c.tga").c_str(), &wide, nullptr));
    ImageData words;
    ASSERT_TRUE(words.CreateData(1, 1, R5G6B5));
    EXPECT_FALSE(format.Save(folder.WindowsPath("d.tga").c_str(), &words, nullptr));
    EXPECT_FALSE(folder.Exists("a.tga") || folder.Exists("b.tga") || folder.Exists("c.tga") || folder.Exists("d.tga"));
}

}  // namespace
