/*
 * Tests ContextDescriptor's rectangle copies between two contexts and within one. They cover
 * placement, clipping on the source and target sides, the permanent conversion of the source to
 * the target's format, overlapping in-place copies, and the mirrored, flipped, alpha-aware,
 * transparent, additive and modulated variants. Painted fills a context through PutPixel with
 * Colour, so neighbouring pixels differ, and each test reads the target back against the source
 * position the copy should have taken each pixel from. The tile tests cut a picture into 256 x 256
 * tiles with CopyArea, join the tiles again and compare the raw rows with the data the picture was
 * made from.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/formats/ImageFormatManager.h"

#include "CopyDataSink.h"
#include "PngFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Osk::Graphic::ContextDescriptor;
using Osk::Graphic::ImageData;
using testsupport::CopyDataSink;
using testsupport::TempFolder;

// A colour of every pixel that differs from its neighbours.
uint32_t Colour(int x, int y) { return uint32_t(x * 40503u + y * 2654435u) & 0xFFFFFF; }

// Writes through PutPixel, so each colour is mapped to the context's format and the clip rectangle
// applies; a fresh context's clip covers the whole buffer.
void Paint(ContextDescriptor& context)
{
    for (int y = 0; y < context.Height(); ++y) {
        for (int x = 0; x < context.Width(); ++x) {
            context.PutPixel(x, y, Colour(x, y));
        }
    }
}

// EXPECT_TRUE rather than ASSERT_TRUE because an ASSERT cannot return from a function that returns
// a value; a failed CreateData still lets the test go on and fail later.
ContextDescriptor Painted(int width, int height, ImageFormat format)
{
    ContextDescriptor context;
    EXPECT_TRUE(context.CreateData(width, height, format));
    Paint(context);
    return context;
}

TEST(ContextCopyArea, CopiesARectangleToAPositionInTheTarget)
{
    ContextDescriptor source = Painted(20, 10, X8R8G8B8);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(16, 16, X8R8G8B8));
    // The 5 x 4 rectangle at (3,2) lands at (6,7), so target pixel (x,y) holds source (x-3, y-5);
    // for example (6,7) gets Colour(3,2).
    source.CopyArea(3, 2, 5, 4, 6, 7, &target);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Everything outside the copied rectangle must still hold the 0 that CreateData gave
            // the target.
            const bool inside = x >= 6 && x < 11 && y >= 7 && y < 11;
            EXPECT_EQ(target.GetPixel(x, y), inside ? Colour(x - 3, y - 5) : 0u) << x << "," << y;
        }
    }
}

// One clipping scenario: the source rectangle (x, y, w, h), where it goes (tx, ty), and inclusive
// clip rectangles for both contexts.
struct ClipCase {
    const char* what;
    int x, y, w, h, tx, ty;
    int sourceClip[4];  // left, top, right, bottom
    int targetClip[4];
};

// The copy must land where the unclipped copy would put each pixel, and only
// where both clip rectangles allow it.
TEST(ContextCopyArea, ClipsOnBothSidesAndMovesSourceAndTargetTogether)
{
    // In the first case the source rectangle starts at (-10,-10), so target (10,10) is the first
    // pixel to receive source (0,0) and rows and columns 0..9 stay empty. In the last two cases
    // nothing may be written at all.
    const ClipCase cases[] = {
        {"source left and top of its buffer", -10, -10, 20, 20, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
        {"beyond the source's right and bottom", 15, 10, 20, 20, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
        {"beyond the target's edges", 0, 0, 20, 14, 8, 9, {0, 0, 19, 13}, {0, 0, 15, 15}},
        {"left of and above the target", 0, 0, 20, 14, -5, -3, {0, 0, 19, 13}, {0, 0, 15, 15}},
        {"inner clip rectangles", 0, 0, 20, 14, 0, 0, {2, 3, 9, 8}, {4, 1, 12, 6}},
        {"entirely outside the target", 0, 0, 5, 5, 16, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
        {"entirely outside the source", 20, 0, 5, 5, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    };
    for (const ClipCase& c : cases) {
        ContextDescriptor source = Painted(20, 14, R8G8B8);
        ContextDescriptor target;
        ASSERT_TRUE(target.CreateData(16, 16, R8G8B8));
        // Both clip rectangles are inclusive on all four sides, as the checks below compare with
        // <= for right and bottom.
        source.SetClipRect(c.sourceClip[0], c.sourceClip[1], c.sourceClip[2], c.sourceClip[3]);
        target.SetClipRect(c.targetClip[0], c.targetClip[1], c.targetClip[2], c.targetClip[3]);
        source.CopyArea(c.x, c.y, c.w, c.h, c.tx, c.ty, &target);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Maps a target pixel back to the source pixel an unclipped copy would put there.
                const int sx = x - c.tx + c.x;
                const int sy = y - c.ty + c.y;
                // A pixel is copied only if it lies inside the copied rectangle, its source
                // position lies inside the source clip and it lies inside the target clip.
                // Dropping any one of these tests would let a clipped pixel pass unchecked.
                const bool copied = x >= c.tx && x < c.tx + c.w && y >= c.ty && y < c.ty + c.h &&
                                    sx >= c.sourceClip[0] && sx <= c.sourceClip[2] && sy >= c.sourceClip[1] &&
                                    sy <= c.sourceClip[3] && x >= c.targetClip[0] && x <= c.targetClip[2] &&
                                    y >= c.targetClip[1] && y <= c.targetClip[3];
                // Compares raw values so that the R8G8B8 storage is checked directly, without any
                // colour mapping on the way back.
                EXPECT_EQ(target.GetDirectPixel(x, y), copied ? Colour(sx, sy) : 0u)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(ContextCopyArea, ConvertsTheSourceToTheTargetsFormatForGood)
{
    ContextDescriptor source;
    ASSERT_TRUE(source.CreateData(4, 2, X8R8G8B8));
    // Only two pixels are set so that the converted raw values can be checked exactly.
    source.PutPixel(1, 1, 0xFF0000);
    source.PutPixel(2, 1, 0x0000FF);
    ContextDescriptor small;
    ASSERT_TRUE(small.CreateData(4, 2, R5G6B5));
    // The formats differ, so CopyArea converts the source itself to R5G6B5 before it copies, and
    // the source stays converted afterwards.
    source.CopyArea(0, 0, 4, 2, 0, 0, &small);
    EXPECT_EQ(source.ImageFormat(), R5G6B5);
    EXPECT_EQ(source.ColorDepth(), 16);
    // Pure red 0xFF0000 becomes 0xF800 with five red bits at the top, and pure blue 0x0000FF
    // becomes 0x001F.
    EXPECT_EQ(small.GetDirectPixel(1, 1), 0xF800u);
    EXPECT_EQ(small.GetDirectPixel(2, 1), 0x001Fu);

    // R5G6B5 converts on into X1R5G5B5, green losing its lowest bit.
    ContextDescriptor other;
    ASSERT_TRUE(other.CreateData(4, 2, X1R5G5B5));
    // The source is now R5G6B5, so this copy converts it again: red 0xF800 becomes 0x7C00 in
    // X1R5G5B5.
    source.CopyArea(0, 0, 4, 2, 0, 0, &other);
    EXPECT_EQ(source.ImageFormat(), X1R5G5B5);
    EXPECT_EQ(other.GetDirectPixel(1, 1), 0x7C00u);
    EXPECT_EQ(other.GetDirectPixel(2, 1), 0x001Fu);
}

TEST(ContextCopyArea, AFailedConversionCopiesNothingAndSaysWhy)
{
    // Collects the text messages that the graphics code sends out, so the test can read the
    // failure report.
    CopyDataSink viewer("Tracewell V2");
    ContextDescriptor source;
    // A Palette4 source cannot be converted to A1R5G5B5, so CopyArea must give up before it writes
    // anything.
    ASSERT_TRUE(source.CreateData(4, 2, Palette4));
    source.PutDirectPixel(0, 0, 3);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(4, 2, A1R5G5B5));
    // Drops what was received before, so that the last two messages come from this CopyArea.
    viewer.Clear();
    source.CopyArea(0, 0, 4, 2, 0, 0, &target);
    EXPECT_EQ(source.ImageFormat(), Palette4);
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0u);
    // The failure sends two messages and the test checks the last two in order: the CopyArea note
    // first, then the format mismatch reported by the conversion.
    ASSERT_GE(viewer.Received().size(), 2u);
    const size_t last = viewer.Received().size() - 1;
    EXPECT_EQ(viewer.Received()[last - 1].text, "CopyArea: ConvertSelfTo failed\n");
    EXPECT_EQ(viewer.Received()[last].text, "Format not matching  (11 != 2)\n");
}

TEST(ContextCopyArea, ADisabledContextConvertsButCopiesNothing)
{
    ContextDescriptor source = Painted(3, 3, X8R8G8B8);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(3, 3, R8G8B8));
    // The drawing switch stops the pixel writes but not the format conversion that comes before
    // them.
    source.SetDrawingDisabled(true);
    source.CopyArea(0, 0, 3, 3, 0, 0, &target);
    EXPECT_EQ(source.ImageFormat(), R8G8B8);
    EXPECT_EQ(target.GetDirectPixel(1, 1), 0u);
}

struct OverlapCase {
    int x, y, tx, ty;
};

// Pairs of source and target corners for a 17 x 7 rectangle inside a 24 x 12 context: down and
// right, up and left, purely sideways both ways, and the two mixed diagonals, so that every order
// of reading rows and columns is exercised against overlap.
const OverlapCase kOverlaps[] = {{0, 0, 2, 3}, {2, 3, 0, 0}, {0, 0, 3, 0}, {3, 0, 0, 0}, {1, 4, 2, 1}, {2, 1, 1, 4}};

TEST(ContextCopyArea, CopiesWithinOneContextAsThoughThroughACopy)
{
    // The packed palette formats take part as well, where several pixels share one byte.
    const ImageFormat formats[] = {X8R8G8B8, R8G8B8, Palette8, Palette4, Palette1};
    for (ImageFormat format : formats) {
        for (const OverlapCase& c : kOverlaps) {
            ContextDescriptor context;
            ASSERT_TRUE(context.CreateData(24, 12, format));
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 24; ++x) {
                    // Raw values go in through PutDirectPixel, so whatever the format keeps of
                    // Colour is compared later, not the colour itself.
                    context.PutDirectPixel(x, y, Colour(x, y));
                }
            }
            // A copy owns its rows, so this snapshot keeps the old pixels while the context is
            // overwritten.
            const ContextDescriptor original(context);
            // A null target copies within the same context; the result must equal copying from an
            // untouched snapshot, even where source and target overlap.
            context.CopyArea(c.x, c.y, 17, 7, c.tx, c.ty, nullptr);
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 17; ++x) {
                    ASSERT_EQ(context.GetDirectPixel(c.tx + x, c.ty + y), original.GetDirectPixel(c.x + x, c.y + y))
                        << "format " << int(format) << " from " << c.x << "," << c.y << " to " << c.tx << "," << c.ty
                        << " pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(ContextCopyArea, MirroredAndFlippedCopiesTurnTheRectangleOver)
{
    for (bool inPlace : {false, true}) {
        ContextDescriptor source = Painted(6, 4, X8R8G8B8);
        const ContextDescriptor original(source);
        ContextDescriptor other;
        ASSERT_TRUE(other.CreateData(6, 4, X8R8G8B8));
        // A null target mirrors or flips the source in place, which reads pixels the same pass has
        // already written.
        ContextDescriptor* target = inPlace ? nullptr : &other;
        ContextDescriptor& written = inPlace ? source : other;

        source.CopyAreaMirrored(0, 0, 6, 4, 0, 0, target);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Mirroring swaps columns: column x takes column 5 - x of the six.
                EXPECT_EQ(written.GetPixel(x, y), original.GetPixel(5 - x, y)) << inPlace << " " << x << "," << y;
            }
        }
        // Restores the source, since the in-place mirror has changed it, before the flip is
        // tested.
        source = original;
        source.CopyAreaFlipped(0, 0, 6, 4, 0, 0, target);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Flipping swaps rows: row y takes row 3 - y of the four.
                EXPECT_EQ(written.GetPixel(x, y), original.GetPixel(x, 3 - y)) << inPlace << " " << x << "," << y;
            }
        }
    }
}

TEST(ContextCopyArea, AMirroredPartStaysInsideItsRectangle)
{
    ContextDescriptor source = Painted(10, 6, R8G8B8);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(8, 8, R8G8B8));
    // Two columns of the rectangle fall left of the target.
    source.CopyAreaMirrored(2, 1, 5, 3, -2, 0, &target);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The whole rectangle is mirrored before it is clipped: target column x shows
            // rectangle column x + 2 mirrored, which is source column 4 - x, so column 0 holds
            // source column 4 and column 2 holds source column 2.
            EXPECT_EQ(target.GetPixel(x, y), Colour(2 + 4 - (x + 2), 1 + y)) << x << "," << y;
        }
        // The rectangle ends at target column 2, so column 3 must stay empty.
        EXPECT_EQ(target.GetPixel(3, y), 0u);
    }
}

// One alpha source format, with raw values for opaque white and fully transparent, and a target
// format that needs no conversion from it.
struct AlphaSource {
    ImageFormat format;
    uint32_t opaqueRaw;       // white, alpha 255
    uint32_t transparentRaw;  // alpha 0
    ImageFormat target;       // of the same pixel size, so nothing converts
};

TEST(ContextCopyArea, AlphaAwareCopiesBlendEverySourceWithAlpha)
{
    const AlphaSource sources[] = {
        {A8R8G8B8, 0xFFFFFFFF, 0x00FFFFFF, X8R8G8B8},
        {A1R5G5B5, 0xFFFF, 0x7FFF, R5G6B5},
        {A4R4G4B4, 0xFFFF, 0x0FFF, R5G6B5},
        {Alpha8, 0xFF, 0x00, Palette8},
    };
    for (const AlphaSource& s : sources) {
        ContextDescriptor source;
        ASSERT_TRUE(source.CreateData(2, 1, s.format));
        source.PutDirectPixel(0, 0, s.opaqueRaw);
        source.PutDirectPixel(1, 0, s.transparentRaw);
        ContextDescriptor target;
        ASSERT_TRUE(target.CreateData(2, 1, s.target));
        // Palette targets get white at entry 1 and blue at entry 2, so both expected blend results
        // have an exact entry to map to.
        if (target.HasPalette()) {
            target.Palette().SetColor(1, 255, 255, 255);
            target.Palette().SetColor(2, 0, 0, 255);
        }
        // Fills the target with blue: the transparent source pixel must leave it blue, while the
        // opaque one must turn it white.
        target.HLine(0, 1, 0, 0x0000FF);
        source.CopyAreaAlphaAware(0, 0, 2, 1, 0, 0, &target);
        // An alpha-aware copy between equal pixel sizes leaves the source's format as it is.
        EXPECT_EQ(source.ImageFormat(), s.format);
        // Masks off the top byte, which X8R8G8B8 may carry from the source.
        EXPECT_EQ(target.GetPixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "format " << int(s.format);
        EXPECT_EQ(target.GetPixel(1, 0) & 0xFFFFFF, 0x0000FFu) << "format " << int(s.format);
    }
}

TEST(ContextCopyArea, AlphaAwareCopiesEqualPixelSizesByteForByte)
{
    ContextDescriptor source;
    ASSERT_TRUE(source.CreateData(1, 1, X1R5G5B5));
    source.PutDirectPixel(0, 0, 0x1234);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(1, 1, R5G6B5));
    source.CopyAreaAlphaAware(0, 0, 1, 1, 0, 0, &target);
    EXPECT_EQ(source.ImageFormat(), X1R5G5B5);
    // The raw 0x1234 arrives unchanged although the two 16-bit formats lay out their colours
    // differently.
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0x1234u);
}

TEST(ContextCopyArea, TransparentCopiesLeaveTheKeyOut)
{
    ContextDescriptor source;
    ASSERT_TRUE(source.CreateData(3, 1, R5G6B5));
    // 0xFF00FF and 0x00FF00 are written through PutPixel, so the source holds them in R5G6B5 form,
    // and the key passed below is given as a colour.
    source.PutPixel(0, 0, 0xFF00FF);
    source.PutPixel(1, 0, 0x00FF00);
    source.PutPixel(2, 0, 0xFF00FF);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(3, 1, R5G6B5));
    target.HLine(0, 2, 0, 0x0000FF);
    // Source pixels equal to the key 0xFF00FF are skipped, so the blue line drawn before shows
    // through at both ends.
    source.CopyAreaTransparent(0, 0, 3, 1, 0, 0, 0xFF00FF, &target);
    EXPECT_EQ(target.GetPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(target.GetPixel(1, 0), 0x00FF00u);
    EXPECT_EQ(target.GetPixel(2, 0), 0x0000FFu);
}

TEST(ContextCopyArea, AdditiveCopiesAddEachByteUpTo255)
{
    ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(2, 1, X8R8G8B8));
    context.PutPixel(0, 0, 0x10C080);
    context.PutPixel(1, 0, 0x20C080);
    // Adds source pixel (0,0) onto pixel (1,0) of the same context: 0x10 + 0x20 gives 0x30, while
    // 0xC0 + 0xC0 and 0x80 + 0x80 both stop at 0xFF, giving 0x30FFFF.
    context.CopyAreaAdditive(0, 0, 1, 1, 1, 0, nullptr);
    EXPECT_EQ(context.GetPixel(1, 0), 0x30FFFFu);

    ContextDescriptor key;
    ASSERT_TRUE(key.CreateData(2, 1, X8R8G8B8));
    key.PutPixel(0, 0, 0x010101);
    key.PutPixel(1, 0, 0x020202);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(2, 1, X8R8G8B8));
    // The key pixel 0x010101 is skipped, so the target keeps its 0; the other pixel adds onto 0
    // and arrives as 0x020202.
    key.CopyAreaAdditiveTransparent(0, 0, 2, 1, 0, 0, 0x010101, &target);
    EXPECT_EQ(target.GetPixel(0, 0), 0u);
    EXPECT_EQ(target.GetPixel(1, 0), 0x020202u);
}

TEST(ContextCopyArea, ModulatedCopiesScaleEachChannel)
{
    ContextDescriptor source = Painted(2, 1, X8R8G8B8);
    source.PutPixel(0, 0, 0xFF8040);
    ContextDescriptor target;
    ASSERT_TRUE(target.CreateData(2, 1, R8G8B8));
    // Each channel is scaled by the modulation colour's channel, with 0xFF keeping it: red 0xFF
    // times 0x00 gives 0, green 0x80 times 0x80 gives 0x40, and blue 0x40 times 0xFF stays 0x40.
    source.CopyAreaModulated(0, 0, 1, 1, 0, 0, 0x0080FF, &target);
    EXPECT_EQ(target.GetPixel(0, 0), 0x004040u);
    // The modulated copy leaves the source's format unchanged although the target is R8G8B8.
    EXPECT_EQ(source.ImageFormat(), X8R8G8B8);

    ContextDescriptor plain;
    ASSERT_TRUE(plain.CreateData(2, 1, X8R8G8B8));
    // Modulating by all 0xFF bits must copy every pixel unchanged.
    source.CopyAreaModulated(0, 0, 2, 1, 0, 0, 0xFFFFFFFF, &plain);
    EXPECT_EQ(plain.GetPixel(0, 0), source.GetPixel(0, 0));
    EXPECT_EQ(plain.GetPixel(1, 0), source.GetPixel(1, 0));
}

TEST(ContextCopyArea, APaletteTileTakesThePicturesColours)
{
    ContextDescriptor picture;
    ASSERT_TRUE(picture.CreateData(4, 4, Palette8));
    picture.Palette().SetColor(5, 10, 20, 30);
    picture.PutDirectPixel(2, 2, 5);
    ContextDescriptor tile;
    ASSERT_TRUE(tile.CreateData(2, 2, Palette8));
    // The fresh tile has no colours set, so it receives the picture's palette along with the
    // indices, and index 5 reads as 10, 20, 30, which is 0x0A141E.
    picture.CopyArea(2, 2, 2, 2, 0, 0, &tile);
    EXPECT_EQ(tile.GetPixel(0, 0), 0x0A141Eu);

    // A tile with colours of its own keeps them.
    ContextDescriptor own;
    ASSERT_TRUE(own.CreateData(2, 2, Palette8));
    own.Palette().SetColor(5, 1, 1, 1);
    picture.CopyArea(2, 2, 2, 2, 0, 0, &own);
    // The tile whose entry 5 was set keeps its own palette, so the copied index 5 reads as
    // 0x010101.
    EXPECT_EQ(own.GetPixel(0, 0), 0x010101u);
}

// The picture cut into 256 x 256 tiles of its own format, as the split large
// textures cut it, and the tiles put together again. The tiles at the right
// and bottom edge are partly empty; a palette picture's tiles take its colours.
ContextDescriptor CutIntoTilesAndJoin(ImageData& loaded)
{
    constexpr int kTile = 256;
    const ImageFormat format = loaded.ImageFormat();
    ContextDescriptor picture;
    // The picture writes into the loaded image's own buffer, with its line offset, so loaded must
    // outlive picture.
    EXPECT_TRUE(picture.SetData(loaded.Width(), loaded.Height(), loaded.LineOffset(), format, loaded.Data()));
    picture.SetPalette(loaded.Palette());

    ContextDescriptor whole;
    EXPECT_TRUE(whole.CreateData(loaded.Width(), loaded.Height(), format));
    // A 600 x 300 picture gives three columns 256, 256 and 88 wide and two rows 256 and 44 high.
    for (int row = 0; row * kTile < loaded.Height(); ++row) {
        for (int column = 0; column * kTile < loaded.Width(); ++column) {
            const int w = std::min(kTile, loaded.Width() - column * kTile);
            const int h = std::min(kTile, loaded.Height() - row * kTile);
            ContextDescriptor tile;
            // Every tile is full size even at the edges, so the unused part must stay 0.
            EXPECT_TRUE(tile.CreateData(kTile, kTile, format));
            // Source and tile have the same format, so the picture must not be converted along the
            // way.
            picture.CopyArea(column * kTile, row * kTile, w, h, 0, 0, &tile);
            EXPECT_EQ(picture.ImageFormat(), format);
            // Checks the last pixel of the copied part, which is where a copy that falls one short
            // would show.
            EXPECT_EQ(tile.GetDirectPixel(w - 1, h - 1),
                      picture.GetDirectPixel(column * kTile + w - 1, row * kTile + h - 1));
            if (w < kTile) {
                EXPECT_EQ(tile.GetDirectPixel(w, 0), 0u);
            }
            if (format == Palette8 || format == Palette4 || format == Palette1) {
                EXPECT_TRUE(tile.Palette() == loaded.Palette());
            }
            // Writes the filled part of the tile back to where it came from in the whole picture.
            tile.CopyArea(0, 0, w, h, column * kTile, row * kTile, &whole);
        }
    }
    return whole;
}

TEST(ContextCopyArea, TilesOfAPicturePutTogetherGiveThePictureBack)
{
    struct Picture {
        ImageFormat format;
        int width, height;
    };
    const Picture pictures[] = {
        {X8R8G8B8, 600, 300}, {A8R8G8B8, 257, 513}, {R8G8B8, 300, 256}, {Palette8, 530, 270}, {R5G6B5, 256, 100}};
    for (const Picture& p : pictures) {
        ImageData loaded;
        ASSERT_TRUE(loaded.CreateData(p.width, p.height, p.format));
        for (int y = 0; y < p.height; ++y) {
            uint8_t* row = loaded.RowData(y);
            for (int i = 0; i < loaded.BytesPerLine(); ++i) {
                // Fills every byte of a row, alpha and padding bits included, with a pattern that
                // changes with both row and column.
                row[i] = uint8_t(i * 7 + y * 13 + i * y);
            }
        }
        if (p.format == Palette8) {
            for (uint32_t i = 0; i < 256; ++i) {
                loaded.Palette().SetColor(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
            }
        }
        SCOPED_TRACE(testing::Message() << "format " << int(p.format));
        const ContextDescriptor whole = CutIntoTilesAndJoin(loaded);
        for (int y = 0; y < p.height; ++y) {
            // Only BytesPerLine bytes are compared, so any padding at the end of a row does not
            // count.
            ASSERT_EQ(std::memcmp(whole.RowData(y), loaded.RowData(y), size_t(loaded.BytesPerLine())), 0)
                << "format " << int(p.format) << " row " << y;
        }
    }
}

// A PNG made here, loaded through the image loader and cut into tiles, comes
// back from the tiles with the file's own pixels.
TEST(ContextCopyArea, TilesOfALoadedPngPutTogetherGiveItsPixelsBack)
{
    struct Picture {
        int colorType;
        int bitDepth;
        // Packed palette pictures compute their row length from the bit depth instead.
        int bytesPerPixel;  // 0 for packed palette indices
        ImageFormat loadedFormat;
    };
    const Picture pictures[] = {{PNG_COLOR_TYPE_RGB, 8, 3, R8G8B8},
                                {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, A8R8G8B8},
                                {PNG_COLOR_TYPE_PALETTE, 8, 0, Palette8},
                                {PNG_COLOR_TYPE_PALETTE, 4, 0, Palette4},
                                {PNG_COLOR_TYPE_PALETTE, 1, 0, Palette1}};
    constexpr int kWidth = 600;
    constexpr int kHeight = 300;
    TempFolder folder;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(testing::Message() << "colour type " << p.colorType << " bit depth " << p.bitDepth);
        testsupport::PngPicture picture;
        picture.width = kWidth;
        picture.height = kHeight;
        picture.bitDepth = p.bitDepth;
        picture.colorType = p.colorType;
        // For packed indices the row length is width times depth in bits over 8: 600 pixels give
        // 300 bytes at 4 bits and 75 bytes at 1 bit.
        const int samplesPerRow = p.bytesPerPixel > 0 ? kWidth * p.bytesPerPixel : kWidth * p.bitDepth / 8;
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int i = 0; i < samplesPerRow; ++i) {
                row += char(i * 7 + y * 13 + i * y);
            }
            picture.rows.push_back(row);
        }
        // A palette of 1 << bitDepth entries: 256, 16 or 2.
        for (int i = 0; p.colorType == PNG_COLOR_TYPE_PALETTE && i < (1 << p.bitDepth); ++i) {
            picture.palette.push_back(png_color{png_byte(i), png_byte(255 - i), png_byte(i * 3 + 1)});
        }
        folder.WriteFile("picture.png", testsupport::EncodePng(picture));

        const std::unique_ptr<ImageData> loaded(
            GetImageFormatManager()->LoadData(folder.WindowsPath("picture.png").c_str()));
        ASSERT_NE(loaded, nullptr);
        // The loader must choose the format that matches the colour type and bit depth written.
        ASSERT_EQ(loaded->ImageFormat(), p.loadedFormat);
        const ContextDescriptor whole = CutIntoTilesAndJoin(*loaded);
        for (int y = 0; y < kHeight; ++y) {
            // The picture holds colour pixels as blue, green, red (, alpha).
            std::string expected = picture.rows[size_t(y)];
            for (int i = 0; p.bytesPerPixel > 0 && i < samplesPerRow; i += p.bytesPerPixel) {
                // Swaps the first and third byte of each pixel, turning the file's red, green,
                // blue order into the order the picture holds.
                std::swap(expected[size_t(i)], expected[size_t(i) + 2]);
            }
            // Compares only the bytes of the file's row; packed rows have no partial byte because
            // 600 pixels fill whole bytes at 1 and 4 bits.
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(whole.RowData(y)), size_t(samplesPerRow)), expected)
                << "row " << y;
        }
        // The joined picture has its colours from the tiles, and they from the file.
        for (size_t i = 0; i < picture.palette.size(); ++i) {
            EXPECT_EQ(whole.Palette().Red(uint32_t(i)), picture.palette[i].red) << "entry " << i;
            EXPECT_EQ(whole.Palette().Green(uint32_t(i)), picture.palette[i].green) << "entry " << i;
            EXPECT_EQ(whole.Palette().Blue(uint32_t(i)), picture.palette[i].blue) << "entry " << i;
        }
    }
}

}  // namespace
