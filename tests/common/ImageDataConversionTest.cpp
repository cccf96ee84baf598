/*
 * Checks ImageData's pixel-format conversions. A table of one-row cases, each a source row,
 * optional palette, target format, key flag and key, runs through ConvertInto into a target
 * prefilled with a marker byte, so untouched bytes show, and through ConvertSelfTo, which replaces
 * the buffer's own pixels. Further tests cover palettes handed to Palette8 targets, pairs with no
 * conversion loop, windows given as x, y, width and height, the new buffer from ConvertTo and
 * in-place conversion of pixels the buffer does not own. Failures are checked through the text of
 * the messages a CopyDataSink collects, read with Received and reset with Clear.
 */
#include "Common/Grafik/image/ImageData.h"

#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Osk::Graphic::ImageData;
using testsupport::CopyDataSink;

// One palette entry in red, green, blue order, passed to SetColor in that order.
struct Rgb {
    uint8_t red, green, blue;
};

// One row of source pixels converted into a fresh target whose bytes are all
// `fill`, so that bytes a rule leaves alone show.
struct ConversionCase {
    const char* name;
    ImageFormat source;
    int width;
    // Exactly one row of source bytes; MakeSource checks its size against BytesPerLine.
    Bytes pixels;
    // Palette4 packs the left pixel in the high nibble, so 0x12 0x30 are indices 1, 2, 3 with the
    // last nibble unused; Palette1 0xA0 gives 1, 0, 1, 0, 0, 0, 0, 0.
    std::vector<Rgb> palette;  // entries 0, 1, ... of the source's palette
    ImageFormat target;
    // keyFlag and key go straight to ConvertInto and ConvertSelfTo; the key is written 0xRRGGBB,
    // so 0xFF0000 matches kRed.
    uint8_t keyFlag;
    uint32_t key;
    // Byte every target byte starts as; cases using 0xEE show which bytes a rule skips, such as
    // the fourth byte of an X8R8G8B8 pixel from Palette8, or the key pixel 0x001F in
    // R565ToA1555Keyed, which stays EE EE.
    uint8_t fill;
    // In X1555ToA1555Keyed the key's blue 0xF8 carries 31 in its top five bits, the blue of
    // 0x001F, so that pixel keeps a clear alpha bit (1F 00) while 0x0010 gains it (10 80).
    Bytes expected;
};

// kMixed's components differ in every bit group, so a channel landing in the wrong field shows;
// 0x12, 0x34, 0x56 become 2, 6 and 10 in five bits, which X1R5G5B5 packs as 0x08CA.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMixed{0x12, 0x34, 0x56};

