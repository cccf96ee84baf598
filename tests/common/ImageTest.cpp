/*
 * Tests Image, a pixel buffer with a bit depth from 1 to 32, an aux value, a transparent colour
 * and a compression list, together with its conversions to and from ImageData. Failures are
 * reported as text that a CopyDataSink receives, so the tests create one and compare its Received
 * list. TestPalette provides two known colours, which give conversions from 8 bits something to
 * check. Bytes copies an image's raw buffer, so states before and after a call can be compared.
 */
#include "Common/Grafik/image/Image.h"

#include "Common/Grafik/image/ImageData.h"
#include "Common/Grafik/image/Palette.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::CopyDataSink;

std::vector<uint8_t> Bytes(const Image& image)
{
    // The copy covers all DataSize bytes from Data, so comparisons see every row.
    return std::vector<uint8_t>(image.Data(), image.Data() + image.DataSize());
}

// Index 5 is pure red, index 6 a mixed colour.
Palette TestPalette()
{
    Palette palette(256);
    palette.SetColor(5, 255, 0, 0);
    // Index 6 is 16, 200, 72, that is 0x10C848, which the conversion tests trace to smaller
    // depths.
    palette.SetColor(6, 16, 200, 72);
    return palette;
}

TEST(Image, RowSizesPerDepth)
{
    struct Case {
        uint8_t depth;
        uint16_t width;
        size_t bytes;
    };
    // Rows round up to whole bytes with no padding. 9 pixels of 1 bit take 2 bytes and 5 of 2 bits
    // take 2. 10 pixels of 15 bits take 20, because 15 bits are stored in 2 bytes. A width of 0
    // gives empty rows.
    const Case cases[] = {{1, 9, 2},  {1, 8, 1},  {2, 5, 2},   {4, 3, 2}, {8, 7, 7},  {15, 10, 20},
                          {16, 3, 6}, {24, 3, 9}, {32, 3, 12}, {1, 0, 0}, {15, 0, 0}, {32, 0, 0}};
    for (const Case& c : cases) {
        // The arguments are width, height, depth, aux value and transparent colour, as
        // CopiesAreDeep confirms.
        const Image image(c.width, 3, c.depth, 0, 0);
        EXPECT_EQ(image.BytesPerLine(), c.bytes) << int(c.depth) << " x " << c.width;
        EXPECT_EQ(image.DataSize(), c.bytes * 3);
    }
    const Image none(0, 0, 8, 0, 0);
    EXPECT_EQ(none.DataSize(), 0u);
    // An image with no pixels holds no buffer at all.
    EXPECT_EQ(none.Data(), nullptr);
}

TEST(Image, BytesPerPixelOfTheByteDepths)
{
    // GetFaktor gives bytes per pixel for depths of 8 bits and up, and depth 15 shares 2 bytes
    // with depth 16.
    EXPECT_EQ(Image::GetFaktor(8), 1u);
    EXPECT_EQ(Image::GetFaktor(15), 2u);
    EXPECT_EQ(Image::GetFaktor(16), 2u);
    EXPECT_EQ(Image::GetFaktor(24), 3u);
    EXPECT_EQ(Image::GetFaktor(32), 4u);
    CopyDataSink viewer("Tracewell V2");
    // A packed depth has no whole byte count, so GetFaktor answers 0 and logs one message.
    EXPECT_EQ(Image::GetFaktor(4), 0u);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Image.GetFaktor Unsupported Format 4.\n");
}

