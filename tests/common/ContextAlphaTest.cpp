/*
 * Checks the alpha operations of ContextDescriptor: CopyAreaAlpha, the colour-keyed
 * CopyAreaTransparentAlpha, the mask-driven CopyAreaAlphaMask and its modulated form, PaintMask
 * and FillBoxAlpha. Contexts come from the FilledContext and PaintedContext fixtures and are read
 * back with GetDirectPixel, so each expectation is a raw value in the context's own format. Blend
 * results are pinned per depth, including clamped alpha, palette lookups and the 32nds that keyed
 * blends use at 32 bits. At full alpha, every blend is compared pixel by pixel with CopyArea over
 * a table of clip and overflow cases. Blends within one context must read their source before
 * overwriting it.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "ContextFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using Osk::Graphic::ContextDescriptor;
using testsupport::FilledContext;

// Every channel has its low bit set, so a painted context never contains black, and a keyed blend
// with black as its key skips no pixel.
uint32_t Colour(int x, int y) { return (uint32_t(x * 40503u + y * 2654435u) & 0xFFFFFF) | 0x010101; }

ContextDescriptor Painted(int width, int height, ImageFormat format)
{
    return testsupport::PaintedContext(width, height, format, Colour);
}

// An Alpha8 context in which every byte is the given alpha, used as a blend mask or as the
// PaintMask source.
ContextDescriptor Mask(int width, int height, uint8_t alpha) { return FilledContext(width, height, Alpha8, alpha); }

struct BlendCase {
    const char* what;
    ImageFormat format;
    uint32_t source, target;  // raw values
    // Passed unchanged to the blend, so the tables also cover values outside 0 to 255.
    int alpha;
    uint32_t expected;
};

TEST(ContextAlpha, CopyAreaAlphaBlendsEachChannelAtEveryDepth)
{
    // At 16 bits, white at 128 over black gives red 15, green 31 and blue 15 (0x7BEF). At 24 bits,
    // 0xFF becomes 0x80 and 0x40 becomes 0x20.
    const BlendCase cases[] = {
        {"16 bits, half", R5G6B5, 0xFFFF, 0x0000, 128, 0x7BEF},
        {"15 bits, half", X1R5G5B5, 0x7FFF, 0x0000, 128, 0x3DEF},
        {"24 bits, half", R8G8B8, 0xFF8040, 0x000000, 128, 0x804020},
        {"32 bits keeps the target's fourth byte", X8R8G8B8, 0x11FF8040, 0xAA000000, 128, 0xAA804020},
        {"32 bits, full", X8R8G8B8, 0x11FF8040, 0xAA000000, 255, 0xAAFF8040},
        {"24 bits, none", R8G8B8, 0xFF8040, 0x123456, 0, 0x123456},
        {"alpha above 255 is full", R8G8B8, 0xFF8040, 0x123456, 300, 0xFF8040},
        {"negative alpha is none", R8G8B8, 0xFF8040, 0x123456, -5, 0x123456},
    };
    for (const BlendCase& c : cases) {
        ContextDescriptor source = FilledContext(3, 2, c.format, c.source);
        ContextDescriptor target = FilledContext(3, 2, c.format, c.target);
        // (2,1) is the bottom-right pixel, so the check fails if the blend stops short of the
        // area's end.
        source.CopyAreaAlpha(0, 0, 3, 2, 0, 0, c.alpha, &target);
        EXPECT_EQ(target.GetDirectPixel(2, 1), c.expected) << c.what;
    }
}

TEST(ContextAlpha, PaletteDepthsBlendTheirColoursAndTakeTheNearestEntry)
{
    for (ImageFormat format : {Palette8, Palette4, Palette1}) {
        // The source holds index 1 and the target index 0. Both palettes get white at 1 and, where
        // there is room, grey 120 at 2, so the lookup finds the same colours in either.
        ContextDescriptor source = FilledContext(8, 1, format, 1);
        ContextDescriptor target = FilledContext(8, 1, format, 0);
        for (ContextDescriptor* context : {&source, &target}) {
            context->Palette().SetColor(1, 255, 255, 255);
            if (context->Palette().Entries() > 2) {
                context->Palette().SetColor(2, 120, 120, 120);
            }
        }
        source.CopyAreaAlpha(0, 0, 8, 1, 0, 0, 128, &target);
        // White over black at 128 is 0x808080: grey where there is one; black
        // and white both lie too far from it to be chosen.
        EXPECT_EQ(target.GetDirectPixel(7, 0), format == Palette1 ? 0u : 2u) << "format " << int(format);
        // At 255 the blend is a plain copy and lands on white, index 1, at every depth.
        source.CopyAreaAlpha(0, 0, 8, 1, 0, 0, 255, &target);
        EXPECT_EQ(target.GetDirectPixel(7, 0), 1u) << "format " << int(format);
    }
}

struct ClipCase {
    const char* what;
    // The source rectangle comes first, then the target point. The clip arrays are left, top,
    // right and bottom, with right and bottom inclusive, so {0, 0, 19, 13} is the whole 20 by 14
    // source.
    int x, y, w, h, tx, ty;
    int sourceClip[4];
    int targetClip[4];
};

// The source is 20 by 14 and the target 16 by 16. The last four cases put x + w or tx + w outside
// the range of int, and the blends must still clip to exactly what CopyArea draws.
const ClipCase kClips[] = {
    {"inside", 2, 1, 8, 5, 3, 4, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"left of and above the source", -10, -10, 20, 20, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"beyond the source's right and bottom", 15, 10, 20, 20, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"beyond the target's right and bottom", 0, 0, 20, 14, 8, 9, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"left of and above the target", 0, 0, 20, 14, -5, -3, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"inner clip rectangles", 0, 0, 20, 14, 0, 0, {2, 3, 9, 8}, {4, 1, 12, 6}},
    {"empty", 3, 3, 0, 4, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"outside the target", 0, 0, 5, 5, 16, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"as large as can be", 0, 0, INT_MAX, INT_MAX, 2, 2, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"at the far right", INT_MAX - 3, 0, 10, 14, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"from the far left", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"cut toward the far right of the target", -10, 0, 30, 14, INT_MAX - 5, 0, {0, 0, 19, 13}, {0, 0, 15, 15}},
    {"target at the far left", 0, 0, 20, 14, INT_MIN, INT_MIN, {0, 0, 19, 13}, {0, 0, 15, 15}},
};

// At full strength every blend is a copy, so each must land exactly where
// the area copy lands.
TEST(ContextAlpha, BlendsAtFullStrengthLandWhereTheAreaCopyLands)
{
    // A mask of all 255 leaves the alpha of 255 unscaled, so the masked blend is also a copy.
    const ContextDescriptor fullMask = Mask(20, 14, 255);
    const struct {
        const char* name;
        std::function<void(ContextDescriptor&, const ClipCase&, ContextDescriptor&)> blend;
    } operations[] = {
        {"CopyAreaAlpha", [](ContextDescriptor& s, const ClipCase& c,
                             ContextDescriptor& t) { s.CopyAreaAlpha(c.x, c.y, c.w, c.h, c.tx, c.ty, 255, &t); }},
        {"CopyAreaTransparentAlpha",
         [](ContextDescriptor& s, const ClipCase& c, ContextDescriptor& t) {
             // Black is the key, and the painted source never contains it, so no pixel is skipped.
             s.CopyAreaTransparentAlpha(c.x, c.y, c.w, c.h, c.tx, c.ty, 255, 0x000000, &t);
         }},
        {"CopyAreaAlphaMask",
         [&](ContextDescriptor& s, const ClipCase& c, ContextDescriptor& t) {
             s.CopyAreaAlphaMask(c.x, c.y, c.w, c.h, c.tx, c.ty, 255, &fullMask, &t);
         }},
    };
    for (const auto& operation : operations) {
        for (const ClipCase& c : kClips) {
            ContextDescriptor source = Painted(20, 14, R8G8B8);
            // Both targets start as the same grey, so any pixel written outside the copied area
            // shows up as a difference.
            ContextDescriptor copied = FilledContext(16, 16, R8G8B8, 0x5A5A5A);
            ContextDescriptor blended = FilledContext(16, 16, R8G8B8, 0x5A5A5A);
            source.SetClipRect(c.sourceClip[0], c.sourceClip[1], c.sourceClip[2], c.sourceClip[3]);
            for (ContextDescriptor* target : {&copied, &blended}) {
                target->SetClipRect(c.targetClip[0], c.targetClip[1], c.targetClip[2], c.targetClip[3]);
            }
            source.CopyArea(c.x, c.y, c.w, c.h, c.tx, c.ty, &copied);
            operation.blend(source, c, blended);
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // ASSERT ends the whole test at the first differing pixel, and the message
                    // names the operation, the case and the pixel.
                    ASSERT_EQ(blended.GetDirectPixel(x, y), copied.GetDirectPixel(x, y))
                        << operation.name << ", " << c.what << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ContextAlpha, BlendsWithinOneContextReadTheSourceBeforeWritingIt)
{
    const ContextDescriptor fullMask = Mask(24, 12, 255);
    for (const bool masked : {false, true}) {
        ContextDescriptor context = Painted(24, 12, X8R8G8B8);
        const ContextDescriptor original(context);
        if (masked) {
            // A null target blends into the context itself. Source rows 0 to 6 overlap target rows
            // 3 to 9, and columns 0 to 16 overlap columns 2 to 18.
            context.CopyAreaAlphaMask(0, 0, 17, 7, 2, 3, 255, &fullMask, nullptr);
        } else {
            context.CopyAreaAlpha(0, 0, 17, 7, 2, 3, 255, nullptr);
        }
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 17; ++x) {
                // The result is compared with the untouched copy: a blend that wrote rows before
                // reading them would have read already moved pixels here.
                ASSERT_EQ(context.GetDirectPixel(x + 2, y + 3), original.GetDirectPixel(x, y))
                    << (masked ? "masked " : "plain ") << x << "," << y;
            }
        }
    }
}

TEST(ContextAlpha, KeyedBlendsLeaveTheKeyAndCount32ndsAtDepth32)
{
    // At 32 bits the alpha counts in 32nds, and 255 counts as 32. For example, 16 of 32 turns
    // 0xFF, 0x80 and 0x41 into 0x7F, 0x40 and 0x20, rounding down. The other depths here use the 0
    // to 255 scale.
    const BlendCase cases[] = {
        {"32 bits, 32 of 32", X8R8G8B8, 0x11FF8040, 0xAA000000, 32, 0xAAFF8040},
        {"32 bits, 16 of 32 rounds down", X8R8G8B8, 0x11FF8041, 0xAA000000, 16, 0xAA7F4020},
        {"32 bits, alpha beyond 32 is 32", X8R8G8B8, 0x11FF8040, 0xAA000000, 255, 0xAAFF8040},
        {"24 bits", R8G8B8, 0xFF8040, 0x000000, 128, 0x804020},
        {"15 bits, full alpha copies the word", X1R5G5B5, 0xFFFF, 0x0000, 255, 0xFFFF},
        {"16 bits, half", R5G6B5, 0xFFFF, 0x0000, 128, 0x7BEF},
    };
    for (const BlendCase& c : cases) {
        ContextDescriptor source = FilledContext(3, 1, c.format, c.source);
        // Pixel 0 takes the key colour, mapped into the format. The target under it must keep its
        // raw value.
        source.PutPixel(0, 0, 0x00FF00);
        ContextDescriptor target = FilledContext(3, 1, c.format, c.target);
        source.CopyAreaTransparentAlpha(0, 0, 3, 1, 0, 0, c.alpha, 0x00FF00, &target);
        EXPECT_EQ(target.GetDirectPixel(0, 0), c.target) << c.what << ": the key pixel";
        EXPECT_EQ(target.GetDirectPixel(2, 0), c.expected) << c.what;
    }
    // Palette depths have no keyed blend.
    ContextDescriptor source = FilledContext(3, 1, Palette8, 5);
    ContextDescriptor target = FilledContext(3, 1, Palette8, 0);
    source.CopyAreaTransparentAlpha(0, 0, 3, 1, 0, 0, 255, 0x00FF00, &target);
    EXPECT_EQ(target.GetDirectPixel(2, 0), 0u);
}

TEST(ContextAlpha, MaskedBlendsScaleTheAlphaByTheMaskByte)
{
    // The 16- and 15-bit results here are 0x8410 and 0x4210, where CopyAreaAlpha gives 0x7BEF and
    // 0x3DEF for the same pixels and alpha.
    const BlendCase cases[] = {
        // 16 bits widen each channel to 8 bits: 255 x 128 / 255 = 128 narrows
        // to red 16, green 32, blue 16.
        {"16 bits", R5G6B5, 0xFFFF, 0x0000, 128, 0x8410},
        {"15 bits", X1R5G5B5, 0x7FFF, 0x0000, 128, 0x4210},
        {"8 bits blend the bytes as numbers", Palette8, 200, 100, 128, 150},
        {"32 bits", X8R8G8B8, 0x11FF8040, 0xAA000000, 128, 0xAA804020},
        {"24 bits, no alpha", R8G8B8, 0xFF8040, 0x123456, 0, 0x123456},
    };
    for (const BlendCase& c : cases) {
        ContextDescriptor source = FilledContext(3, 1, c.format, c.source);
        ContextDescriptor target = FilledContext(3, 1, c.format, c.target);
        ContextDescriptor mask = Mask(3, 1, 255);
        // Mask byte 0 at pixel 0 shows the mask stopping the blend. The remaining bytes of 255
        // leave pixel 2 to the alpha alone.
        mask.PutDirectPixel(0, 0, 0);
        source.CopyAreaAlphaMask(0, 0, 3, 1, 0, 0, c.alpha, &mask, &target);
        EXPECT_EQ(target.GetDirectPixel(0, 0), c.target) << c.what << ": mask byte 0";
        EXPECT_EQ(target.GetDirectPixel(2, 0), c.expected) << c.what;
    }
    // Full alpha with a half mask byte is the same blend.
    ContextDescriptor source = FilledContext(1, 1, R8G8B8, 0xFF8040);
    ContextDescriptor target = FilledContext(1, 1, R8G8B8, 0);
    const ContextDescriptor half = Mask(1, 1, 128);
    // Alpha and mask byte combine: 255 with a mask byte of 128 gives the same 0x804020 as alpha
    // 128 with a full mask.
    source.CopyAreaAlphaMask(0, 0, 1, 1, 0, 0, 255, &half, &target);
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0x804020u);
}

TEST(ContextAlpha, MasksOfAnotherSizeOrDepthAreRefused)
{
    ContextDescriptor source = FilledContext(4, 2, R8G8B8, 0xFF8040);
    const ContextDescriptor narrow = Mask(3, 2, 255);
    const ContextDescriptor deep = FilledContext(4, 2, R8G8B8, 0xFFFFFF);
    // Three masks are tried: one column narrower than the source, a 24-bit mask, and no mask at
    // all. Both masked blends must leave the target black for each of them.
    for (const ContextDescriptor* mask : {&narrow, &deep, static_cast<const ContextDescriptor*>(nullptr)}) {
        ContextDescriptor target = FilledContext(4, 2, R8G8B8, 0);
        source.CopyAreaAlphaMask(0, 0, 4, 2, 0, 0, 255, mask, &target);
        source.CopyAreaAlphaMaskModulated(0, 0, 4, 2, 0, 0, 255, 0x808080, mask, &target);
        EXPECT_EQ(target.GetDirectPixel(0, 0), 0u);
    }
}

TEST(ContextAlpha, ModulatedMaskedBlendsBlendTheModulatedSource)
{
    const ContextDescriptor mask = Mask(2, 1, 255);
    ContextDescriptor source = FilledContext(2, 1, X8R8G8B8, 0x00FFFFFF);
    ContextDescriptor plain = FilledContext(2, 1, X8R8G8B8, 0xAA000000);
    ContextDescriptor unmodulated = FilledContext(2, 1, X8R8G8B8, 0xAA000000);
    source.CopyAreaAlphaMask(0, 0, 2, 1, 0, 0, 128, &mask, &plain);
    // Modulating by all-ones changes nothing, so the result must equal the plain masked blend.
    source.CopyAreaAlphaMaskModulated(0, 0, 2, 1, 0, 0, 128, 0xFFFFFFFF, &mask, &unmodulated);
    EXPECT_EQ(unmodulated.GetDirectPixel(1, 0), plain.GetDirectPixel(1, 0));

    ContextDescriptor target = FilledContext(2, 1, X8R8G8B8, 0xAA000000);
    // White modulated by 0x00FF8000 becomes 0xFF8000, which at 128 over black gives 0x804000,
    // while the target's top byte AA stays.
    source.CopyAreaAlphaMaskModulated(0, 0, 2, 1, 0, 0, 128, 0x00FF8000, &mask, &target);
    EXPECT_EQ(target.GetDirectPixel(1, 0), 0xAA804000u);
}

TEST(ContextAlpha, PaintMaskPaintsTheColourThroughTheMaskBytes)
{
    const ImageFormat formats[] = {X1R5G5B5, R5G6B5, R8G8B8, X8R8G8B8};
    // Pure red in each target format's raw layout.
    const uint32_t red[] = {0x7C00, 0xF800, 0xFF0000, 0xFF0000};
    for (size_t i = 0; i < 4; ++i) {
        ContextDescriptor mask = Mask(4, 1, 255);
        mask.PutDirectPixel(0, 0, 0);
        mask.PutDirectPixel(1, 0, 128);
        ContextDescriptor target = FilledContext(6, 1, formats[i], 0);
        // Mask column i lands on target column i + 2. Mask byte 0 leaves column 2 black, 128 puts
        // some red into column 3, and 255 puts full red into column 5.
        mask.PaintMask(0, 0, 4, 1, 2, 0, 0xFF0000, &target);
        EXPECT_EQ(target.GetDirectPixel(2, 0), 0u) << "format " << int(formats[i]);
        EXPECT_NE(target.GetDirectPixel(3, 0), 0u) << "format " << int(formats[i]);
        EXPECT_EQ(target.GetDirectPixel(5, 0), red[i]) << "format " << int(formats[i]);
    }
    ContextDescriptor target = FilledContext(2, 1, R8G8B8, 0);
    // A mask byte of 128 paints red at half strength, so 0xFF becomes 0x80.
    Mask(2, 1, 128).PaintMask(0, 0, 2, 1, 0, 0, 0xFF0000, &target);
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0x800000u);

    // Only an 8-bit context paints, and only into a target of 15 bits or more.
    ContextDescriptor wide = FilledContext(2, 1, X8R8G8B8, 0xFFFFFFFF);
    ContextDescriptor untouched = FilledContext(2, 1, R8G8B8, 0);
    wide.PaintMask(0, 0, 2, 1, 0, 0, 0xFF0000, &untouched);
    EXPECT_EQ(untouched.GetDirectPixel(0, 0), 0u);
    ContextDescriptor palette = FilledContext(2, 1, Palette8, 0);
    Mask(2, 1, 255).PaintMask(0, 0, 2, 1, 0, 0, 0xFF0000, &palette);
    EXPECT_EQ(palette.GetDirectPixel(0, 0), 0u);
    // With no target there is nothing to check; the call only has to return.
    Mask(2, 1, 255).PaintMask(0, 0, 2, 1, 0, 0, 0xFF0000, nullptr);
}

TEST(ContextAlpha, FillBoxAlphaBlendsAtSixteenBitsInsideTheClipRectangle)
{
    struct Case {
        const char* what;
        int x, y, w, h;
        // The range of columns in row 1 expected to be blended. First 9 and last 0 mean no column.
        int first, last;  // columns of row 1 blended
    } cases[] = {
        {"inside", 1, 0, 3, 2, 1, 3},   {"cut at the left", -2, 0, 4, 2, 0, 1}, {"cut at the right", 4, 0, 9, 2, 4, 5},
        {"no width", 2, 0, 0, 2, 9, 0}, {"above the top", 0, -3, 6, 3, 9, 0},
    };
    // In a 6 by 2 context, "cut at the left" covers columns -2 to 1 and keeps 0 and 1. "Cut at the
    // right" covers 4 to 12 and keeps 4 and 5. "Above the top" covers rows -3 to -1, so row 1
    // stays black.
    for (ImageFormat format : {R5G6B5, X1R5G5B5}) {
        for (const Case& c : cases) {
            ContextDescriptor context = FilledContext(6, 2, format, 0);
            context.FillBoxAlpha(c.x, c.y, c.w, c.h, 0xFFFFFF, 128);
            for (int x = 0; x < 6; ++x) {
                // White at 128 over black gives 0x7BEF at 16 bits and 0x3DEF at 15 bits, the same
                // values CopyAreaAlpha gives.
                const uint32_t expected = x >= c.first && x <= c.last ? (format == R5G6B5 ? 0x7BEFu : 0x3DEFu) : 0u;
                EXPECT_EQ(context.GetDirectPixel(x, 1), expected) << c.what << " format " << int(format) << " x " << x;
            }
        }
    }
    // At 24 bits, 32 bits and the palette depth, FillBoxAlpha draws nothing, even at full alpha.
    for (ImageFormat format : {R8G8B8, X8R8G8B8, Palette8}) {
        ContextDescriptor context = FilledContext(2, 1, format, 0);
        context.FillBoxAlpha(0, 0, 2, 1, 0xFFFFFF, 255);
        EXPECT_EQ(context.GetDirectPixel(0, 0), 0u) << "format " << int(format);
    }
}

}  // namespace