// Bytes are in memory order: 16-bit pixels low byte first, 32-bit ones blue, green, red, then the
// fourth byte. Palette8ToA1555 turns red into 31 << 10 plus alpha bit 0x8000, 0xFC00 stored as 00
// FC; its keyed row clears that bit for the pixel matching 0xFF0000, giving 00 7C. X1555ToRGB24
// expands 0x7E01, red 31, green 16, blue 1, to FF, 16 x 255 / 31 = 131 (0x83) and 8, stored 08 83
// FF. In X1555ToR565 green 1, 16 and 31 become 2, 33 and 63.
const ConversionCase kConversions[] = {
    // Palette8 through its palette.
    {"Palette8ToARGB32", Palette8, 2, {0, 1}, {kRed, kGreen}, A8R8G8B8, 0, 0, 0, {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF}},
    {"Palette8ToA1555", Palette8, 2, {0, 1}, {kRed, kGreen}, A1R5G5B5, 0, 0, 0, {0x00, 0xFC, 0xE0, 0x83}},
    {"Palette8ToA1555Keyed", Palette8, 2, {0, 1}, {kRed, kGreen}, A1R5G5B5, 1, 0xFF0000, 0, {0x00, 0x7C, 0xE0, 0x83}},
    {"Palette8ToX1555", Palette8, 1, {0}, {kMixed}, X1R5G5B5, 0, 0, 0, {0xCA, 0x08}},
    {"Palette8ToR565", Palette8, 1, {0}, {kMixed}, R5G6B5, 0, 0, 0, {0xAA, 0x11}},
    {"Palette8ToRGB24", Palette8, 1, {0}, {kMixed}, R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12}},
    {"Palette8ToXRGB32LeavesTheFourthByte", Palette8, 1, {0}, {kMixed}, X8R8G8B8, 0, 0, 0xEE, {0x56, 0x34, 0x12, 0xEE}},

    // A1R5G5B5: the key is compared even without the key flag.
    {"A1555ToR565", A1R5G5B5, 2, {0xFF, 0x7F, 0x01, 0xFE}, {}, R5G6B5, 0, 0, 0xEE, {0, 0, 0x21, 0xFC}},
    {"A1555ToR565Keyed", A1R5G5B5, 2, {0x1F, 0x80, 0x01, 0xFE}, {}, R5G6B5, 1, 0x0000FF, 0xEE, {0, 0, 0x21, 0xFC}},
    {"A1555ToX1555", A1R5G5B5, 2, {0x00, 0x80, 0x1F, 0x80}, {}, X1R5G5B5, 0, 0, 0xEE, {0, 0, 0x1F, 0x80}},
    {"A1555ToA1555Keyed", A1R5G5B5, 2, {0x1F, 0x00, 0x10, 0x00}, {}, A1R5G5B5, 1, 0x0000FF, 0xEE, {0, 0, 0x10, 0x80}},

    // X1R5G5B5, with the 5-bit expansion c x 255 / 31 and the 5-to-6-bit green.
    {"X1555ToA1555", X1R5G5B5, 1, {0x1F, 0x00}, {}, A1R5G5B5, 0, 0, 0, {0x1F, 0x80}},
    {"X1555ToA1555Keyed",
     X1R5G5B5,
     2,
     {0x1F, 0x00, 0x10, 0x00},
     {},
     A1R5G5B5,
     1,
     0x0000F8,
     0,
     {0x1F, 0x00, 0x10, 0x80}},
    {"X1555ToX1555Keyed", X1R5G5B5, 2, {0x00, 0xFC, 0x01, 0x00}, {}, X1R5G5B5, 1, 0xF80000, 0xEE, {0, 0, 0x01, 0}},
    {"X1555ToR565",
     X1R5G5B5,
     3,
     {0xFF, 0x7F, 0x10, 0x02, 0x20, 0x00},
     {},
     R5G6B5,
     0,
     0,
     0,
     {0xFF, 0xFF, 0x30, 0x04, 0x40, 0x00}},
    {"X1555ToRGB24", X1R5G5B5, 2, {0x01, 0x7E, 0x21, 0x04}, {}, R8G8B8, 0, 0, 0, {0x08, 0x83, 0xFF, 0x08, 0x08, 0x08}},
    {"X1555ToXRGB32", X1R5G5B5, 1, {0x01, 0x7E}, {}, X8R8G8B8, 0, 0, 0xEE, {0x08, 0x83, 0xFF, 0xEE}},
    {"X1555ToXRGB32Keyed",
     X1R5G5B5,
     2,
     {0x00, 0x7C, 0x01, 0x7E},
     {},
     X8R8G8B8,
     1,
     0xF80000,
     0xEE,
     {0x00, 0xEE, 0xEE, 0xEE, 0x08, 0x83, 0xFF, 0xFF}},
    {"X1555ToARGB32", X1R5G5B5, 1, {0x01, 0x7E}, {}, A8R8G8B8, 0, 0, 0xEE, {0x08, 0x83, 0xFF, 0xFF}},
    {"X1555ToARGB32Keyed",
     X1R5G5B5,
     2,
     {0x00, 0x7C, 0x01, 0x7E},
     {},
     A8R8G8B8,
     1,
     0xF80000,
     0xEE,
     {0x00, 0xEE, 0xEE, 0xEE, 0x08, 0x83, 0xFF, 0xFF}},
    {"X1555ToARGB4444", X1R5G5B5, 1, {0x01, 0x7E}, {}, A4R4G4B4, 0, 0, 0, {0x80, 0xFF}},

    // R5G6B5: green loses its lowest bit; a key pixel is left alone.
    {"R565ToX1555", R5G6B5, 2, {0xFF, 0xFF, 0x20, 0x00}, {}, X1R5G5B5, 0, 0, 0xEE, {0xFF, 0x7F, 0x00, 0x00}},
    {"R565ToA1555", R5G6B5, 1, {0x20, 0x00}, {}, A1R5G5B5, 0, 0, 0, {0x00, 0x80}},
    {"R565ToA1555Keyed",
     R5G6B5,
     2,
     {0x1F, 0x00, 0x00, 0xF8},
     {},
     A1R5G5B5,
     1,
     0x0000F8,
     0xEE,
     {0xEE, 0xEE, 0x00, 0xFC}},

    // R8G8B8
    {"RGB24ToARGB32",
     R8G8B8,
     2,
     {0, 0, 0, 0x10, 0x20, 0x30},
     {},
     A8R8G8B8,
     0,
     0,
     0,
     {0, 0, 0, 0xFF, 0x10, 0x20, 0x30, 0xFF}},
    {"RGB24ToARGB32KeyedBlack",
     R8G8B8,
     2,
     {0, 0, 0, 0x10, 0x20, 0x30},
     {},
     A8R8G8B8,
     1,
     0,
     0xEE,
     {0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF}},
    {"RGB24ToA1555Keyed", R8G8B8, 2, {0, 0, 0xFF, 0xFF, 0, 0}, {}, A1R5G5B5, 1, 0xFF0000, 0, {0x00, 0x7C, 0x1F, 0x80}},
    {"RGB24ToX1555", R8G8B8, 1, {0x56, 0x34, 0x12}, {}, X1R5G5B5, 0, 0, 0, {0xCA, 0x08}},
    {"RGB24ToR565", R8G8B8, 1, {0x56, 0x34, 0x12}, {}, R5G6B5, 0, 0, 0, {0xAA, 0x11}},
    {"RGB24ToXRGB32", R8G8B8, 1, {0x56, 0x34, 0x12}, {}, X8R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12, 0xFF}},

    // X8R8G8B8
    {"XRGB32ToA1555", X8R8G8B8, 2, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0x7F}, {}, A1R5G5B5, 0, 0, 0, {0x00, 0xFC, 0x1F, 0x80}},
    {"XRGB32ToA1555Keyed",
     X8R8G8B8,
     2,
     {0, 0, 0xFF, 0, 0xFF, 0, 0, 0x7F},
     {},
     A1R5G5B5,
     1,
     0xFF0000,
     0,
     {0x00, 0x7C, 0x1F, 0x80}},
    {"XRGB32ToX1555", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x99}, {}, X1R5G5B5, 0, 0, 0, {0xCA, 0x08}},
    {"XRGB32ToR565", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x99}, {}, R5G6B5, 0, 0, 0, {0xAA, 0x11}},
    {"XRGB32ToRGB24", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x99}, {}, R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12}},
    {"XRGB32ToARGB32", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x00}, {}, A8R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12, 0xFF}},
    {"XRGB32ToARGB32Keyed",
     X8R8G8B8,
     2,
     {0x56, 0x34, 0x12, 0x99, 0, 0, 0, 0},
     {},
     A8R8G8B8,
     1,
     0x123456,
     0xEE,
     {0x56, 0x34, 0x12, 0x00, 0, 0, 0, 0xFF}},
    {"XRGB32ToAlpha8", X8R8G8B8, 2, {0, 0, 0, 0x12, 1, 0, 0, 0}, {}, Alpha8, 0, 0, 0, {0xFF, 0xFF}},
    {"XRGB32ToAlpha8Keyed", X8R8G8B8, 2, {0, 0, 0, 0x12, 1, 0, 0, 0}, {}, Alpha8, 1, 0, 0xEE, {0x00, 0xFF}},
    {"XRGB32ToARGB4444", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x99}, {}, A4R4G4B4, 0, 0, 0, {0x35, 0xF1}},
    {"XRGB32ToARGB4444Keyed", X8R8G8B8, 1, {0x56, 0x34, 0x12, 0x99}, {}, A4R4G4B4, 1, 0x123456, 0, {0x35, 0x01}},

    // A8R8G8B8: the alpha byte is read only where the target has alpha of its own.
    {"ARGB32ToA1555IgnoresAlpha", A8R8G8B8, 1, {0, 0, 0xFF, 0}, {}, A1R5G5B5, 0, 0, 0, {0x00, 0xFC}},
    {"ARGB32ToARGB32Keyed",
     A8R8G8B8,
     2,
     {0x56, 0x34, 0x12, 0x80, 1, 2, 3, 0x80},
     {},
     A8R8G8B8,
     1,
     0x123456,
     0xEE,
     {0x56, 0x34, 0x12, 0x00, 1, 2, 3, 0x80}},
    {"ARGB32ToAlpha8", A8R8G8B8, 1, {0x56, 0x34, 0x12, 0x80}, {}, Alpha8, 0, 0, 0, {0x80}},
    {"ARGB32ToAlpha8Keyed",
     A8R8G8B8,
     2,
     {0x56, 0x34, 0x12, 0x80, 1, 2, 3, 0x80},
     {},
     Alpha8,
     1,
     0x123456,
     0xEE,
     {0x00, 0x80}},
    {"ARGB32ToARGB4444", A8R8G8B8, 1, {0x56, 0x34, 0x12, 0x80}, {}, A4R4G4B4, 0, 0, 0, {0x35, 0x81}},
    {"ARGB32ToRGB24", A8R8G8B8, 1, {0x56, 0x34, 0x12, 0x80}, {}, R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12}},
    {"ARGB32ToR565", A8R8G8B8, 1, {0x56, 0x34, 0x12, 0x80}, {}, R5G6B5, 0, 0, 0, {0xAA, 0x11}},

    // Alpha8: set pixels become white, or magenta in R5G6B5.
    {"Alpha8ToX1555", Alpha8, 2, {0x00, 0x01}, {}, X1R5G5B5, 0, 0, 0xEE, {0, 0, 0xFF, 0x7F}},
    {"Alpha8ToR565", Alpha8, 2, {0x00, 0x80}, {}, R5G6B5, 0, 0, 0xEE, {0, 0, 0x1F, 0xF8}},
    {"Alpha8ToARGB32", Alpha8, 1, {0x80}, {}, A8R8G8B8, 0, 0, 0, {0xFF, 0xFF, 0xFF, 0x80}},
    {"Alpha8ToAlpha8Keyed", Alpha8, 2, {0x12, 0x34}, {}, Alpha8, 1, 0x12, 0, {0x12, 0x34}},

    // Palette4 and Palette1, the left pixel in the high bits.
    {"Palette4ToPalette8", Palette4, 3, {0x12, 0x30}, {kMixed, kRed, kGreen, kBlue}, Palette8, 0, 0, 0xEE, {1, 2, 3}},
    {"Palette4ToXRGB32",
     Palette4,
     3,
     {0x12, 0x30},
     {kMixed, kRed, kGreen, kBlue},
     X8R8G8B8,
     0,
     0,
     0,
     {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0xFF}},
    {"Palette4ToRGB24", Palette4, 2, {0x01}, {kMixed, kRed}, R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12, 0, 0, 0xFF}},
    {"Palette4ToR565",
     Palette4,
     3,
     {0x12, 0x30},
     {kMixed, kRed, kGreen, kBlue},
     R5G6B5,
     0,
     0,
     0,
     {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}},
    {"Palette4ToX1555", Palette4, 1, {0x10}, {kMixed, kRed}, X1R5G5B5, 0, 0, 0, {0x00, 0x7C}},
    {"Palette1ToPalette8", Palette1, 8, {0xA0}, {kMixed, kRed}, Palette8, 0, 0, 0xEE, {1, 0, 1, 0, 0, 0, 0, 0}},
    {"Palette1ToX1555",
     Palette1,
     10,
     {0xA0, 0x40},
     {{0, 0, 0}, {255, 255, 255}},
     X1R5G5B5,
     0,
     0,
     0xEE,
     {0xFF, 0x7F, 0, 0, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F}},
    {"Palette1ToRGB24", Palette1, 2, {0x40}, {kMixed, kRed}, R8G8B8, 0, 0, 0, {0x56, 0x34, 0x12, 0, 0, 0xFF}},
    {"Palette1ToR565", Palette1, 2, {0x40}, {kMixed, kRed}, R5G6B5, 0, 0, 0, {0xAA, 0x11, 0x00, 0xF8}},
    {"Palette1ToXRGB32", Palette1, 1, {0x80}, {kMixed, kRed}, X8R8G8B8, 0, 0, 0, {0, 0, 0xFF, 0xFF}},
};

