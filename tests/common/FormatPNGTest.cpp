// PNG files are loaded through the image-format manager, as the game loads
// them; the PNG plug-in is never named, so these tests also show that it
// registered itself from the library.
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "CopyDataSink.h"
#include "ImageBytes.h"
#include "PngFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::B;
using testsupport::CopyDataSink;
using testsupport::PngPicture;
using testsupport::Rows;
using testsupport::TempFolder;

// One expected palette colour, compared channel by channel with the loaded palette.
struct Rgb {
    int red, green, blue;
};

// One parameterised case: the picture handed to the encoder, and what the loaded image and mask
// must hold.
struct PngCase {
    const char* name;
    PngPicture picture;
    // Grey and palette pictures stay indexed at their own depth, so Grey1 keeps its bits packed
    // and 0xB0 0x40 come back unchanged. 16-bit samples drop to 8 bits by keeping each high byte.
    // True colour comes back with its channels reversed, so RGB 1,2,3 is stored as 3,2,1.
    ImageFormat format;
    std::string pixels;  // the image's rows, top first, without padding
    // This follows the index width of the loaded format, not the PNG palette length. Palette4 has
    // three colours but sixteen entries, and the fourth entry is expected black.
    uint32_t paletteEntries;
    std::vector<Rgb> palette;  // the first entries of the palette
    // With transparency the mask holds one byte per pixel. Palette8WithTransparency gives index 0
    // the alpha 128 and index 1 no alpha entry, so its mask is 128,255. A grey key of 50 masks the
    // pixels 50,51,50 as 0,255,0.
    std::string mask;          // empty: no mask
};

// Found by gtest through argument lookup, so a failing case prints its name instead of its bytes.
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

// Builds a picture with no palette and no transparency. Each string in rows holds one row's packed
// samples in PNG byte order.
PngPicture Spec(uint32_t width, uint32_t height, int depth, int colorType, std::vector<std::string> rows)
{
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitDepth = depth;
    picture.colorType = colorType;
    picture.rows = std::move(rows);
    return picture;
}

// Palette alpha may be shorter than the palette. In Palette1WithTransparency the alpha list {0,
// 200} covers both entries, so row 0x40 (indices 0,1,0) becomes 3,2,1,0 6,5,4,200 3,2,1,0.
PngPicture WithPalette(PngPicture picture, std::vector<png_color> palette, std::vector<png_byte> alpha = {})
{
    picture.palette = std::move(palette);
    picture.paletteAlpha = std::move(alpha);
    return picture;
}

// Marks one colour as transparent. Grey pictures use only grey, and RGB pictures use only red,
// green and blue; the other fields stay 0.
PngPicture WithKey(PngPicture picture, png_uint_16 grey, png_uint_16 red = 0, png_uint_16 green = 0,
                   png_uint_16 blue = 0)
{
    picture.hasTransparentColor = true;
    picture.transparentColor.gray = grey;
    picture.transparentColor.red = red;
    picture.transparentColor.green = green;
    picture.transparentColor.blue = blue;
    return picture;
}

