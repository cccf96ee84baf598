/*
 * Draws Image objects onto MemoryPage test pages and reads pages back into images, checking the
 * page bytes. The PutImage flags used here are 0 for a plain copy, 0x001 for transparency with
 * 0x002 and 0x004 mirroring, 0x400 for the compressed run list, 0x1000 to pick that list when
 * present, 0x201 and 0x041 for halved blends, 0x100 for an alpha mask and 0x800 for an alpha map.
 * Pattern keeps every image pixel nonzero, so a zeroed page shows what was left undrawn, and Fill
 * sets a background where skipped pixels must stay visible. Refusals are checked through
 * LogCapture and a return of 0.
 */
#include "Common/Grafik/image/Image.h"

#include "LogCapture.h"
#include "MemoryPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::MemoryPage;

// Bits that a pixel of the given depth uses. At 15 bits the top bit of the 16-bit word is unused,
// and any depth not listed, 32 among them, gets all bits.
uint32_t PixelMask(uint8_t depth)
{
    switch (depth) {
    case 8: return 0xFF;
    case 15: return 0x7FFF;
    case 16: return 0xFFFF;
    case 24: return 0xFFFFFF;
    default: return 0xFFFFFFFF;
    }
}

// Every pixel differs from its neighbours and none is 0.
uint32_t Pattern(int x, int y, uint8_t depth)
{
    // Worked example at 16 bits: (0, 0) gives 0x01030507, masked to 0x0507, and (1, 0) gives 6 x
    // 0x01030507 = 0x06121E2A, masked to 0x1E2A. A masked 0 becomes 1, so no pixel can pass for an
    // untouched zero.
    const uint32_t v = (uint32_t(y) * 37 + uint32_t(x) * 5 + 1) * 0x01030507u;
    const uint32_t masked = v & PixelMask(depth);
    return masked == 0 ? 1 : masked;
}

// The fifth constructor argument is the image's transparent colour, 0 by default; the transparent,
// mask and alpha tests compare against it.
Image PatternedImage(uint16_t width, uint16_t height, uint8_t depth, uint32_t transparent = 0)
{
    Image image(width, height, depth, 0, transparent);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, Pattern(x, y, depth));
        }
    }
    return image;
}

void Fill(MemoryPage& page, uint32_t color)
{
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            page.Set(x, y, color);
        }
    }
}

// Clip bounds are inclusive on all four sides.
bool InClip(const MemoryPage& page, int x, int y)
{
    return x >= page.ClipLeft() && x <= page.ClipRight() && y >= page.ClipTop() && y <= page.ClipBottom();
}

TEST(ImageDrawing, PlainCopyFollowsTheViewOffsetAndTheClipRectangle)
{
    for (const uint8_t depth : {8, 15, 16, 24, 32}) {
        MemoryPage page(10, 8, depth);
        page.SetClipRect(1, 1, 7, 6);
        // The view offset is added to the drawing position: -3 + 2 = -1 and 3 + 1 = 4.
        page.SetViewOffset(2, 1);
        Image image = PatternedImage(5, 4, depth);
        ASSERT_EQ(image.PutImage(&page, -3, 3, 0, nullptr), 1);
        // The image's corner lands on page (-1, 4).
        for (int y = 0; y < page.Height(); ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                // Page (x, y) maps to image (x + 1, y - 4); pixels outside the image or outside
                // the inclusive clip rectangle 1..7 x 1..6 must stay 0.
                const int ix = x + 1;
                const int iy = y - 4;
                const bool covered = ix >= 0 && ix < 5 && iy >= 0 && iy < 4 && InClip(page, x, y);
                EXPECT_EQ(page.At(x, y), covered ? Pattern(ix, iy, depth) : 0u)
                    << int(depth) << " bits at " << x << "," << y;
            }
        }
    }
}