TEST(Image, PixelsLieRowByRowInTheirDepthsForm)
{
    struct Case {
        uint8_t depth;
        uint32_t value;
        uint32_t read;
        std::vector<uint8_t> bytes;  // pixel (1, 1) of a 2 x 2 image
    };
    // Values are cut to the depth's width and stored low byte first. At 8 bits 0x1AB keeps 0xAB,
    // at 16 bits 0x12345 keeps 0x2345, and at 24 bits the top byte is dropped.
    const Case cases[] = {
        {8, 0x1AB, 0xAB, {0xAB}},
        {15, 0x7C1F, 0x7C1F, {0x1F, 0x7C}},
        {16, 0x12345, 0x2345, {0x45, 0x23}},
        {24, 0xAA112233, 0x112233, {0x33, 0x22, 0x11}},
        {32, 0xAA112233, 0xAA112233, {0x33, 0x22, 0x11, 0xAA}},
    };
    for (const Case& c : cases) {
        Image image(2, 2, c.depth, 0, 0);
        image.SetPixel(1, 1, c.value);
        EXPECT_EQ(image.GetPixel(1, 1), c.read) << int(c.depth);
        // Pixel (1, 1) starts one row in plus one pixel, and one pixel's size equals the number of
        // expected bytes.
        const size_t at = image.BytesPerLine() + c.bytes.size();
        EXPECT_EQ(std::vector<uint8_t>(image.Data() + at, image.Data() + at + c.bytes.size()), c.bytes);
        // Outside the image: reads 0, writes nothing.
        const std::vector<uint8_t> before = Bytes(image);
        image.SetPixel(2, 0, 0xFF);
        image.SetPixel(0, 2, 0xFF);
        EXPECT_EQ(Bytes(image), before);
        EXPECT_EQ(image.GetPixel(2, 1), 0u);
        EXPECT_EQ(image.GetPixel(1, 2), 0u);
    }
}

TEST(Image, PixelAccessBelowEightBitsIsRefused)
{
    CopyDataSink viewer("Tracewell V2");
    Image image(4, 1, 4, 0, 0);
    image.Data()[0] = 0x12;
    // Below 8 bits neither call touches the buffer: GetPixel gives 0 and SetPixel leaves the byte
    // at 0x12. Both calls log the same text.
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    image.SetPixel(1, 0, 7);
    EXPECT_EQ(image.Data()[0], 0x12);
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Image.GetPixel Unsupported Format 4.\n");
    EXPECT_EQ(viewer.Received()[1].text, "Fehler: Image.GetPixel Unsupported Format 4.\n");
}

TEST(Image, TransparentColourIsStoredInThePixelForm)
{
    struct Case {
        uint8_t depth;
        uint32_t rgb;
        uint32_t stored;
        uint32_t back;  // TransparentColorRGB without a palette
    };
    // At 16 bits 0xFF00FF is stored as 0xF81F, and at 15 bits as 0x7C1F. Reading back can differ:
    // 0x102030 is stored as 0x0886 (red 2, green 4, blue 6 in 5 bits each) and reads back as
    // 0x102031. At 8 and 4 bits the value is kept as given.
    const Case cases[] = {
        {16, 0xFF00FF, 0xF81F, 0xFF00FF},   {15, 0xFF00FF, 0x7C1F, 0xFF00FF},
        {24, 0xFF00FF, 0xFF00FF, 0xFF00FF}, {16, 0xFFFFFF, 0xFFFF, 0xFFFFFF},
        {15, 0x102030, 0x0886, 0x102031},   {8, 5, 5, 5},
        {32, 0x123456, 0x123456, 0x123456}, {4, 9, 9, 9},
    };
    for (const Case& c : cases) {
        Image image(1, 1, c.depth, 0, 0);
        image.SetTransparentColor(c.rgb);
        EXPECT_EQ(image.TransparentColor(), c.stored) << int(c.depth);
        EXPECT_EQ(image.TransparentColorRGB(nullptr), c.back) << int(c.depth);
    }
    // Depth 3 has no pixel form, so the key given at construction, 77, stays.
    Image unknown(1, 1, 3, 0, 77);
    unknown.SetTransparentColor(0xFFFFFF);
    EXPECT_EQ(unknown.TransparentColor(), 77u);

    const Palette palette = TestPalette();
    // An 8-bit key is an index, so with the palette, key 6 reads back as its colour 0x10C848.
    Image indexed(1, 1, 8, 0, 6);
    EXPECT_EQ(indexed.TransparentColorRGB(&palette), 0x10C848u);
}

