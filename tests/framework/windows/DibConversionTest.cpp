/*
 * Tests conversion between ImageData and a packed DIB in global memory. CreateHDIBFromImage writes
 * a BITMAPINFOHEADER, an optional palette or mask block and padded bottom-up rows; ImageFromHDIB
 * reads such a block back. Round trips over each supported depth compare header fields, block
 * size, pixel rows and palettes. Hand-built blocks cover 5-6-5 masks, a larger header, a short
 * colour table and top-down rows. A table of lying headers checks that a block claiming more than
 * it holds yields an empty image.
 */
#include "LogCapture.h"
#include "framework/windows/DibConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Osk::Graphic::ImageData;

// A block of global memory with exactly these bytes.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    // The block is exactly the vector's size, so any read past the claimed data runs off the
    // allocation.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* data = GlobalLock(block);
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::vector<BYTE> BytesOf(HGLOBAL block)
{
    // The copy spans the whole block as GlobalSize reports it, so the size checks see any trailing
    // bytes.
    std::vector<BYTE> bytes(GlobalSize(block));
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    return bytes;
}

BITMAPINFOHEADER HeaderOf(const std::vector<BYTE>& bytes)
{
    BITMAPINFOHEADER header;
    // The caller's vector must hold at least the 40 header bytes.
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

// An image with a different byte in every place and, for palette formats, a
// palette of distinct colours.
ImageData PatternImage(ImageFormat format, int width, int height)
{
    ImageData image;
    EXPECT_TRUE(image.CreateData(width, height, format));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.BytesPerLine(); ++x) {
            // Values are truncated to 8 bits. For example, row 1, byte 2 gives 31 + 14 + 3 = 48.
            image.RowData(y)[x] = uint8_t(y * 31 + x * 7 + 3);
        }
    }
    for (uint32_t i = 0; i < image.Palette().Entries(); ++i) {
        image.Palette().SetColor(i, uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 5));
    }
    return image;
}

struct RoundTrip {
    ImageFormat format;
    WORD bitCount;
    // The format ImageFromHDIB should report for the written DIB, which can differ from the one
    // written, as the 5-6-5 test shows.
    ImageFormat readBack;
};

class DibRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DibRoundTrip, ImageComesBackThroughGlobalMemory)
{
    const RoundTrip& c = GetParam();
    // An odd width, so the DIB rows carry padding and packed pixels a partial byte.
    const ImageData image = PatternImage(c.format, 5, 3);
    HGLOBAL dib = CreateHDIBFromImage(image);
    ASSERT_NE(dib, nullptr);
    const std::vector<BYTE> bytes = BytesOf(dib);
    const BITMAPINFOHEADER header = HeaderOf(bytes);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 5);
    EXPECT_EQ(header.biHeight, 3);  // bottom-up
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, c.bitCount);
    // DIB rows are padded to 4 bytes. For 24 bits, 120 + 31 = 151, and 151 / 32 = 4 words, so 16
    // bytes per row, one of them padding. For 1 bit, a row is 4 bytes.
    const DWORD lineBytes = (c.bitCount * 5 + 31) / 32 * 4;
    EXPECT_EQ(header.biSizeImage, lineBytes * 3);
    EXPECT_EQ(header.biCompression, DWORD(BI_RGB));
    // The block holds the header, the palette DibPaletteSize reports and the pixels, with nothing
    // after them.
    EXPECT_EQ(bytes.size(), 40 + DibPaletteSize(header) + header.biSizeImage);

    const ImageData back = ImageFromHDIB(dib);
    GlobalFree(dib);
    ASSERT_EQ(back.ImageFormat(), c.readBack);
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        // Each row compares only the image's own BytesPerLine, so the padding the DIB adds is not
        // checked.
        EXPECT_EQ(std::memcmp(back.RowData(y), image.RowData(y), size_t(image.BytesPerLine())), 0) << "row " << y;
    }
    if (image.HasPalette()) {
        EXPECT_TRUE(back.Palette() == image.Palette());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DibRoundTrip,
                         ::testing::Values(RoundTrip{Palette1, 1, Palette1}, RoundTrip{Palette4, 4, Palette4},
                                           RoundTrip{Palette8, 8, Palette8}, RoundTrip{X1R5G5B5, 16, X1R5G5B5},
                                           RoundTrip{R8G8B8, 24, R8G8B8}, RoundTrip{X8R8G8B8, 32, X8R8G8B8}));