// Flag 0x001 alone skips pixels equal to the transparent colour; 0x002 and 0x004 add horizontal
// and vertical mirroring. The cases cover 8, 16, 24 and 32 bits.
TEST(ImageDrawing, TransparentCopySkipsTheKeyAndMirrors)
{
    struct Case {
        uint8_t depth;
        uint32_t flags;
    };
    const Case cases[] = {{16, 0x001}, {16, 0x003}, {16, 0x005}, {16, 0x007}, {8, 0x003}, {24, 0x005}, {32, 0x007}};
    for (const Case& c : cases) {
        const uint32_t background = 0x5A & PixelMask(c.depth);
        MemoryPage page(8, 6, c.depth);
        Fill(page, background);
        // Bits above the pixel size take no part in the comparison, except at
        // 32 bits where there are none.
        const uint32_t key = Pattern(4, 1, c.depth);
        Image image = PatternedImage(6, 4, c.depth, c.depth == 32 ? key : key | 0xFF000000u);
        // Placing the key at (5, 2) as well gives a second skipped pixel, this one on the image's
        // edge.
        image.SetPixel(5, 2, key);
        // PutImage can change the image, as the depth test shows, so the expected pixels are read
        // from a copy made beforehand.
        const Image source(image);
        ASSERT_EQ(image.PutImage(&page, -3, 1, c.flags, nullptr), 1);
        const bool mirrorX = c.flags & 0x002;
        const bool mirrorY = c.flags & 0x004;
        for (int y = 0; y < page.Height(); ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                // The image is drawn at (-3, 1) with no view offset, so page (x, y) is image (x +
                // 3, y - 1); mirroring picks source column 5 - ix or row 3 - iy.
                const int ix = x + 3;
                const int iy = y - 1;
                uint32_t expected = background;
                if (ix < 6 && iy >= 0 && iy < 4) {
                    const uint32_t s = source.GetPixel(mirrorX ? 5 - ix : ix, mirrorY ? 3 - iy : iy);
                    expected = s == key ? background : s;
                }
                EXPECT_EQ(page.At(x, y), expected) << int(c.depth) << " flags " << c.flags << " at " << x << "," << y;
            }
        }
        // Mirroring applies to the whole image before clipping: page column 0 is image column 3,
        // and mirrored it shows source column 2, not the first visible one.
        if (mirrorX && !mirrorY) {
            EXPECT_EQ(page.At(0, 1), source.GetPixel(6 - 4, 0));
        }
    }
}

TEST(ImageDrawing, CompressedDrawingCopiesTheOpaqueRuns)
{
    // Runs longer than 127 pixels, whole-row runs and runs that straddle the
    // clipped edge.
    Image image = PatternedImage(200, 4, 8, 0);
    // Row 0 has 150 transparent pixels then 50 opaque; row 1 stays a 200-pixel opaque run; row 2
    // drops every third pixel; row 3 is wholly transparent.
    for (int x = 0; x < 150; ++x) {
        image.SetPixel(x, 0, 0);
    }
    for (int x = 0; x < 200; x += 3) {
        image.SetPixel(x, 2, 0);
    }
    for (int x = 0; x < 200; ++x) {
        image.SetPixel(x, 3, 0);
    }
    // Compress(true) builds the run list that 0x400 draws from; the test needs it to report a
    // positive result.
    ASSERT_GT(image.Compress(true), 0);
    // These positions cut the image at the left, at the top, and at the right side of the
    // 260-pixel page.
    const int positions[][2] = {{0, 0}, {-160, 1}, {-140, -1}, {100, 2}, {-1, -3}};
    for (const auto& at : positions) {
        MemoryPage compressed(260, 5, 8);
        MemoryPage transparent(260, 5, 8);
        MemoryPage automatic(260, 5, 8);
        Fill(compressed, 0xEE);
        Fill(transparent, 0xEE);
        Fill(automatic, 0xEE);
        // The run list, the pixel-by-pixel transparent copy and 0x1000 must all give identical
        // pages over the 0xEE background.
        EXPECT_EQ(image.PutImage(&compressed, at[0], at[1], 0x400, nullptr), 1);
        EXPECT_EQ(image.PutImage(&transparent, at[0], at[1], 0x001, nullptr), 1);
        EXPECT_EQ(image.PutImage(&automatic, at[0], at[1], 0x1000, nullptr), 1);
        EXPECT_EQ(compressed.pixels, transparent.pixels) << at[0] << "," << at[1];
        EXPECT_EQ(automatic.pixels, compressed.pixels) << at[0] << "," << at[1];
    }

    // Without a list, automatic is the plain copy.
    Image plain = PatternedImage(3, 2, 8);
    plain.SetPixel(1, 1, 0);
    MemoryPage automatic(4, 2, 8);
    MemoryPage copied(4, 2, 8);
    Fill(automatic, 0xEE);
    Fill(copied, 0xEE);
    plain.PutImage(&automatic, 0, 0, 0x1000, nullptr);
    plain.PutImage(&copied, 0, 0, 0, nullptr);
    EXPECT_EQ(automatic.pixels, copied.pixels);
    // The plain copy writes the transparent 0 as well, where a transparent draw would have kept
    // 0xEE.
    EXPECT_EQ(automatic.At(1, 1), 0u);

    LogCapture log;
    MemoryPage page(4, 2, 8);
    // Asking for 0x400 without a run list logs and returns 1, but leaves the page at 0.
    EXPECT_EQ(plain.PutImage(&page, 0, 0, 0x400, nullptr), 1);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutCompressed No CompressList found."));
    EXPECT_EQ(page.pixels, std::vector<uint8_t>(page.pixels.size(), 0));
}