// Each of these cases puts one PNG colour type and depth through the manager. For example, Grey2's
// byte 0x1B splits into the 2-bit levels 0, 1, 2 and 3, and the palette spreads its four greys
// evenly in steps of 85. Grey4 uses steps of 17.
const std::vector<PngCase>& Cases()
{
    // Built once and kept static, so the test parameters and the name generator read stable data.
    static const std::vector<PngCase> cases = {
        {"Grey1",
         Spec(10, 2, 1, PNG_COLOR_TYPE_GRAY, {B({0xB0, 0x40}), B({0xFF, 0xC0})}),
         Palette1,
         B({0xB0, 0x40, 0xFF, 0xC0}),
         2,
         {{0, 0, 0}, {255, 255, 255}},
         ""},
        {"Grey2",
         Spec(4, 1, 2, PNG_COLOR_TYPE_GRAY, {B({0x1B})}),
         Palette2,
         B({0x1B}),
         4,
         {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}},
         ""},
        {"Grey4",
         Spec(3, 1, 4, PNG_COLOR_TYPE_GRAY, {B({0x0F, 0x70})}),
         Palette4,
         B({0x0F, 0x70}),
         16,
         {{0, 0, 0},
          {17, 17, 17},
          {34, 34, 34},
          {51, 51, 51},
          {68, 68, 68},
          {85, 85, 85},
          {102, 102, 102},
          {119, 119, 119}},
         ""},
        {"Grey8",
         Spec(2, 1, 8, PNG_COLOR_TYPE_GRAY, {B({0, 200})}),
         Palette8,
         B({0, 200}),
         256,
         {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
         ""},
        {"Grey16KeepsHighBytes",
         Spec(2, 1, 16, PNG_COLOR_TYPE_GRAY, {B({0x12, 0x34, 0xAB, 0xCD})}),
         Palette8,
         B({0x12, 0xAB}),
         256,
         {{0, 0, 0}, {1, 1, 1}},
         ""},
        {"Palette4",
         WithPalette(Spec(3, 1, 4, PNG_COLOR_TYPE_PALETTE, {B({0x12, 0x00})}),
                     {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}),
         Palette4,
         B({0x12, 0x00}),
         16,
         {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {0, 0, 0}},
         ""},
        {"Palette8",
         WithPalette(Spec(2, 2, 8, PNG_COLOR_TYPE_PALETTE, {B({0, 1}), B({1, 1})}), {{255, 0, 0}, {0, 255, 0}}),
         Palette8,
         B({0, 1, 1, 1}),
         256,
         {{255, 0, 0}, {0, 255, 0}, {0, 0, 0}},
         ""},
        {"Palette8WithTransparency",
         WithPalette(Spec(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {B({0, 1})}), {{255, 0, 0}, {0, 255, 0}}, {128}),
         A8R8G8B8,
         B({0, 0, 255, 128, 0, 255, 0, 255}),
         0,
         {},
         B({128, 255})},
        {"Palette1WithTransparency",
         WithPalette(Spec(3, 1, 1, PNG_COLOR_TYPE_PALETTE, {B({0x40})}), {{1, 2, 3}, {4, 5, 6}}, {0, 200}),
         A8R8G8B8,
         B({3, 2, 1, 0, 6, 5, 4, 200, 3, 2, 1, 0}),
         0,
         {},
         B({0, 200, 0})},
        {"Grey8WithTransparentGrey",
         WithKey(Spec(3, 1, 8, PNG_COLOR_TYPE_GRAY, {B({50, 51, 50})}), 50),
         Palette8,
         B({50, 51, 50}),
         256,
         {{0, 0, 0}, {1, 1, 1}},
         B({0, 255, 0})},
        {"Grey1WithTransparentGrey",
         WithKey(Spec(2, 1, 1, PNG_COLOR_TYPE_GRAY, {B({0x40})}), 0),
         Palette8,
         B({0, 255}),
         256,
         {{0, 0, 0}},
         B({0, 255})},
        {"GreyAlpha8",
         Spec(2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {B({10, 20, 30, 40})}),
         Palette8,
         B({10, 30}),
         256,
         {{0, 0, 0}, {1, 1, 1}},
         B({20, 40})},
        {"Rgb8", Spec(2, 1, 8, PNG_COLOR_TYPE_RGB, {B({1, 2, 3, 4, 5, 6})}), R8G8B8, B({3, 2, 1, 6, 5, 4}), 0, {}, ""},
        {"Rgb16KeepsHighBytes",
         Spec(1, 1, 16, PNG_COLOR_TYPE_RGB, {B({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})}),
         R8G8B8,
         B({0x9A, 0x56, 0x12}),
         0,
         {},
         ""},
        {"Rgb8WithTransparentColour",
         WithKey(Spec(2, 1, 8, PNG_COLOR_TYPE_RGB, {B({1, 2, 3, 4, 5, 6})}), 0, 4, 5, 6),
         A8R8G8B8,
         B({3, 2, 1, 255, 6, 5, 4, 0}),
         0,
         {},
         B({255, 0})},
        {"Rgba8",
         Spec(2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {B({1, 2, 3, 4, 5, 6, 7, 8})}),
         A8R8G8B8,
         B({3, 2, 1, 4, 7, 6, 5, 8}),
         0,
         {},
         B({4, 8})},
        {"Rgba16KeepsHighBytes",
         Spec(1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {B({0x11, 0x01, 0x22, 0x02, 0x33, 0x03, 0x44, 0x04})}),
         A8R8G8B8,
         B({0x33, 0x22, 0x11, 0x44}),
         0,
         {},
         B({0x44})},
    };
    return cases;
}

// Fixture type for the PNG cases from Cases().
class PngVariant : public testing::TestWithParam<PngCase> {};