// Builds a one-row source in the case's format and copies the bytes to Data(), the start of row 0;
// EXPECT is used instead of ASSERT because ASSERT cannot be used in a function that returns a
// value.
ImageData MakeSource(const ConversionCase& c)
{
    ImageData source;
    EXPECT_TRUE(source.CreateData(c.width, 1, c.source));
    EXPECT_EQ(size_t(source.BytesPerLine()), c.pixels.size());
    std::memcpy(source.Data(), c.pixels.data(), c.pixels.size());
    // Only the listed entries are set; the rest of the palette stays as CreateData left it.
    for (size_t i = 0; i < c.palette.size(); ++i) {
        source.Palette().SetColor(uint32_t(i), c.palette[i].red, c.palette[i].green, c.palette[i].blue);
    }
    return source;
}

// Scans DataSize bytes, padding included; refused conversions are checked against a freshly
// created target, which the tests expect to start all zero.
bool AllZero(const ImageData& image)
{
    return std::all_of(image.Data(), image.Data() + image.DataSize(), [](uint8_t b) { return b == 0; });
}

// Takes just the BytesPerLine pixel bytes of a row, leaving out any padding up to the line offset.
Bytes RowBytes(const ImageData& image, int y)
{
    return Bytes(image.RowData(y), image.RowData(y) + image.BytesPerLine());
}

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, ConvertIntoWritesTheRulesPixels)
{
    const ConversionCase& c = GetParam();
    const ImageData source = MakeSource(c);
    ImageData target;
    ASSERT_TRUE(target.CreateData(c.width, 1, c.target));
    // Filling with c.fill gives bytes the conversion does not write a known value, which
    // c.expected lists.
    std::memset(target.Data(), c.fill, size_t(target.DataSize()));
    ASSERT_TRUE(source.ConvertInto(&target, c.keyFlag, c.key));
    EXPECT_EQ(RowBytes(target, 0), c.expected);
    // The source is left as it was.
    EXPECT_EQ(RowBytes(source, 0), c.pixels);
}