TEST(ImageDrawing, ImagesTakeThePageDepthOrFail)
{
    LogCapture log;
    MemoryPage page15(2, 1, 15);
    Image green(1, 1, 16, 0, 0);
    green.SetPixel(0, 0, 0x07E0);
    // A 16-bit image on a 15-bit page is converted in place first: green 0x07E0, all six green
    // bits, becomes 0x03E0, all five. The image's Depth stays 15 afterwards.
    EXPECT_EQ(green.PutImage(&page15, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(green.Depth(), 15);
    EXPECT_EQ(page15.At(0, 0), 0x03E0u);

    MemoryPage page8(2, 1, 8);
    Image other(1, 1, 16, 0, 0);
    // Any other depth mismatch is refused with 0, and the image keeps its depth.
    EXPECT_EQ(other.PutImage(&page8, 0, 0, 0, nullptr), 0);
    EXPECT_TRUE(log.Contains("Image.PutImage: Depth 16 is not equal to actual screen 8."));
    EXPECT_EQ(other.Depth(), 16);

    // An 8-bit alpha map drawn with the alpha-map flag alone keeps its depth.
    Image map(1, 1, 8, 0, 0);
    map.SetPixel(0, 0, 255);
    map.Compress(true);
    MemoryPage page16(2, 1, 16);
    EXPECT_EQ(map.PutImage(&page16, 0, 0, 0x800, nullptr), 1);
    EXPECT_EQ(map.Depth(), 8);
}

TEST(ImageDrawing, BlendAndShadowHalveTheSource)
{
    struct Case {
        uint8_t depth;
        uint32_t white;
        uint32_t half;
    };
    // Halved white at 16 bits is 0x7BCF, that is red 15, green 30, blue 15; at 15 bits it is
    // 0x3DEF, 15 in each channel. The page starts at 0, so the blend shows only the halved source.
    for (const Case& c : {Case{15, 0x7FFF, 0x3DEF}, Case{16, 0xFFFF, 0x7BCF}}) {
        Image image(2, 1, c.depth, 0, 0);
        image.SetPixel(0, 0, c.white);
        image.SetPixel(1, 0, c.white);
        MemoryPage blended(2, 1, c.depth);
        EXPECT_EQ(image.PutImage(&blended, 0, 0, 0x201, nullptr), 1);
        EXPECT_EQ(blended.At(0, 0), c.half);

        // Where the mask holds its transparent colour 0x1234 the source is copied whole; the
        // mask's other pixel is 0, and there the source is halved.
        Image mask(2, 1, c.depth, 0, 0x1234);
        mask.SetPixel(0, 0, 0x1234);
        MemoryPage shadowed(2, 1, c.depth);
        EXPECT_EQ(image.PutImage(&shadowed, 0, 0, 0x041, &mask), 1);
        EXPECT_EQ(shadowed.At(0, 0), c.white);
        EXPECT_EQ(shadowed.At(1, 0), c.half);
    }

    // A mask of the other 16-bit layout converts itself first.
    Image image(1, 1, 16, 0, 0);
    image.SetPixel(0, 0, 0xFFFF);
    Image mask(1, 1, 15, 0, 0);
    MemoryPage page(1, 1, 16);
    // The 15-bit mask's pixels are all 0, its transparent colour, so once the mask turns 16-bit
    // the white pixel is copied whole.
    image.PutImage(&page, 0, 0, 0x041, &mask);
    EXPECT_EQ(mask.Depth(), 16);
    EXPECT_EQ(page.At(0, 0), 0xFFFFu);

    // A missing mask, an 8-bit mask and a 1x2 mask are each logged and draw nothing.
    LogCapture log;
    MemoryPage untouched(1, 1, 16);
    EXPECT_EQ(image.PutImage(&untouched, 0, 0, 0x041, nullptr), 1);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutImage No MaskImage found for Mask Operation."));
    Image small(1, 1, 8, 0, 0);
    image.PutImage(&untouched, 0, 0, 0x041, &small);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutImage MaskImage depth does not match"));
    Image narrow(1, 2, 16, 0, 0);
    image.PutImage(&untouched, 0, 0, 0x041, &narrow);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutImage MaskImage size does not match"));
    EXPECT_EQ(untouched.At(0, 0), 0u);
}

TEST(ImageDrawing, AlphaMaskBlendsTheSourceOverThePage)
{
    struct Case {
        uint8_t depth;
        uint32_t white;
        uint32_t at255;
        uint32_t at128;
    };
    // No channel carries into the next, and green keeps all its bits.
    for (const Case& c : {Case{16, 0xFFFF, 0xF7BE, 0x7BEF}, Case{15, 0x7FFF, 0x7BDE, 0x3DEF}}) {
        Image image(4, 1, c.depth, 0, 0);
        for (int x = 0; x < 4; ++x) {
            image.SetPixel(x, 0, c.white);
        }
        // Alpha 9 is the mask's transparent colour: its run is left out.
        Image mask(4, 1, 8, 0, 9);
        const uint8_t alphas[] = {255, 128, 0, 9};
        for (int x = 0; x < 4; ++x) {
            mask.SetPixel(x, 0, alphas[x]);
        }
        ASSERT_GT(mask.Compress(true), 0);
        MemoryPage page(5, 1, c.depth);
        // Column 3 is preset to 0x0421 to show the left-out run; column 4 lies beyond the image.
        page.Set(3, 0, 0x0421);
        EXPECT_EQ(image.PutImage(&page, 0, 0, 0x100, &mask), 1);
        // Over a zero page at 16 bits, alpha 255 gives 0xF7BE, that is red 30, green 61, blue 30,
        // and alpha 128 gives 0x7BEF (15, 31, 15). Alpha 0 leaves the page's 0.
        EXPECT_EQ(page.At(0, 0), c.at255);
        EXPECT_EQ(page.At(1, 0), c.at128);
        EXPECT_EQ(page.At(2, 0), 0u);
        EXPECT_EQ(page.At(3, 0), 0x0421u);

        // Clipped on the left, the mask moves with the image.
        MemoryPage clipped(5, 1, c.depth);
        // Drawn at x = -1, page column 0 takes image column 1 and mask alpha 128.
        image.PutImage(&clipped, -1, 0, 0x100, &mask);
        EXPECT_EQ(clipped.At(0, 0), c.at128);
    }

    // A missing mask, a mask with no run list and a 1x1 mask for a 2x1 image are each logged.
    LogCapture log;
    Image image(2, 1, 16, 0, 0);
    MemoryPage page(2, 1, 16);
    image.PutImage(&page, 0, 0, 0x100, nullptr);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutCompressedAlphaMask No MaskImage found."));
    Image listless(2, 1, 8, 0, 0);
    image.PutImage(&page, 0, 0, 0x100, &listless);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutCompressedAlphaMask No CompressList found."));
    Image wrongSize(1, 1, 8, 0, 0);
    wrongSize.Compress(true);
    image.PutImage(&page, 0, 0, 0x100, &wrongSize);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutCompressedAlphaMask MaskImage size does not match."));
}

TEST(ImageDrawing, AlphaMapBlendsThePageTowardsOneColour)
{
    struct Case {
        uint8_t depth;
        uint32_t color;
        uint32_t background;
        uint32_t at255;
        uint32_t at128;
    };
    // At 24 bits over a black page, alpha 255 gives 247 and alpha 128 gives 127 in each channel;
    // at 32 bits the page's top byte 0x12 passes through unchanged.
    const Case cases[] = {{16, 0xFFFF, 0, 0xF7BE, 0x7BEF},
                          {15, 0x7FFF, 0, 0x7BDE, 0x3DEF},
                          {24, 0xFFFFFF, 0, 0xF7F7F7, 0x7F7F7F},
                          {32, 0xFFFFFF, 0x12000000, 0x12F7F7F7, 0x127F7F7F}};
    for (const Case& c : cases) {
        // Alpha 0 is the map's transparent colour; alpha 7 is too weak to show.
        Image map(4, 1, 8, 0, 0);
        const uint8_t alphas[] = {255, 7, 128, 0};
        for (int x = 0; x < 4; ++x) {
            map.SetPixel(x, 0, alphas[x]);
        }
        ASSERT_GT(map.Compress(true), 0);
        // The colour to blend towards is passed as the colour image's transparent colour; its
        // pixel is left as constructed.
        Image colour(1, 1, c.depth, 0, c.color);
        MemoryPage page(4, 1, c.depth);
        Fill(page, c.background);
        EXPECT_EQ(map.PutImage(&page, 0, 0, 0x800, &colour), 1) << int(c.depth);
        EXPECT_EQ(page.At(0, 0), c.at255) << int(c.depth);
        EXPECT_EQ(page.At(1, 0), c.background) << int(c.depth);
        EXPECT_EQ(page.At(2, 0), c.at128) << int(c.depth);
        EXPECT_EQ(page.At(3, 0), c.background) << int(c.depth);
    }

    // An alpha map with no run list is logged; this call passes no colour image.
    LogCapture log;
    Image listless(2, 1, 8, 0, 0);
    MemoryPage page(2, 1, 16);
    listless.PutImage(&page, 0, 0, 0x800, nullptr);
    EXPECT_TRUE(log.Contains("Fehler: Image.PutCompressedAlpha No CompressList found."));
}

TEST(ImageDrawing, PackedPagesTakeWholeBytes)
{
    LogCapture log;
    // 4 bits: the visible pixels' bytes, from the byte of the first column.
    Image nibbles(4, 2, 4, 0, 0);
    // Four 4-bit pixels make 2 bytes per row, so the image rows are 0x12 0x34 and 0x56 0x78.
    std::memcpy(nibbles.Data(), "\x12\x34\x56\x78", 4);
    MemoryPage page4(8, 2, 4);
    // x = 2 on a 4-bit page is byte 2 x 4 / 8 = 1, so byte 0 stays 0 and whole image bytes follow
    // it.
    EXPECT_EQ(nibbles.PutImage(&page4, 2, 0, 0, nullptr), 1);
    EXPECT_EQ(page4.pixels[0], 0x00);
    EXPECT_EQ(page4.pixels[1], 0x12);
    EXPECT_EQ(page4.pixels[2], 0x34);
    EXPECT_EQ(page4.pixels[size_t(page4.LineOffset()) + 1], 0x56);
    nibbles.PutImage(&page4, 0, 0, 0x400, nullptr);
    EXPECT_TRUE(log.Contains("4-bit-Compressed not supported yet\n"));
    nibbles.PutImage(&page4, 0, 0, 0x001, nullptr);
    EXPECT_TRUE(log.Contains("4-bit transparent not supported yet\n"));

    // 1 bit, clipped on the left: the rest of each image row, never the next.
    Image bits(16, 2, 1, 0, 0);
    std::memcpy(bits.Data(), "\xA1\xB2\xC3\xD4", 4);
    MemoryPage page1(16, 2, 1);
    // Sixteen 1-bit pixels are 2 bytes per row. At x = -8 the first byte of each row is cut, so
    // row 0 shows 0xB2 and row 1 shows 0xD4, and page byte 1 stays 0 rather than taking 0xC3.
    EXPECT_EQ(bits.PutImage(&page1, -8, 0, 0, nullptr), 1);
    EXPECT_EQ(page1.pixels[0], 0xB2);
    EXPECT_EQ(page1.pixels[1], 0x00);
    EXPECT_EQ(page1.pixels[size_t(page1.LineOffset())], 0xD4);
    EXPECT_EQ(page1.pixels[size_t(page1.LineOffset()) + 1], 0x00);
}

TEST(ImageDrawing, GetImageCopiesThePageRectangle)
{
    MemoryPage page(6, 4, 16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            page.Set(x, y, Pattern(x, y, 16));
        }
    }
    page.SetViewOffset(3, 3);  // not used when reading back
    // The 15-bit image takes the page's 16 bits. At (-2, 1), its columns 0 and 1 have no page
    // pixels and keep their values, while columns 2 and 3 take page columns 0 and 1 of rows 1 to
    // 3.
    Image image(4, 3, 15, 0, 0);
    image.SetPixel(0, 0, 0x1111);
    EXPECT_EQ(image.GetImage(&page, -2, 1), 1);
    EXPECT_EQ(image.Depth(), 16);
    EXPECT_EQ(image.GetPixel(0, 0), 0x1111u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 2; x < 4; ++x) {
            EXPECT_EQ(image.GetPixel(x, y), Pattern(x - 2, y + 1, 16)) << x << "," << y;
        }
    }
    // Cut at the right and bottom edges.
    Image corner(3, 3, 16, 0, 0);
    // At (4, 2) only page columns 4..5 and rows 2..3 exist, so image (1, 1) is page (5, 3) and
    // image (2, 2) stays 0.
    EXPECT_EQ(corner.GetImage(&page, 4, 2), 1);
    EXPECT_EQ(corner.GetPixel(1, 1), Pattern(5, 3, 16));
    EXPECT_EQ(corner.GetPixel(2, 2), 0u);

    // A rectangle with no page pixel at all, such as x = 6 or x = -4 for a 4-wide image, gives 0,
    // as does a null page.
    EXPECT_EQ(image.GetImage(&page, 6, 0), 0);
    EXPECT_EQ(image.GetImage(&page, -4, 0), 0);
    EXPECT_EQ(image.GetImage(nullptr, 0, 0), 0);
    LogCapture log;
    Image bytes(2, 2, 8, 0, 0);
    // An 8-bit image is refused rather than converted.
    EXPECT_EQ(bytes.GetImage(&page, 0, 0), 0);
    EXPECT_TRUE(log.Contains("Image::GetImage Depth 8 is not equal to actual screen."));

    Image fresh;
    // GetNewImage makes a fresh 2x2 image at the page's depth, taken from page (1, 2), so its (1,
    // 1) is page (2, 3).
    EXPECT_EQ(fresh.GetNewImage(&page, 1, 2, 2, 2), 1);
    EXPECT_EQ(fresh.Depth(), 16);
    EXPECT_EQ(fresh.GetPixel(1, 1), Pattern(2, 3, 16));
    EXPECT_EQ(fresh.GetNewImage(nullptr, 0, 0, 2, 2), 0);
    EXPECT_TRUE(log.Contains("Fehler: Image.GetNewImage No ActualPage."));

    // Packed pixels are taken bit by bit.
    MemoryPage bitPage(16, 1, 1);
    bitPage.pixels[0] = 0x1F;
    bitPage.pixels[1] = 0x80;
    Image bits(8, 1, 1, 0, 0);
    // Bits are read from the high bit of each byte: page bits 3 to 10 of 0x1F 0x80 are 11111 then
    // 100, giving 0xFC.
    EXPECT_EQ(bits.GetImage(&bitPage, 3, 0), 1);
    EXPECT_EQ(bits.Data()[0], 0xFC);
}