// Every pair of the depths 1, 4, 8, 15, 16, 24 and 32, on a 2 x 1 image whose
// first pixel and transparent colour are given in the source form.
TEST(Image, DepthConversions)
{
    struct Case {
        uint8_t from;
        uint8_t to;
        uint32_t pixel;
        uint32_t key;
        const char* log;  // null for a conversion that succeeds
        uint32_t convertedPixel;
        uint32_t convertedKey;
    };
    // From 8 bits the palette supplies the colours. Pixel 5 is red, giving 0x7C00 at 15 bits and
    // 0xF800 at 16. Key 6 gives 0x0B29 at 15 bits: red 2, green 25, blue 9. From 24 or 32 bits
    // alpha is dropped and each channel keeps its top bits, so 0xFF8040 becomes 0x7E08 at 15 bits.
    // A failing case expects one message naming the two depths or the unhandled source depth.
    const Case cases[] = {
        {8, 15, 5, 6, nullptr, 0x7C00, 0x0B29},
        {8, 16, 5, 6, nullptr, 0xF800, 0x1649},
        {8, 24, 5, 6, nullptr, 0xFF0000, 0x10C848},
        {8, 32, 5, 6, nullptr, 0xFF0000, 0x10C848},
        {15, 16, 0x03E0, 0x7C1F, nullptr, 0x07E0, 0xF81F},
        {15, 24, 0x7C1F, 0x0421, nullptr, 0xFF00FF, 0x080808},
        {15, 32, 0x7C1F, 0x0421, nullptr, 0xFF00FF, 0x080808},
        {16, 15, 0x07E0, 0xF81F, nullptr, 0x03E0, 0x7C1F},
        {16, 24, 0xF81F, 0x07E0, nullptr, 0xF800F8, 0x00FC00},
        {24, 15, 0xFF8040, 0x102030, nullptr, 0x7E08, 0x0886},
        {24, 16, 0xFF8040, 0x102030, nullptr, 0xFC08, 0x1106},
        {24, 32, 0xFF8040, 0x102030, nullptr, 0xFF8040, 0x102030},
        {32, 15, 0xAAFF8040, 0x102030, nullptr, 0x7E08, 0x0886},
        {32, 16, 0xAAFF8040, 0x102030, nullptr, 0xFC08, 0x1106},
        {32, 24, 0xAAFF8040, 0x102030, nullptr, 0xFF8040, 0x102030},
        {16, 32, 0xF81F, 0, "Fehler: Image.Convert Baustelle (16 to 32).\n", 0, 0},
        {15, 8, 0x7C1F, 0, "Fehler: Image.Convert Baustelle (15 to 8).\n", 0, 0},
        {8, 4, 5, 0, "Fehler: Image.Convert Baustelle (8 to 4).\n", 0, 0},
        {8, 1, 5, 0, "Fehler: Image.Convert Baustelle (8 to 1).\n", 0, 0},
        {24, 8, 0xFF8040, 0, "Fehler: Image.Convert Baustelle (24 to 8).\n", 0, 0},
        {32, 4, 0xFF8040, 0, "Fehler: Image.Convert Baustelle (32 to 4).\n", 0, 0},
        {15, 4, 0x7C1F, 0, "Fehler: Image.Convert Unsupported Format 15.\n", 0, 0},
        {1, 8, 0, 0, "Fehler: Image.Convert Unsupported Format 1.\n", 0, 0},
        {4, 32, 0, 0, "Fehler: Image.Convert Unsupported Format 4.\n", 0, 0},
        {1, 4, 0, 0, "Fehler: Image.Convert Unsupported Format 1.\n", 0, 0},
    };
    const Palette palette = TestPalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Image image(2, 1, c.from, 0, c.key);
        // SetPixel refuses depths under 8, so those images get a raw byte written instead.
        if (c.from >= 8) {
            image.SetPixel(0, 0, c.pixel);
        } else {
            image.Data()[0] = 0xA5;
        }
        const std::vector<uint8_t> before = Bytes(image);
        CopyDataSink viewer("Tracewell V2");
        // Convert returns 1 on success and 0 on failure.
        const int result = image.Convert(c.to, &palette);
        if (c.log == nullptr) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(image.Depth(), c.to);
            EXPECT_EQ(image.BytesPerLine(), Image::BytesPerLine(c.to, 2));
            EXPECT_EQ(image.GetPixel(0, 0), c.convertedPixel);
            // The second pixel was never set, and black maps to 0 at every depth.
            EXPECT_EQ(image.GetPixel(1, 0), 0u);  // black stays black
            EXPECT_EQ(image.TransparentColor(), c.convertedKey);
            EXPECT_TRUE(viewer.Received().empty());
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(image.Depth(), c.from);
            // A failed conversion leaves the depth, the buffer and the key untouched.
            EXPECT_EQ(Bytes(image), before);
            EXPECT_EQ(image.TransparentColor(), c.key);
            ASSERT_EQ(viewer.Received().size(), 1u);
            EXPECT_EQ(viewer.Received()[0].text, c.log);
        }
    }
}