TEST(DibConversion, FiveSixFiveIsWrittenWithMasksAndReadBackAsFiveFiveFive)
{
    ImageData image;
    ASSERT_TRUE(image.CreateData(3, 2, R5G6B5));
    // Raw 5-6-5 words, copied with memcpy since PixelAddress need not be aligned for uint16_t.
    const uint16_t pixels[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0820, 0x1234};
    for (int i = 0; i < 6; ++i) {
        std::memcpy(image.PixelAddress(i % 3, i / 3), &pixels[i], 2);
    }
    HGLOBAL dib = CreateHDIBFromImage(image);
    ASSERT_NE(dib, nullptr);
    const std::vector<BYTE> bytes = BytesOf(dib);
    const BITMAPINFOHEADER header = HeaderOf(bytes);
    EXPECT_EQ(header.biBitCount, 16);
    EXPECT_EQ(header.biCompression, DWORD(BI_BITFIELDS));
    DWORD masks[3];
    std::memcpy(masks, bytes.data() + 40, sizeof masks);
    EXPECT_EQ(masks[0], 0xF800u);
    EXPECT_EQ(masks[1], 0x07E0u);
    EXPECT_EQ(masks[2], 0x001Fu);
    // Three 4-byte masks follow the header, and each row of three 2-byte pixels is padded from 6
    // to 8 bytes.
    EXPECT_EQ(bytes.size(), 40u + 12u + 8u * 2u);

    const ImageData back = ImageFromHDIB(dib);
    GlobalFree(dib);
    ASSERT_EQ(back.ImageFormat(), X1R5G5B5);
    // Reading back moves each pixel to 5-5-5: red and blue keep their 5 bits and green loses its
    // lowest bit. So 0x0820, with red 1 and green 1, becomes 0x0400, with red 1 and green 0.
    const uint16_t expected[6] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0400, 0x0914};
    for (int i = 0; i < 6; ++i) {
        uint16_t pixel;
        std::memcpy(&pixel, back.PixelAddress(i % 3, i / 3), 2);
        EXPECT_EQ(pixel, expected[i]) << "pixel " << i;
    }
}