TEST(ImageDrawing, ReplaceColorDrawsTransparentlyWithOneColourSwapped)
{
    // An 8-bit image with transparent colour 3 and pixels 1, 2, 3. Replacing 2 by 9 gives page
    // values 1 and 9, then the 0xEE background where the 3 was skipped and past the image.
    Image image(3, 1, 8, 0, 3);
    image.SetPixel(0, 0, 1);
    image.SetPixel(1, 0, 2);
    image.SetPixel(2, 0, 3);
    MemoryPage page(4, 1, 8);
    Fill(page, 0xEE);
    page.SetViewOffset(1, 0);  // page coordinates are used as they come
    EXPECT_EQ(image.PutImageReplaceColor(&page, 0, 0, 2, 9), 1);
    EXPECT_EQ(page.At(0, 0), 1u);
    EXPECT_EQ(page.At(1, 0), 9u);
    EXPECT_EQ(page.At(2, 0), 0xEEu);
    // A position past the page's right edge gives 0.
    EXPECT_EQ(image.PutImageReplaceColor(&page, 4, 0, 2, 9), 0);

    MemoryPage deeper(4, 1, 16);
    // A depth mismatch gives 0; this call does no conversion.
    EXPECT_EQ(image.PutImageReplaceColor(&deeper, 0, 0, 2, 9), 0);
    Image wide(3, 1, 16, 0, 0);
    // Every pixel of wide is 0, its transparent colour, so the swap of 0 for 9 never shows and the
    // page stays zero.
    EXPECT_EQ(wide.PutImageReplaceColor(&deeper, 0, 0, 0, 9), 1);
    EXPECT_EQ(deeper.pixels, std::vector<uint8_t>(deeper.pixels.size(), 0));
    LogCapture log;
    EXPECT_EQ(image.PutImageReplaceColor(nullptr, 0, 0, 2, 9), 0);
    EXPECT_TRUE(log.Contains("Image.PutImageReplaceColor: pPage = NULL"));
}