TEST(Image, ConversionToTheSameDepthOrWithoutPaletteChangesNothing)
{
    CopyDataSink viewer("Tracewell V2");
    Image image(2, 2, 16, 0, 0x1234);
    image.SetPixel(1, 1, 0xBEEF);
    const std::vector<uint8_t> before = Bytes(image);
    // Converting to the same depth returns 0 but logs nothing.
    EXPECT_EQ(image.Convert(16, nullptr), 0);
    EXPECT_TRUE(viewer.Received().empty());

    Image indexed(2, 2, 8, 0, 1);
    // From 8 bits without a palette the conversion is refused with a message, and the image keeps
    // its depth.
    EXPECT_EQ(indexed.Convert(24, nullptr), 0);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Image.Convert No Palette (8 to 24).\n");
    EXPECT_EQ(indexed.Depth(), 8);
    // The 16-bit image is also unchanged after its own same-depth call.
    EXPECT_EQ(Bytes(image), before);
}

TEST(Image, ConversionKeepsTheCompressList)
{
    const Palette palette = TestPalette();
    Image image(3, 2, 8, 0, 5);
    image.SetPixel(1, 0, 6);
    // Compress(true) must build a list for the conversion to keep. After conversion, key 5 (red)
    // becomes 0xF800 at 16 bits, and the list comes through byte for byte.
    ASSERT_GT(image.Compress(true), 0);
    const std::vector<uint8_t> list(image.CompressList(), image.CompressList() + image.CompressListSize());
    ASSERT_EQ(image.Convert(16, &palette), 1);
    EXPECT_EQ(image.TransparentColor(), 0xF800u);
    ASSERT_NE(image.CompressList(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(image.CompressList(), image.CompressList() + image.CompressListSize()), list);
}

TEST(Image, CopiesAreDeep)
{
    Image source(3, 2, 24, 77, 0x00FF00);
    source.SetPixel(2, 1, 0x123456);
    source.Compress(true);
    const Image copy(source);
    const Image fromPointer(&source);
    Image assigned;
    assigned = source;
    const Image& same = assigned;
    // Self-assignment through a reference must leave the image whole, and the loop below checks it
    // like the other copies.
    assigned = same;
    for (const Image* image : std::initializer_list<const Image*>{&copy, &fromPointer, &assigned}) {
        // Each copy owns its own buffer and list, with the same contents as the source.
        EXPECT_NE(image->Data(), source.Data());
        EXPECT_EQ(Bytes(*image), Bytes(source));
        EXPECT_EQ(image->AuxValue(), 77u);
        EXPECT_EQ(image->TransparentColor(), 0x00FF00u);
        ASSERT_EQ(image->CompressListSize(), source.CompressListSize());
        EXPECT_NE(image->CompressList(), source.CompressList());
        EXPECT_EQ(std::memcmp(image->CompressList(), source.CompressList(), size_t(source.CompressListSize())), 0);
    }
    // Changing the source afterwards does not reach any copy.
    source.SetPixel(2, 1, 0);
    EXPECT_EQ(copy.GetPixel(2, 1), 0x123456u);
}

TEST(Image, CopyOfAnImageWithoutPixelsIsLogged)
{
    CopyDataSink viewer("Tracewell V2");
    // A width of 0 leaves no buffer. Copying it keeps height and depth and logs one message.
    const Image empty(0, 4, 8, 0, 0);
    const Image copy(empty);
    EXPECT_EQ(copy.Height(), 4);
    EXPECT_EQ(copy.Depth(), 8);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Image::Image( const Image& image ): image.GetData()==NULL!\n");
}

TEST(Image, ResetKeepsOnlyTheTransparentColour)
{
    Image image(4, 4, 32, 9, 0xABCDEF);
    image.Compress(true);
    // Reset drops the buffer, the list, depth, width and the aux value of 9, but the key 0xABCDEF
    // survives.
    image.Reset();
    EXPECT_EQ(image.Data(), nullptr);
    EXPECT_EQ(image.CompressList(), nullptr);
    EXPECT_EQ(image.CompressListSize(), 0);
    EXPECT_EQ(image.Depth(), 0);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.AuxValue(), 0u);
    EXPECT_EQ(image.TransparentColor(), 0xABCDEFu);
}