// The picture is encoded, written to a temporary folder and loaded by path through the manager.
// The set, the image, the palette and the mask are then checked against the case.
TEST_P(PngVariant, LoadsPixelsPaletteAndMask)
{
    const PngCase& c = GetParam();
    TempFolder folder;
    const std::string bytes = testsupport::EncodePng(c.picture);
    ASSERT_FALSE(bytes.empty());
    folder.WriteFile("picture.png", bytes);

    // LoadSet fills this with the format it chose. Checking its description shows that the PNG
    // format was picked from the file name alone.
    const CAbstractFormatInterface* used = nullptr;
    const std::unique_ptr<ImageSet> set(
        GetImageFormatManager()->LoadSet(folder.WindowsPath("picture.png").c_str(), &used));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(used, nullptr);
    EXPECT_STREQ(used->Description(), "PNG Image");
    ASSERT_EQ(set->FrameCount(), 1u);
    ASSERT_EQ(set->Frame(0)->LayerCount(), 1u);
    const ImageData* image = set->Image(0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageFormat(), c.format);
    EXPECT_EQ(image->Width(), int(c.picture.width));
    EXPECT_EQ(image->Height(), int(c.picture.height));
    // Rows must be stored back to back, with no padding between them.
    EXPECT_EQ(image->LineOffset(), image->BytesPerLine());
    EXPECT_EQ(Rows(*image), c.pixels);
    EXPECT_EQ(image->Palette().Entries(), c.paletteEntries);
    // Only the listed leading entries are compared; the rest of the palette is not checked.
    for (uint32_t i = 0; i < c.palette.size(); ++i) {
        EXPECT_EQ(image->Palette().Red(i), c.palette[i].red) << i;
        EXPECT_EQ(image->Palette().Green(i), c.palette[i].green) << i;
        EXPECT_EQ(image->Palette().Blue(i), c.palette[i].blue) << i;
    }
    // The mask belongs to the layer, not to the image itself.
    const ImageData* mask = set->Frame(0)->Layer(0)->Mask();
    if (c.mask.empty()) {
        EXPECT_EQ(mask, nullptr);
    } else {
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->ImageFormat(), Palette8);
        EXPECT_EQ(mask->Width(), image->Width());
        EXPECT_EQ(Rows(*mask), c.mask);
        // The mask keeps the black palette it was created with.
        EXPECT_EQ(mask->Palette().Entries(), 256u);
        EXPECT_EQ(mask->Palette().Red(255), 0);
    }
}

// Each case name becomes the test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FormatPNG, PngVariant, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PngCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A pattern in every pixel, so that a pass of the interlacing put wrong
// shows.
PngPicture Pattern(uint32_t width, uint32_t height, bool interlaced)
{
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.interlaced = interlaced;
    // Every byte stays below 256 for 9 by 7 pixels: the red byte is x*16+y, at most 8*16+6 = 134.
    for (uint32_t y = 0; y < height; ++y) {
        std::string row;
        for (uint32_t x = 0; x < width; ++x) {
            row += char(x * 16 + y);
            row += char(y * 3);
            row += char(255 - x);
        }
        picture.rows.push_back(row);
    }
    return picture;
}

// A 9 by 7 image does not fill whole 8 by 8 interlace blocks, so the edge passes are partial.
TEST(FormatPNG, InterlacedFileLoadsLikeItsPlainTwin)
{
    TempFolder folder;
    folder.WriteFile("plain.png", testsupport::EncodePng(Pattern(9, 7, false)));
    folder.WriteFile("interlaced.png", testsupport::EncodePng(Pattern(9, 7, true)));
    const std::unique_ptr<ImageData> plain(GetImageFormatManager()->LoadData(folder.WindowsPath("plain.png").c_str()));
    const std::unique_ptr<ImageData> interlaced(
        GetImageFormatManager()->LoadData(folder.WindowsPath("interlaced.png").c_str()));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(interlaced, nullptr);
    EXPECT_EQ(interlaced->ImageFormat(), R8G8B8);
    EXPECT_EQ(Rows(*interlaced), Rows(*plain));
    // Pixel (8,6) has the channels 134, 18 and 247, which GetPixelRGB returns as 0xFF8612F7 with
    // an opaque alpha.
    EXPECT_EQ(plain->GetPixelRGB(8, 6), 0xFF8612F7u);
}

TEST(FormatPNG, LoadDataKeepsAlphaOfRgbaAndDropsTheMask)
{
    TempFolder folder;
    folder.WriteFile("rgba.png", testsupport::EncodePng(Spec(1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {B({9, 8, 7, 6})})));
    folder.WriteFile("ga.png", testsupport::EncodePng(Spec(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {B({9, 6})})));
    const std::unique_ptr<ImageData> rgba(GetImageFormatManager()->LoadData(folder.WindowsPath("rgba.png").c_str()));
    ASSERT_NE(rgba, nullptr);
    // The alpha byte 6 stays in the image: the result is 0x06 followed by red 9, green 8 and blue
    // 7.
    EXPECT_EQ(rgba->GetPixelRGB(0, 0), 0x06090807u);
    const std::unique_ptr<ImageData> grey(GetImageFormatManager()->LoadData(folder.WindowsPath("ga.png").c_str()));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->ImageFormat(), Palette8);
    // Grey with alpha loads as Palette8 grey 9. LoadData keeps no mask, so the pixel reads back
    // fully opaque.
    EXPECT_EQ(grey->GetPixelRGB(0, 0), 0xFF090909u);
}