TEST(ImageDrawing, ScaledRowsAreCentredOnTheImage)
{
    Image image = PatternedImage(8, 3, 16);
    // 11 pixels of 16 bits: rows are padded to 24 bytes.
    MemoryPage page(11, 3, 16);
    const float half[] = {0.5f, 0.5f, 0.5f, 0.5f};
    // Factor 0.5 gives a 4-pixel row centred on the image's middle. Drawn at x = 1, the middle is
    // column 1 + 4 = 5, so the row covers columns 3 to 6 and takes every second source pixel.
    EXPECT_EQ(image.PutImageScale(&page, 1, 0, half, 0.0f, 3), 1);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 11; ++x) {
            const bool drawn = x >= 3 && x < 7;
            EXPECT_EQ(page.At(x, y), drawn ? Pattern((x - 3) * 2, y, 16) : 0u) << x << "," << y;
        }
    }

    // Twice as wide, cut at both page edges.
    MemoryPage wide(11, 3, 16);
    const float twice[] = {2.0f, 2.0f, 2.0f, 2.0f};
    // Factor 2 gives 16 pixels centred on column 4, running from -4 to 11, so page column x shows
    // source column (x + 4) / 2.
    EXPECT_EQ(image.PutImageScale(&wide, 0, 0, twice, 0.0f, 3), 1);
    for (int x = 0; x < 11; ++x) {
        EXPECT_EQ(wide.At(x, 2), Pattern((x + 4) / 2, 2, 16)) << x;
    }

    // Between two table entries the factor is interpolated; phases outside
    // the table and one-row images stay inside it.
    const float ramp[] = {0.5f, 1.0f, 0.5f};
    Image row = PatternedImage(8, 1, 16);
    MemoryPage rowPage(8, 1, 16);
    // At phase 1.5 the single row comes out six pixels wide, columns 1 to 6, with source columns 0
    // and 6 at its ends.
    EXPECT_EQ(row.PutImageScale(&rowPage, 0, 0, ramp, 1.5f, 2), 1);
    EXPECT_EQ(rowPage.At(0, 0), 0u);
    EXPECT_EQ(rowPage.At(1, 0), Pattern(0, 0, 16));
    EXPECT_EQ(rowPage.At(6, 0), Pattern(6, 0, 16));
    EXPECT_EQ(rowPage.At(7, 0), 0u);
    // These phases fall before the table, far past it and at its end; the test asks only that
    // drawing succeeds.
    for (const float phase : {-7.25f, 100.0f, 5.0f}) {
        EXPECT_EQ(image.PutImageScale(&page, 0, 0, ramp, phase, 2), 1);
    }

    LogCapture log;
    MemoryPage page15(4, 1, 15);
    // 15-bit pages are refused. An 8-bit image returns 1 with only a status line, and a null page
    // gives 0.
    EXPECT_EQ(image.PutImageScale(&page15, 0, 0, half, 0.0f, 3), 0);
    EXPECT_TRUE(log.Contains("Image.PutImageScale Wrong Depth."));
    Image bytes(2, 2, 8, 0, 0);
    MemoryPage page8(4, 1, 8);
    EXPECT_EQ(bytes.PutImageScale(&page8, 0, 0, half, 0.0f, 3), 1);
    EXPECT_TRUE(log.Contains("Status: Image.PutImageScale 8 Bit gibt's noch nicht."));
    EXPECT_EQ(image.PutImageScale(nullptr, 0, 0, half, 0.0f, 3), 0);
    EXPECT_TRUE(log.Contains("Image.PutImageScale pPage = NULL."));
}