TEST(Image, FromPixelBufferTakesItsDepthFromTheFormat)
{
    struct Case {
        ImageFormat format;
        uint8_t depth;
    };
    // The depth follows the format: X1R5G5B5 gives 15, the other 16-bit formats give 16, and
    // Alpha8 gives 8 like Palette8. The ImageData's transparent colour is not carried over, so
    // each image reads 0.
    const Case cases[] = {{Palette8, 8},  {Alpha8, 8},    {A1R5G5B5, 16}, {R5G6B5, 16},  {X1R5G5B5, 15}, {R8G8B8, 24},
                          {X8R8G8B8, 32}, {A8R8G8B8, 32}, {Palette4, 4},  {Palette1, 1}, {Palette2, 2}};
    for (const Case& c : cases) {
        ImageData data;
        ASSERT_TRUE(data.CreateData(5, 3, c.format));
        data.Data()[0] = 0x5A;
        data.SetTransparentColor(0x123456);
        const Image image(data);
        EXPECT_EQ(image.Depth(), c.depth) << int(c.format);
        EXPECT_EQ(image.Width(), 5);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.TransparentColor(), 0u);
        EXPECT_EQ(image.Data()[0], 0x5A);
    }
}

TEST(Image, FromPixelBufferCopiesRowByRowAtItsLineOffset)
{
    // Rows of 3 bytes, 8 bytes apart.
    uint8_t pixels[16] = {1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 4, 5, 6, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ImageData data;
    // The line offset is 8, so only the first 3 bytes of each row are copied and the 0xEE filler
    // is dropped.
    ASSERT_TRUE(data.SetData(3, 2, 8, Palette8, pixels));
    const Image image(data);
    EXPECT_EQ(Bytes(image), std::vector<uint8_t>({1, 2, 3, 4, 5, 6}));
}

TEST(Image, FromPixelBufferRefusesWhatItCannotHold)
{
    CopyDataSink viewer("Tracewell V2");
    ImageData alpha;
    ASSERT_TRUE(alpha.CreateData(2, 2, A4R4G4B4));
    // A4R4G4B4 has no Image depth, so the result is empty and the message names the format.
    const Image fromAlpha(alpha);
    EXPECT_EQ(fromAlpha.Depth(), 0);
    EXPECT_EQ(fromAlpha.Data(), nullptr);

    ImageData wide;
    ASSERT_TRUE(wide.CreateData(70000, 1, Palette8));
    // A width of 70000 is refused the same way, and the message names the size.
    const Image fromWide(wide);
    EXPECT_EQ(fromWide.Depth(), 0);
    EXPECT_EQ(fromWide.Width(), 0);

    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "Cannot create image from ImageData Format 9\n\n");
    EXPECT_EQ(viewer.Received()[1].text, "Cannot create image from ImageData of 70000 x 1 pixels\n\n");
}