TEST(FormatPNG, TakesFilesByTheEndOfTheirName)
{
    TempFolder folder;
    const std::string bytes = testsupport::EncodePng(Spec(1, 1, 8, PNG_COLOR_TYPE_GRAY, {B({77})}));
    // Case does not matter, and "apng" passes because only the final three letters are compared,
    // with no dot needed.
    for (const char* name : {"a.PNG", "a.pNg", "apng"}) {
        folder.WriteFile(name, bytes);
        const std::unique_ptr<ImageData> image(GetImageFormatManager()->LoadData(folder.WindowsPath(name).c_str()));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->RowData(0)[0], 77) << name;
    }
    // The same valid PNG bytes are refused under these names, so the content is never examined.
    for (const char* name : {"a.dat", "a.pn", "png.x"}) {
        folder.WriteFile(name, bytes);
        EXPECT_EQ(GetImageFormatManager()->LoadData(folder.WindowsPath(name).c_str()), nullptr) << name;
    }
}

// The bytes of a valid file with its IHDR width and height replaced (the
// chunk's CRC renewed), so that only the sizes lie.
std::string WithSize(std::string png, uint32_t width, uint32_t height)
{
    // Writes a value big-endian, as PNG stores its integers.
    const auto put = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[offset + i] = char(value >> (24 - 8 * i));
        }
    };
    // An 8-byte signature, a 4-byte length and the "IHDR" type put the width at 16 and the height
    // at 20.
    put(16, width);
    put(20, height);
    // The CRC covers the type and the 13 data bytes, 17 bytes from offset 12. It is stored right
    // after them at 16 + 13 = 29.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put(29, uint32_t(crc));
    return png;
}

struct BadPng {
    const char* name;
    std::string bytes;
    const char* logged;  // the start of the expected debug line; null for none
};

TEST(FormatPNG, BadFilesGiveNullAndSayWhy)
{
    const std::string good = testsupport::EncodePng(Pattern(16, 16, false));
    // The file must be long enough that the 20-byte prefix and the half-length cut end in
    // different places.
    ASSERT_GT(good.size(), 80u);
    std::string badCrc = good;
    // Flips bits in one middle byte, so the file keeps its length but no longer checks out.
    badCrc[good.size() / 2] ^= 0x55;
    const BadPng cases[] = {
        {"not a png", "just some text that is long enough", nullptr},
        {"signature only", good.substr(0, 8), "CFormatPNG::Load"},
        {"cut in the header", good.substr(0, 20), "CFormatPNG::Load"},
        {"cut in the data", good.substr(0, good.size() / 2), "CFormatPNG::Load"},
        {"damaged data", badCrc, "CFormatPNG::Load"},
        {"sizes far beyond the data", WithSize(good, 30000, 30000), "CFormatPNG::Load"},
        {"zero width", WithSize(good, 0, 16), "CFormatPNG::Load"},
        {"width beyond 31 bits", WithSize(good, 0x80000000u, 1), "CFormatPNG::Load"},
    };
    TempFolder folder;
    for (const BadPng& c : cases) {
        folder.WriteFile("bad.png", c.bytes);
        // A new sink for each case, so it holds only that load's lines.
        CopyDataSink viewer("Tracewell V2");
        const std::unique_ptr<ImageSet> set(GetImageFormatManager()->LoadSet(folder.WindowsPath("bad.png").c_str()));
        EXPECT_EQ(set, nullptr) << c.name;
        // Text that is not PNG is refused without a log line. Every damaged PNG must log a line
        // that begins with the given prefix.
        if (c.logged == nullptr) {
            EXPECT_TRUE(viewer.Received().empty()) << c.name;
        } else {
            ASSERT_FALSE(viewer.Received().empty()) << c.name;
            // rfind(prefix, 0) == 0 means the text starts with the prefix.
            EXPECT_EQ(viewer.Received()[0].text.rfind(c.logged, 0), 0u) << c.name << ": " << viewer.Received()[0].text;
        }
    }
}

// An oversized header is refused with exactly one log line, which must name the reason.
TEST(FormatPNG, SizeRefusalNamesTheReason)
{
    TempFolder folder;
    folder.WriteFile("big.png", WithSize(testsupport::EncodePng(Pattern(16, 16, false)), 30000, 30000));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_EQ(GetImageFormatManager()->LoadData(folder.WindowsPath("big.png").c_str()), nullptr);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_NE(viewer.Received()[0].text.find("larger than its data"), std::string::npos) << viewer.Received()[0].text;
}

}  // namespace