TEST(DibConversion, LaterHeadersCarryTheirMasksInside)
{
    // A 124-byte header: the masks at offset 40 are part of it, and the
    // pixels follow it directly.
    std::vector<BYTE> bytes(124 + 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 124;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 16;
    header.biCompression = BI_BITFIELDS;
    std::memcpy(bytes.data(), &header, sizeof header);
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(bytes.data() + 40, masks, sizeof masks);
    const uint16_t pixels[2] = {0xF800, 0x07E0};
    std::memcpy(bytes.data() + 124, pixels, sizeof pixels);
    HGLOBAL dib = BlockOf(bytes);
    const ImageData image = ImageFromHDIB(dib);
    GlobalFree(dib);
    ASSERT_EQ(image.ImageFormat(), X1R5G5B5);
    uint16_t read[2];
    std::memcpy(read, image.RowData(0), sizeof read);
    EXPECT_EQ(read[0], 0x7C00);
    EXPECT_EQ(read[1], 0x03E0);
}

TEST(DibConversion, DepthFifteenRowsAreSizedAsSixteenBits)
{
    const ImageData image = PatternImage(X1R5G5B5, 3, 2);
    HGLOBAL dib = CreateHDIBFromImage(image);
    ASSERT_NE(dib, nullptr);
    const BITMAPINFOHEADER header = HeaderOf(BytesOf(dib));
    EXPECT_EQ(header.biBitCount, 16);
    // Three pixels of 2 bytes make 6, padded to 8, over 2 rows.
    EXPECT_EQ(header.biSizeImage, 8u * 2u);
    GlobalFree(dib);
}

TEST(DibConversion, DepthTwoAndImagesWithoutPixelsHaveNoDib)
{
    LogCapture capture;
    const ImageData twoBits = PatternImage(Palette2, 4, 2);
    EXPECT_EQ(CreateHDIBFromImage(twoBits), nullptr);
    // The log text must match exactly, newline included.
    EXPECT_TRUE(capture.Contains("CreateHDIBFromImage unsupported depth 2\n"));
    // An ImageData with no pixels also gives no block.
    EXPECT_EQ(CreateHDIBFromImage(ImageData()), nullptr);
}

// A bottom-up 4-bit DIB of 2 x 2 whose table holds only its own 3 colours.
std::vector<BYTE> ShortTableDib()
{
    // 40 header bytes, a 3-entry colour table of 4 bytes each, and 2 rows of 4 bytes. Two 4-bit
    // pixels fill one byte, which is padded to 4.
    std::vector<BYTE> bytes(40 + 3 * 4 + 2 * 4, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biClrUsed = 3;
    std::memcpy(bytes.data(), &header, sizeof header);
    const BYTE table[12] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // red, green, blue
    std::memcpy(bytes.data() + 40, table, sizeof table);
    // Byte 52 is the first pixel byte, right after 40 + 12.
    bytes[52] = 0x01;  // bottom row: colours 0 and 1
    bytes[56] = 0x22;  // top row: colour 2 twice
    return bytes;
}

TEST(DibConversion, PaletteDibUsesItsOwnColourCount)
{
    HGLOBAL dib = BlockOf(ShortTableDib());
    const ImageData image = ImageFromHDIB(dib);
    GlobalFree(dib);
    ASSERT_EQ(image.ImageFormat(), Palette4);
    // The DIB is bottom-up, so the image's row 0 is the DIB's second stored row.
    EXPECT_EQ(image.RowData(0)[0], 0x22);
    EXPECT_EQ(image.RowData(1)[0], 0x01);
    const ::Palette& palette = image.Palette();
    // The image palette has the full 16 entries of its 4-bit format, though the DIB lists 3.
    EXPECT_EQ(palette.Entries(), 16u);
    EXPECT_EQ((palette.Red(0) << 16) | (palette.Green(0) << 8) | palette.Blue(0), 0xFF0000);
    EXPECT_EQ((palette.Red(1) << 16) | (palette.Green(1) << 8) | palette.Blue(1), 0x00FF00);
    EXPECT_EQ((palette.Red(2) << 16) | (palette.Green(2) << 8) | palette.Blue(2), 0x0000FF);
    // The fourth entry lies where the pixels begin: it is not a colour.
    EXPECT_EQ((palette.Red(3) << 16) | (palette.Green(3) << 8) | palette.Blue(3), 0);
}

TEST(DibConversion, TopDownDibKeepsItsRowOrder)
{
    std::vector<BYTE> bytes = ShortTableDib();
    const LONG topDown = -2;
    // Offset 8 is biHeight. Making it negative marks the same rows top-down, so the first stored
    // row becomes the image's row 0.
    std::memcpy(bytes.data() + 8, &topDown, 4);
    HGLOBAL dib = BlockOf(bytes);
    const ImageData image = ImageFromHDIB(dib);
    GlobalFree(dib);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.RowData(0)[0], 0x01);
    EXPECT_EQ(image.RowData(1)[0], 0x22);
}

TEST(DibConversion, NullHandleAndUnsupportedBitCountGiveEmptyImages)
{
    EXPECT_EQ(ImageFromHDIB(nullptr).Data(), nullptr);
    LogCapture capture;
    std::vector<BYTE> bytes = ShortTableDib();
    // Offset 14 is biBitCount, and depth 2 is refused with a log line.
    bytes[14] = 2;
    HGLOBAL dib = BlockOf(bytes);
    EXPECT_EQ(ImageFromHDIB(dib).Data(), nullptr);
    GlobalFree(dib);
    EXPECT_TRUE(capture.Contains("HDIB unsupported 2"));
}

struct Lie {
    const char* what;
    size_t offset;  // where the lie is written into the 4-bit DIB
    // The lie, written into the DIB in its low `bytes` bytes.
    int64_t value;
    int bytes;
    size_t blockSize;  // 0: the DIB's own size
};

class LyingHeader : public ::testing::TestWithParam<Lie> {};

// Each header claims more than the block holds; nothing past the block may be
// read (AddressSanitizer watches the exact-size block) and nothing comes out.
TEST_P(LyingHeader, IsRefusedWithoutReadingPastTheBlock)
{
    const Lie& lie = GetParam();
    std::vector<BYTE> bytes = ShortTableDib();
    // Windows is little-endian, so copying lie.bytes bytes writes the value's low-order bytes; -2
    // in 4 bytes is a 32-bit -2.
    std::memcpy(bytes.data() + lie.offset, &lie.value, size_t(lie.bytes));
    if (lie.blockSize != 0) {
        // Shrinking the vector before BlockOf makes the global block itself that short.
        bytes.resize(lie.blockSize);
    }
    HGLOBAL dib = BlockOf(bytes);
    const ImageData image = ImageFromHDIB(dib);
    GlobalFree(dib);
    EXPECT_EQ(image.Data(), nullptr) << lie.what;
}

// Offsets follow BITMAPINFOHEADER: 0 size, 4 width, 8 height, 14 bit count, 16 compression, 32
// colours used. The valid DIB is 60 bytes. A 4-colour table would need 40 + 16 + 8 = 64, and 59
// bytes cuts the last pixel byte. 3 rows, or 32 bits per pixel, need more than the 8 pixel bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, LyingHeader,
    ::testing::Values(
        Lie{"block shorter than the size field", 0, 40, 4, 3}, Lie{"header size beyond the block", 0, 4000, 4, 0},
        Lie{"header size below the info header", 0, 20, 4, 0}, Lie{"block cut inside the header", 0, 40, 4, 30},
        Lie{"width zero", 4, 0, 4, 0}, Lie{"negative width", 4, -2, 4, 0}, Lie{"height zero", 8, 0, 4, 0},
        Lie{"width beyond the pixel bytes", 4, 0x7FFFFFFF, 4, 0}, Lie{"height beyond the pixel bytes", 8, 3, 4, 0},
        Lie{"huge top-down height", 8, -0x7FFFFFFF, 4, 0}, Lie{"bit count beyond the pixel bytes", 14, 32, 2, 0},
        Lie{"colour count beyond the block", 32, 0x40000000, 4, 0}, Lie{"colour count a little too large", 32, 4, 4, 0},
        Lie{"colour count all ones", 32, 0xFFFFFFFF, 4, 0},
        Lie{"masks missing after the header", 16, BI_BITFIELDS, 4, 0}, Lie{"compressed pixels", 16, BI_RLE4, 4, 0},
        Lie{"pixels cut short", 0, 40, 4, 59}));

}  // namespace