TEST_P(Conversions, ConvertSelfToReplacesThePixelsInPlace)
{
    const ConversionCase& c = GetParam();
    ImageData image = MakeSource(c);
    // With 0 as line offset the converted lines come out packed, LineOffset equal to the row's
    // byte count, as checked below.
    ASSERT_TRUE(image.ConvertSelfTo(c.target, 0, c.keyFlag, c.key));
    if (c.source == c.target && !FormatHasAlpha(c.target)) {
        // Within a format without alpha a key has nothing to do.
        EXPECT_EQ(RowBytes(image, 0), c.pixels);
        EXPECT_EQ(image.TransparentColor(), 0u);
        return;
    }
    EXPECT_EQ(image.ImageFormat(), c.target);
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), 1);
    EXPECT_EQ(image.BytesPerLine(), int(c.expected.size()));
    EXPECT_EQ(image.LineOffset(), int(c.expected.size()));
    // The key becomes the buffer's transparent colour whatever the key flag, so unkeyed cases
    // expect 0.
    EXPECT_EQ(image.TransparentColor(), c.key);
    if (c.fill == 0) {  // bytes a rule leaves alone are zero in the new pixels
        EXPECT_EQ(RowBytes(image, 0), c.expected);
    }
}

// Each table row becomes its own instance of both tests, named after the case.
INSTANTIATE_TEST_SUITE_P(Pairs, Conversions, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<ConversionCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(Conversion, PackedPalettesHandTheirColoursToAPalette8Target)
{
    ImageData source;
    ASSERT_TRUE(source.CreateData(8, 1, Palette1));
    // 0xA0 is bits 1010 0000, indices 1, 0, 1, 0, 0, 0, 0, 0.
    source.Data()[0] = 0xA0;
    source.Palette().SetColor(0, 1, 2, 3);
    source.Palette().SetColor(1, 4, 5, 6);
    ImageData target;
    ASSERT_TRUE(target.CreateData(8, 1, Palette8));
    ASSERT_TRUE(source.ConvertInto(&target));
    // The Palette8 target gets a full 256-entry palette whose first entries are the source's;
    // entry 2, never set in the source, reads green 0.
    ASSERT_EQ(target.Palette().Entries(), 256u);
    EXPECT_EQ(target.Palette().Blue(0), 3);
    EXPECT_EQ(target.Palette().Red(1), 4);
    EXPECT_EQ(target.Palette().Green(2), 0);
    // In place the buffer takes the same palette.
    ASSERT_TRUE(source.ConvertSelfTo(Palette8));
    // ConvertSelfTo gives the buffer the same palette ConvertInto gave the target.
    EXPECT_TRUE(source.Palette() == target.Palette());
    EXPECT_EQ(RowBytes(source, 0), (Bytes{1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(Conversion, PairsWithoutALoopAreLoggedAndFail)
{
    // Format pairs for which ConvertInto has no loop; the same-format pairs are listed with the
    // key flag set.
    const struct {
        ImageFormat source;
        ImageFormat target;
        uint8_t keyFlag;
    } pairs[] = {{A4R4G4B4, A8R8G8B8, 0}, {A4R4G4B4, X1R5G5B5, 0}, {Palette2, Palette8, 0}, {A8R8G8B8, X8R8G8B8, 0},
                 {R8G8B8, R8G8B8, 1},     {Palette8, Palette8, 1}, {R5G6B5, R8G8B8, 0},     {Alpha8, A1R5G5B5, 0}};
    for (const auto& pair : pairs) {
        // Formats are printed as their enum numbers, matching how the messages name them.
        SCOPED_TRACE(std::to_string(pair.source) + " to " + std::to_string(pair.target));
        ImageData source;
        ASSERT_TRUE(source.CreateData(2, 2, pair.source));
        // A marked first byte shows later that a refused ConvertSelfTo leaves the pixels as they
        // were.
        source.Data()[0] = 0x77;
        ImageData target;
        ASSERT_TRUE(target.CreateData(2, 2, pair.target));
        CopyDataSink viewer("Tracewell V2");
        EXPECT_FALSE(source.ConvertInto(&target, pair.keyFlag, 0));
        ASSERT_EQ(viewer.Received().size(), 1u);
        // Exactly one message per refused ConvertInto, naming the pair by number and ending in a
        // line feed.
        EXPECT_EQ(viewer.Received()[0].text, "ImageData::ConvertInto missing conversion code from " +
                                                 std::to_string(pair.source) + " to " + std::to_string(pair.target) +
                                                 "\n");
        viewer.Clear();
        if (pair.source == pair.target) {
            continue;  // ConvertTo and ConvertSelfTo copy or keep a format without alpha
        }

        // ConvertTo logs two messages on the way to returning null; the second names the pair as
        // an unsupported conversion.
        EXPECT_EQ(source.ConvertTo(pair.target, 0, pair.keyFlag, 0), nullptr);
        ASSERT_EQ(viewer.Received().size(), 2u);
        EXPECT_EQ(viewer.Received()[1].text, "ImageData::ConvertTo Unsupported Conversion " +
                                                 std::to_string(pair.source) + " to " + std::to_string(pair.target) +
                                                 ".\n\n");
        viewer.Clear();

        const uint8_t* before = source.Data();
        EXPECT_FALSE(source.ConvertSelfTo(pair.target, 0, pair.keyFlag, 0x00ABCDEF));
        ASSERT_EQ(viewer.Received().size(), 2u);
        EXPECT_EQ(viewer.Received()[1].text, "ImageData::ConvertSelfTo Unsupported Conversion " +
                                                 std::to_string(pair.source) + " to " + std::to_string(pair.target) +
                                                 " (" + std::to_string(pair.keyFlag) + ",abcdef).\n\n");
        // A refused in-place conversion keeps the same pixel pointer, format, bytes and
        // transparent colour, so the key is not taken over either.
        EXPECT_EQ(source.Data(), before);
        EXPECT_EQ(source.ImageFormat(), pair.source);
        EXPECT_EQ(source.Data()[0], 0x77);
        EXPECT_EQ(source.TransparentColor(), 0u);
    }
}

TEST(Conversion, ATargetWithoutPixelsIsRefused)
{
    ImageData source;
    ASSERT_TRUE(source.CreateData(2, 2, X8R8G8B8));
    ImageData empty;
    CopyDataSink viewer("Tracewell V2");
    // A null target and one whose CreateData was never called are refused with the same message.
    EXPECT_FALSE(source.ConvertInto(nullptr));
    EXPECT_FALSE(source.ConvertInto(&empty));
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "ImageData::ConvertInto no targetdata\n");
    EXPECT_EQ(viewer.Received()[1].text, "ImageData::ConvertInto no targetdata\n");
}

// A 4 x 3 X8R8G8B8 source whose pixel (x, y) has blue x, green y and red 0x80.
ImageData NumberedSource()
{
    // Line offset 20 leaves 4 padding bytes behind each 16-byte row, so conversions must step by
    // the offset, not by the row size.
    ImageData source;
    EXPECT_TRUE(source.CreateData(4, 3, X8R8G8B8, 20));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = source.PixelAddress(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 0x80;
            // The fourth byte 0x11 shows which conversions carry it over, as the same-format copy
            // does.
            p[3] = 0x11;
        }
    }
    return source;
}

TEST(Conversion, OnlyTheWindowIsConverted)
{
    const ImageData source = NumberedSource();
    ImageData target;
    ASSERT_TRUE(target.CreateData(3, 3, R8G8B8));
    std::memset(target.Data(), 0xEE, size_t(target.DataSize()));
    // The arguments after the key are x, y, width and height: the window starts at (1, 1) and is 2
    // by 2, so target (0, 0) gets source (1, 1), bytes 1, 1, 0x80, while the third column and row
    // keep 0xEE.
    ASSERT_TRUE(source.ConvertInto(&target, 0, 0, 1, 1, 2, 2));
    EXPECT_EQ(RowBytes(target, 0), (Bytes{1, 1, 0x80, 2, 1, 0x80, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(RowBytes(target, 1), (Bytes{1, 2, 0x80, 2, 2, 0x80, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(RowBytes(target, 2), Bytes(9, 0xEE));
}

TEST(Conversion, TheSameFormatCopiesOnlyTheWindow)
{
    const ImageData source = NumberedSource();
    ImageData target;
    ASSERT_TRUE(target.CreateData(3, 2, X8R8G8B8));
    std::memset(target.Data(), 0xEE, size_t(target.DataSize()));
    // Window (2, 1) of 1 by 2 in the same format is copied byte for byte, fourth byte 0x11
    // included, into the target's first column.
    ASSERT_TRUE(source.ConvertInto(&target, 0, 0, 2, 1, 1, 2));
    EXPECT_EQ(RowBytes(target, 0), (Bytes{2, 1, 0x80, 0x11, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(RowBytes(target, 1), (Bytes{2, 2, 0x80, 0x11, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(Conversion, PackedWindowsStartAtAnyPixel)
{
    // Palette4 indices 1 2 3 4 5.
    ImageData source;
    ASSERT_TRUE(source.CreateData(5, 1, Palette4));
    source.Data()[0] = 0x12;
    source.Data()[1] = 0x34;
    source.Data()[2] = 0x50;
    ImageData indices;
    ASSERT_TRUE(indices.CreateData(3, 1, Palette8));
    // Window x 1, width 3 picks indices 2, 3, 4 out of the packed nibbles.
    ASSERT_TRUE(source.ConvertInto(&indices, 0, 0, 1, 0, 3, 1));
    EXPECT_EQ(RowBytes(indices, 0), (Bytes{2, 3, 4}));

    // Unchanged format: the window's pixels land at the target's left edge and
    // the target's other pixels in the same bytes stay.
    ImageData packed;
    ASSERT_TRUE(packed.CreateData(4, 1, Palette4));
    packed.Data()[0] = 0xFF;
    packed.Data()[1] = 0xFF;
    ASSERT_TRUE(source.ConvertInto(&packed, 0, 0, 1, 0, 3, 1));
    // Nibbles 2, 3, 4 are written from the left and the fourth nibble keeps its F: 0x23, 0x4F.
    EXPECT_EQ(RowBytes(packed, 0), (Bytes{0x23, 0x4F}));

    ImageData bits;
    ASSERT_TRUE(bits.CreateData(12, 1, Palette1));
    bits.Data()[0] = 0b10110011;
    bits.Data()[1] = 0b01000000;
    // ConvertTo takes line offset, key flag and key before the window; bits 3 to 9 of 1011 0011
    // 0100 0000 are 1001101, and the unused lowest bit of the new byte is 0.
    std::unique_ptr<ImageData> window(bits.ConvertTo(Palette1, 0, 0, 0, 3, 0, 7, 1));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RowBytes(*window, 0), (Bytes{0b10011010}));
}

TEST(Conversion, WindowsOutsideTheSourceAreRefused)
{
    const ImageData source = NumberedSource();
    // Each window breaks one bound of the 4 x 3 source: x + width 5 > 4, y + height 4 > 3,
    // negative x, y or width, and a window wider than the source.
    const int windows[][4] = {{3, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, -1, 1, 1}, {0, 0, -1, 1}, {0, 0, 5, 3}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w[0]) + "," + std::to_string(w[1]) + " " + std::to_string(w[2]) + "x" +
                     std::to_string(w[3]));
        ImageData target;
        ASSERT_TRUE(target.CreateData(8, 8, A8R8G8B8));
        CopyDataSink viewer("Tracewell V2");
        EXPECT_FALSE(source.ConvertInto(&target, 0, 0, w[0], w[1], w[2], w[3]));
        EXPECT_TRUE(AllZero(target));
        ASSERT_EQ(viewer.Received().size(), 1u);
        // Only the start of the message is fixed; rfind from position 0 returns 0 exactly when the
        // text begins with it.
        EXPECT_EQ(viewer.Received()[0].text.rfind("ImageData::ConvertInto window ", 0), 0u);

        // ConvertTo and ConvertSelfTo refuse the same windows, and the in-place call keeps the
        // format.
        EXPECT_EQ(source.ConvertTo(A8R8G8B8, 0, 0, 0, w[0], w[1], w[2], w[3]), nullptr);
        ImageData self = NumberedSource();
        EXPECT_FALSE(self.ConvertSelfTo(A8R8G8B8, 0, 0, 0, w[0], w[1], w[2], w[3]));
        EXPECT_EQ(self.ImageFormat(), X8R8G8B8);
    }
}

TEST(Conversion, ATargetSmallerThanTheWindowIsRefused)
{
    const ImageData source = NumberedSource();
    // Targets one column or one row short of the 4 x 3 source.
    for (const auto& size : {std::pair{3, 3}, std::pair{4, 2}}) {
        ImageData target;
        ASSERT_TRUE(target.CreateData(size.first, size.second, X8R8G8B8));
        // X8R8G8B8 goes through the same-format copy and A8R8G8B8 through a converting loop; both
        // must refuse and leave the target all zero.
        for (const ImageFormat format : {X8R8G8B8, A8R8G8B8}) {
            // Recreated for each format so the AllZero check starts from fresh pixels.
            ASSERT_TRUE(target.CreateData(size.first, size.second, format));
            CopyDataSink viewer("Tracewell V2");
            EXPECT_FALSE(source.ConvertInto(&target));
            EXPECT_TRUE(AllZero(target));
            ASSERT_EQ(viewer.Received().size(), 1u);
            EXPECT_EQ(viewer.Received()[0].text, "ImageData::ConvertInto target of " + std::to_string(size.first) +
                                                     "x" + std::to_string(size.second) +
                                                     " is smaller than the window of 4x3\n");
        }
    }
}

TEST(Conversion, ConvertToMakesANewBufferAndLeavesTheSource)
{
    const ImageData source = NumberedSource();
    // The second argument sets the new line offset: 16 for rows of 4 x 3 = 12 bytes.
    std::unique_ptr<ImageData> converted(source.ConvertTo(R8G8B8, 16));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->ImageFormat(), R8G8B8);
    EXPECT_EQ(converted->Width(), 4);
    EXPECT_EQ(converted->Height(), 3);
    EXPECT_EQ(converted->LineOffset(), 16);
    EXPECT_EQ(converted->BytesPerLine(), 12);
    // Pixel (3, 2) has red 0x80, green 2, blue 3, so GetPixel reads 0x800203 in R8G8B8.
    EXPECT_EQ(converted->GetPixel(3, 2), 0x800203u);
    EXPECT_EQ(source.ImageFormat(), X8R8G8B8);

    // Window (2, 1) of 2 by 2: the new buffer is the window's size and its (0, 0) is source (2,
    // 1), with alpha FF added.
    std::unique_ptr<ImageData> window(source.ConvertTo(A8R8G8B8, 0, 0, 0, 2, 1, 2, 2));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), 2);
    EXPECT_EQ(window->Height(), 2);
    EXPECT_EQ(window->GetPixel(0, 0), 0xFF800102u);
    EXPECT_EQ(window->GetPixel(1, 1), 0xFF800203u);
}

TEST(Conversion, ConvertToTheSameFormatWithoutAlphaIgnoresTheKey)
{
    ImageData source;
    ASSERT_TRUE(source.CreateData(2, 1, X1R5G5B5));
    source.Data()[0] = 0x00;
    source.Data()[1] = 0xFC;  // the key's colour
    // Same format without alpha: ConvertTo copies, and the pixel 0xFC00, red 31 as in the key
    // 0xF80000, stays.
    std::unique_ptr<ImageData> copy(source.ConvertTo(X1R5G5B5, 0, 1, 0xF80000));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPixel(0, 0), 0xFC00u);
    // ConvertInto does apply the key between buffers of that format.
    ASSERT_TRUE(source.ConvertInto(copy.get(), 1, 0xF80000));
    // Between buffers of the same format the key pixel is written as 0.
    EXPECT_EQ(copy->GetPixel(0, 0), 0u);
}

TEST(Conversion, ConvertToCopiesAPaletteImageWithItsPalette)
{
    ImageData source;
    ASSERT_TRUE(source.CreateData(2, 2, Palette8));
    source.Data()[3] = 7;
    source.Palette().SetColor(7, 9, 8, 7);
    std::unique_ptr<ImageData> copy(source.ConvertTo(Palette8));
    ASSERT_NE(copy, nullptr);
    // GetPixelRGB looks index 7 up in the copied palette and adds alpha 0xFF.
    EXPECT_EQ(copy->GetPixelRGB(1, 1), 0xFF090807u);
}

TEST(Conversion, ConvertSelfToTheSameFormatWithoutAKeyChangesNothing)
{
    ImageData image = NumberedSource();
    // A transparent colour set beforehand must survive a conversion that changes nothing.
    image.SetTransparentColor(0x445566);
    const uint8_t* before = image.Data();
    EXPECT_TRUE(image.ConvertSelfTo(X8R8G8B8));
    EXPECT_TRUE(image.ConvertSelfTo(X8R8G8B8, 0, 1, 0x800102));  // no alpha: the key changes nothing either
    EXPECT_EQ(image.Data(), before);
    EXPECT_EQ(image.LineOffset(), 20);
    EXPECT_EQ(image.TransparentColor(), 0x445566u);
}

TEST(Conversion, ConvertSelfToWithAKeyMakesTheKeysPixelsTransparent)
{
    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 1, A8R8G8B8));
    const uint8_t pixels[] = {0x02, 0x01, 0x80, 0x7F, 0x03, 0x01, 0x80, 0x7F};
    std::memcpy(image.Data(), pixels, sizeof pixels);
    // Pixel 0 is 0x800102, the key, so its alpha becomes 0; pixel 1 differs in blue and keeps
    // alpha 0x7F.
    ASSERT_TRUE(image.ConvertSelfTo(A8R8G8B8, 0, 1, 0x800102));
    EXPECT_EQ(image.GetPixel(0, 0), 0x00800102u);
    EXPECT_EQ(image.GetPixel(1, 0), 0x7F800103u);
    EXPECT_EQ(image.TransparentColor(), 0x800102u);
}

TEST(Conversion, ConvertSelfToTakesOverOutsidePixelsAndKeepsThePalette)
{
    // Pixels the buffer does not own, R5G6B5 low byte first: white, green 1, magenta, black.
    uint8_t outside[] = {0xFF, 0xFF, 0x20, 0x00, 0x1F, 0xF8, 0x00, 0x00};
    const std::vector<uint8_t> original(std::begin(outside), std::end(outside));
    ImageData image;
    // Line offset 0 leaves the rows packed, 4 bytes each, so the second row starts at outside[4].
    ASSERT_TRUE(image.SetData(2, 2, 0, R5G6B5, outside));
    image.Palette().Create(3);
    image.Palette().SetColor(2, 1, 1, 1);
    // The conversion must allocate new pixels with line offset 6 rather than write into outside,
    // which the last check shows unchanged; 0x0020 loses green's lowest bit and becomes 0, and
    // magenta 0xF81F becomes 0x7C1F.
    ASSERT_TRUE(image.ConvertSelfTo(X1R5G5B5, 6));
    EXPECT_NE(image.Data(), outside);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.BytesPerLine(), 4);
    EXPECT_EQ(image.LineOffset(), 6);
    EXPECT_EQ(image.GetPixel(0, 0), 0x7FFFu);
    EXPECT_EQ(image.GetPixel(1, 0), 0x0000u);
    EXPECT_EQ(image.GetPixel(0, 1), 0x7C1Fu);
    EXPECT_EQ(image.Palette().Entries(), 3u);
    EXPECT_EQ(image.Palette().Red(2), 1);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(outside), std::end(outside)), original);
}

TEST(Conversion, ConvertSelfToAWindowGivesTheWindowsSize)
{
    ImageData image = NumberedSource();
    // Window (1, 1) of 3 by 2 in place: the buffer shrinks to the window, lines packed at 3 x 3 =
    // 9 bytes, and its (0, 0) is source (1, 1).
    ASSERT_TRUE(image.ConvertSelfTo(R8G8B8, 0, 0, 0, 1, 1, 3, 2));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.LineOffset(), 9);
    EXPECT_EQ(image.GetPixel(0, 0), 0x800101u);
    EXPECT_EQ(image.GetPixel(2, 1), 0x800203u);
}

}  // namespace