TEST(ImageDrawing, NothingToDrawOn)
{
    LogCapture log;
    Image image = PatternedImage(2, 2, 8);
    EXPECT_EQ(image.PutImage(nullptr, 0, 0, 0, nullptr), 0);
    EXPECT_TRUE(log.Contains("Image.PutImage: pPage = NULL"));

    MemoryPage page(4, 4, 8);
    // With the clip rectangle at columns 0 and 1, drawing at x = 2 lies wholly right of it, and at
    // y = -2 the 2-row image lies wholly above the page. Both calls return 1 and leave the page
    // zeroed.
    page.SetClipRect(0, 0, 1, 3);
    EXPECT_EQ(image.PutImage(&page, 2, 0, 0, nullptr), 1);
    EXPECT_EQ(image.PutImage(&page, 0, -2, 0, nullptr), 1);
    EXPECT_EQ(page.pixels, std::vector<uint8_t>(page.pixels.size(), 0));

    Image empty;
    // An image with no pixels returns 0.
    EXPECT_EQ(empty.PutImage(&page, 0, 0, 0, nullptr), 0);
    // A page whose pixels are not there cannot be drawn on.
    Osk::Graphic::GFXPage bare;
    bare.Init(nullptr, 4, 4, 8);
    EXPECT_EQ(image.PutImage(&bare, 0, 0, 0, nullptr), 0);
}

}  // namespace