TEST(Image, ToPixelBuffer)
{
    struct Case {
        uint8_t depth;
        ImageFormat format;
    };
    const Case cases[] = {{1, Palette1},  {2, Palette2}, {4, Palette4}, {8, Palette8},
                          {15, X1R5G5B5}, {16, R5G6B5},  {24, R8G8B8},  {32, X8R8G8B8}};
    for (const Case& c : cases) {
        Image image(9, 2, c.depth, 0, 3);
        // Bytes are filled with i + 1 so that any shifted or reordered byte shows up in the
        // comparison.
        for (size_t i = 0; i < image.DataSize(); ++i) {
            image.Data()[i] = static_cast<uint8_t>(i + 1);
        }
        std::unique_ptr<ImageData> data(image.ToImageData());
        ASSERT_NE(data, nullptr) << int(c.depth);
        // Each depth maps to one format, the opaque one where several share it. The key 3 is not
        // carried into the ImageData.
        EXPECT_EQ(data->ImageFormat(), c.format);
        EXPECT_EQ(data->Width(), 9);
        EXPECT_EQ(data->Height(), 2);
        ASSERT_EQ(size_t(data->DataSize()), image.DataSize());
        EXPECT_EQ(std::memcmp(data->Data(), image.Data(), image.DataSize()), 0);
        EXPECT_EQ(data->TransparentColor(), 0u);
        // The round trip gives the same image back.
        const Image back(*data);
        EXPECT_EQ(back.Depth(), c.depth);
        EXPECT_EQ(Bytes(back), Bytes(image));
    }
    const Image odd(2, 2, 3, 0, 0);
    // Depth 3 has no format, so no ImageData is made.
    EXPECT_EQ(odd.ToImageData(), nullptr);
}

TEST(Image, SectionsAreCutAtTheEdgesAndPaddedWithZero)
{
    Image image(4, 3, 16, 0, 0);
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            // Pixel (x, y) holds 0x100 * (y + 1) + x + 1, so pixel (2, 1) holds 0x203.
            image.SetPixel(x, y, 0x100 * (y + 1) + x + 1);
        }
    }
    // The 5 x 4 section at (2, 1) overlaps the image only in the 2 x 2 block from (2, 1) to (3,
    // 2), and the rest of it is zero.
    std::unique_ptr<Image> section(image.GetSection(2, 1, 5, 4));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Width(), 5);
    EXPECT_EQ(section->Height(), 4);
    EXPECT_EQ(section->Depth(), 16);
    const uint32_t expected[4][5] = {{0x203, 0x204, 0, 0, 0}, {0x303, 0x304, 0, 0, 0}, {0}, {0}};
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(section->GetPixel(x, y), expected[y][x]) << x << "," << y;
        }
    }
    // Each of these gives null: a start at the width or at the height, a width of 70000, and an
    // empty image.
    EXPECT_EQ(image.GetSection(4, 0, 1, 1), nullptr);
    EXPECT_EQ(image.GetSection(0, 3, 1, 1), nullptr);
    EXPECT_EQ(image.GetSection(0, 0, 70000, 1), nullptr);
    EXPECT_EQ(Image().GetSection(0, 0, 1, 1), nullptr);
}

TEST(Image, SectionsOfPackedDepthsKeepTheirPixels)
{
    // At 4 bits the first pixel is the high nibble, so the pixels are 1 2 3 4 5 0. Cutting 3
    // pixels from pixel 1 gives 2 3 4, packed as 0x23 and 0x40 with a zero nibble.
    Image image(5, 1, 4, 0, 0);
    image.Data()[0] = 0x12;
    image.Data()[1] = 0x34;
    image.Data()[2] = 0x50;
    std::unique_ptr<Image> section(image.GetSection(1, 0, 3, 1));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Bytes(*section), std::vector<uint8_t>({0x23, 0x40}));

    Image bits(10, 1, 1, 0, 0);
    bits.Data()[0] = 0b10110011;
    bits.Data()[1] = 0b11000000;
    // At 1 bit the first pixel is the top bit. Pixels 3 to 9 are 1001111, and the last bit of the
    // byte is padded with 0.
    std::unique_ptr<Image> bitSection(bits.GetSection(3, 0, 7, 1));
    EXPECT_EQ(Bytes(*bitSection), std::vector<uint8_t>({0b10011110}));
}

TEST(ImageDeathTest, NullArgumentsStopTheProgram)
{
    // A null file name or source pointer stops the program, and the message names the parameter.
    EXPECT_DEATH(Image(static_cast<const char*>(nullptr)), "lpszFileName");
    EXPECT_DEATH(Image(static_cast<const Image*>(nullptr)), "pCopyImage");
}

}  // namespace
