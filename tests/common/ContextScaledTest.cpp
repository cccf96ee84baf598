/*
 * Checks the resampling copies of ContextDescriptor: CopyAreaScaled and its colour-keyed and
 * alpha-masked forms, which stretch the source's top-left region onto a target rectangle, and
 * CopyAreaRotated with its keyed, alpha, masked, modulated and additive forms, which turn and
 * scale the source around a target point. Most tests paint the source position by position, fill
 * the target with kUntouched and let ExpectShows check that each target pixel holds the source
 * pixel an expectation function names, or kUntouched. Further tests cover degenerate and extreme
 * arguments, pixel depths, blending in 32nds, mask size checks and copies within one context.
 */
#include "Common/Grafik/context/ContextDescriptor.h"

#include "ContextFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

using Osk::Graphic::ContextDescriptor;
using testsupport::FilledContext;

// Fill of most targets; a pixel still holding it was not drawn.
constexpr uint32_t kUntouched = 0x5A5A5A;

// Every pixel of its own colour, none 0 or kUntouched.
uint32_t Colour(int x, int y) { return uint32_t(0x100000 + x * 0x100 + y); }

// R8G8B8 unless a format is given.
ContextDescriptor Painted(int width, int height, ImageFormat format = R8G8B8)
{
    return testsupport::PaintedContext(width, height, format, Colour);
}

// The source pixel that a target pixel should show, or (-1, -1) for none.
using Expectation = void (*)(int x, int y, int& sx, int& sy);

// Walks every target pixel, asks the expectation for its source pixel and requires that colour, or
// kUntouched when the answer is (-1, -1) or falls outside the width x height source. Expectations
// may therefore name positions outside the source, as the rotation cases do for every pixel, and
// rely on this check.
void ExpectShows(const ContextDescriptor& target, int width, int height, Expectation expectation, const char* what)
{
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            int sx = -1;
            int sy = -1;
            expectation(x, y, sx, sy);
            const bool shown = sx >= 0 && sy >= 0 && sx < width && sy < height;
            EXPECT_EQ(target.GetDirectPixel(x, y), shown ? Colour(sx, sy) : kUntouched)
                << what << " at " << x << "," << y;
        }
    }
}

// One scaled copy: the srcW x srcH region from the source's top left, drawn into the tw x th
// rectangle at (tx, ty) under the inclusive target clip {left, top, right, bottom}.
struct ScaleCase {
    const char* what;
    int srcW, srcH, tx, ty, tw, th;
    int clip[4];
    Expectation expectation;
};

TEST(ContextScaled, ScaledCopiesTakeTheNearestSourcePixel)
{
    const ScaleCase cases[] = {
        {"one to one",
         6,
         4,
         2,
         3,
         6,
         4,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             if (x >= 2 && x < 8 && y >= 3 && y < 7) {
                 sx = x - 2;
                 sy = y - 3;
             }
         }},
        {"twice as wide",
         6,
         4,
         0,
         0,
         12,
         4,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             if (x < 12 && y < 4) {
                 // Scale 2 across: target columns 0 and 1 both show source column 0.
                 sx = x / 2;
                 sy = y;
             }
         }},
        {"half size",
         6,
         4,
         1,
         1,
         3,
         2,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             if (x >= 1 && x < 4 && y >= 1 && y < 3) {
                 // Scale one half: nearest sampling takes every second source pixel, from 0.
                 sx = (x - 1) * 2;
                 sy = (y - 1) * 2;
             }
         }},
        {"10 columns left of the clip rectangle at scale 2",
         6,
         4,
         -8,
         0,
         12,
         8,
         {2, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             // The rectangle spans target columns -8 to 3; the clip keeps only 2 and 3, rectangle
             // columns 10 and 11, so sampling must continue from where the rectangle starts rather
             // than restart at source column 0.
             if (x >= 2 && x < 4 && y < 8) {
                 sx = (x + 8) / 2;  // column 2 samples source column 5
                 sy = y / 2;
             }
         }},
        {"cut at the right and bottom",
         6,
         4,
         12,
         9,
         6,
         4,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             // Only the 4 x 3 corner from (12, 9) lies inside the 16 x 12 target.
             if (x >= 12 && y >= 9) {
                 sx = x - 12;
                 sy = y - 9;
             }
         }},
        {"source region wider than the source",
         12,
         4,
         0,
         0,
         12,
         4,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             // The 12-wide region maps at scale 1, but only the 6 real source columns are drawn;
             // columns 6 to 11 stay untouched.
             if (x < 6 && y < 4) {
                 sx = x;
                 sy = y;
             }
         }},
        {"no source width", 0, 4, 0, 0, 6, 4, {0, 0, 15, 11}, [](int, int, int&, int&) {}},
        {"no target height", 6, 4, 0, 0, 6, 0, {0, 0, 15, 11}, [](int, int, int&, int&) {}},
        {"negative target width", 6, 4, 8, 0, -6, 4, {0, 0, 15, 11}, [](int, int, int&, int&) {}},
    };
    // Each case runs plain and keyed; key 0x000000 matches no Colour value, so both must give the
    // same picture. Zero source width, zero target height and negative target width draw nothing.
    for (const ScaleCase& c : cases) {
        for (const bool keyed : {false, true}) {
            ContextDescriptor source = Painted(6, 4);
            ContextDescriptor target = FilledContext(16, 12, R8G8B8, kUntouched);
            target.SetClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
            if (keyed) {
                source.CopyAreaScaledTransparent(c.srcW, c.srcH, c.tx, c.ty, c.tw, c.th, 0x000000, &target);
            } else {
                source.CopyAreaScaled(c.srcW, c.srcH, c.tx, c.ty, c.tw, c.th, &target);
            }
            ExpectShows(target, 6, 4, c.expectation, c.what);
        }
    }
}

TEST(ContextScaled, FarPositionsAndExtremeScalesDrawNothingAndStayInBounds)
{
    ContextDescriptor source = Painted(6, 4);
    ContextDescriptor target = FilledContext(8, 8, R8G8B8, kUntouched);
    // Sizes and positions at the int limits must draw nothing and stay inside the target.
    source.CopyAreaScaled(INT_MAX, INT_MAX, INT_MIN, INT_MIN, 1, 1, &target);
    source.CopyAreaScaled(1, 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, &target);
    // A centre far off the target, a zero scale and a NaN angle must draw nothing as well.
    source.CopyAreaRotated(INT_MAX, INT_MIN, 30.0f, 1.0f, 1.0f, &target);
    source.CopyAreaRotated(4, 4, 0.0f, 0.0f, 1.0f, &target);
    source.CopyAreaRotated(4, 4, std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, &target);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(target.GetDirectPixel(x, y), kUntouched) << x << "," << y;
        }
    }
    // Squeezed to nothing across and stretched without end down: the centre
    // column shows the source's middle pixel.
    source.CopyAreaRotated(4, 4, 0.0f, 1e-30f, 1e30f, &target);
    // At 1e-30 across and 1e30 down only column 4, the centre, is drawn, over the full height,
    // showing (3, 2), the middle of the 6 x 4 source.
    EXPECT_EQ(target.GetDirectPixel(3, 0), kUntouched);
    EXPECT_EQ(target.GetDirectPixel(4, 0), Colour(3, 2));
    EXPECT_EQ(target.GetDirectPixel(4, 7), Colour(3, 2));
    EXPECT_EQ(target.GetDirectPixel(5, 7), kUntouched);
    // A huge scale shows that pixel everywhere.
    source.CopyAreaRotated(4, 4, 0.0f, 1e9f, 1e9f, &target);
    // At scale 1e9 every target pixel samples within that middle pixel.
    EXPECT_EQ(target.GetDirectPixel(0, 0), Colour(3, 2));
    EXPECT_EQ(target.GetDirectPixel(7, 7), Colour(3, 2));
}

// The table gives, per format, whether each form draws: CopyAreaScaled draws nothing in Palette1
// and Palette4, the keyed form nothing in Palette1.
TEST(ContextScaled, ScaledCopiesWorkAtTheirDepths)
{
    const struct {
        ImageFormat format;
        bool plain;  // CopyAreaScaled draws
        bool keyed;  // CopyAreaScaledTransparent draws
    } cases[] = {
        {Palette1, false, false}, {Palette4, false, true}, {Palette8, true, true}, {X1R5G5B5, true, true},
        {R5G6B5, true, true},     {R8G8B8, true, true},    {X8R8G8B8, true, true},
    };
    for (const auto& c : cases) {
        for (const bool keyed : {false, true}) {
            ContextDescriptor source = FilledContext(2, 2, c.format, 1);
            // At scale 2, target (1, 1) samples source (0, 0), holding 1, and target (3, 3)
            // samples source (1, 1), holding 0; the latter reads 0 whether drawn, keyed out by
            // 0x000000 or skipped.
            source.PutDirectPixel(1, 1, 0);
            ContextDescriptor target = FilledContext(4, 4, c.format, 0);
            if (keyed) {
                source.CopyAreaScaledTransparent(2, 2, 0, 0, 4, 4, 0x000000, &target);
            } else {
                source.CopyAreaScaled(2, 2, 0, 0, 4, 4, &target);
            }
            const bool draws = keyed ? c.keyed : c.plain;
            EXPECT_EQ(target.GetDirectPixel(1, 1), draws ? 1u : 0u) << "format " << int(c.format) << keyed;
            EXPECT_EQ(target.GetDirectPixel(3, 3), 0u) << "format " << int(c.format) << keyed;
        }
    }
}

TEST(ContextScaled, TheKeyedScaledCopyLeavesTheKey)
{
    ContextDescriptor source = FilledContext(2, 1, X8R8G8B8, 0x00FF0000);
    source.PutDirectPixel(1, 0, 0x0000FF00);
    ContextDescriptor target = FilledContext(4, 1, X8R8G8B8, kUntouched);
    // Source pixel 0 is red and pixel 1 the key green; at scale 2 target pixels 2 and 3 sample the
    // key and keep kUntouched.
    source.CopyAreaScaledTransparent(2, 1, 0, 0, 4, 1, 0x00FF00, &target);
    EXPECT_EQ(target.GetDirectPixel(1, 0), 0x00FF0000u);
    EXPECT_EQ(target.GetDirectPixel(2, 0), kUntouched);
    EXPECT_EQ(target.GetDirectPixel(3, 0), kUntouched);
}

// Alpha counts in 32nds, capped at 32, and is further scaled by the mask byte; 32-bit targets keep
// their top byte.
TEST(ContextScaled, ScaledMaskedCopiesBlendIn32nds)
{
    const struct {
        const char* what;
        ImageFormat format;
        uint32_t source, target;
        int alpha;
        uint8_t maskByte;
        uint32_t expected;
    } cases[] = {
        {"32 bits replace at 32 and keep the fourth byte", X8R8G8B8, 0x11FF8040, 0xAA000000, 32, 255, 0xAAFF8040},
        {"32 bits half", X8R8G8B8, 0x11FF8041, 0xAA000000, 16, 255, 0xAA7F4020},
        {"24 bits half through the mask", R8G8B8, 0xFF8040, 0x000000, 32, 128, 0x7F4020},
        {"15 bits half", X1R5G5B5, 0x7FFF, 0x0000, 16, 255, 0x3DEF},
        {"16 bits have no such blend", R5G6B5, 0xFFFF, 0x0000, 32, 255, 0x0000},
        {"alpha beyond 32 is 32", R8G8B8, 0xFF8040, 0x000000, 255, 255, 0xFF8040},
        {"mask byte 0", R8G8B8, 0xFF8040, 0x123456, 32, 0, 0x123456},
    };
    // From the table: 0xFF at alpha 16 over 0 gives 0x7F and 0x41 gives 0x20; in 15 bits each 31
    // field halves to 15, giving 0x3DEF; an R5G6B5 target stays 0.
    for (const auto& c : cases) {
        ContextDescriptor source = FilledContext(2, 2, c.format, c.source);
        ContextDescriptor target = FilledContext(4, 4, c.format, c.target);
        const ContextDescriptor mask = FilledContext(2, 2, Alpha8, c.maskByte);
        // Target (3, 3) samples source (1, 1); every mask byte is equal, so which mask byte is
        // read does not matter here.
        source.CopyAreaScaledAlphaMask(2, 2, 0, 0, 4, 4, c.alpha, &mask, &target);
        EXPECT_EQ(target.GetDirectPixel(3, 3), c.expected) << c.what;
    }
    ContextDescriptor source = FilledContext(2, 2, R8G8B8, 0xFF8040);
    ContextDescriptor target = FilledContext(2, 2, R8G8B8, 0);
    // A mask of a size other than the source's, or no mask, draws nothing.
    const ContextDescriptor wrongSize = FilledContext(2, 1, Alpha8, 255);
    source.CopyAreaScaledAlphaMask(2, 2, 0, 0, 2, 2, 32, &wrongSize, &target);
    source.CopyAreaScaledAlphaMask(2, 2, 0, 0, 2, 2, 32, nullptr, &target);
    EXPECT_EQ(target.GetDirectPixel(0, 0), 0u);
}

struct RotateCase {
    const char* what;
    float angle, scaleX, scaleY;
    int clip[4];
    Expectation expectation;
};

// A 6 x 4 source centred on (8, 6) of a 16 x 12 target.
TEST(ContextScaled, RotatedCopiesShowTheTurnedSource)
{
    // Angles are in degrees; the source's middle pixel (3, 2) lands on the given point (8, 6).
    const RotateCase cases[] = {
        {"unturned",
         0.0f,
         1.0f,
         1.0f,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             sx = x - 8 + 3;
             sy = y - 6 + 2;
         }},
        {"quarter turn",
         90.0f,
         1.0f,
         1.0f,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             // A quarter turn: one row down on the target is one column left in the source, and
             // one column right is one row down.
             sx = 3 - (y - 6);
             sy = 2 + (x - 8);
         }},
        {"half size",
         0.0f,
         0.5f,
         0.5f,
         {0, 0, 15, 11},
         [](int x, int y, int& sx, int& sy) {
             if (x >= 7 && x <= 9 && y >= 5 && y <= 7) {  // half extents 2 and 1
                 // Nine target pixels around the centre sample every second source pixel; y = 7
                 // gives sy = 4, outside the source, so that row stays untouched.
                 sx = 3 + 2 * (x - 8);
                 sy = 2 + 2 * (y - 6);
             }
         }},
        {"cut by the clip rectangle",
         0.0f,
         1.0f,
         1.0f,
         {7, 5, 9, 6},
         [](int x, int y, int& sx, int& sy) {
             if (x >= 7 && x <= 9 && y >= 5 && y <= 6) {
                 sx = x - 8 + 3;
                 sy = y - 6 + 2;
             }
         }},
    };
    for (const RotateCase& c : cases) {
        ContextDescriptor source = Painted(6, 4);
        ContextDescriptor target = FilledContext(16, 12, R8G8B8, kUntouched);
        target.SetClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        source.CopyAreaRotated(8, 6, c.angle, c.scaleX, c.scaleY, &target);
        ExpectShows(target, 6, 4, c.expectation, c.what);
    }
}

// One 2 x 2 source centred on target (1, 1), so it maps one to one, run through each rotated form
// over a target of 0x00101010.
TEST(ContextScaled, RotatedVariantsActOnEachSourcePixel)
{
    ContextDescriptor source = FilledContext(2, 2, X8R8G8B8, 0x00402010);
    source.PutDirectPixel(0, 0, 0x0000FF00);  // the key
    const ContextDescriptor mask = FilledContext(2, 2, Alpha8, 255);
    const struct {
        const char* what;
        void (*draw)(ContextDescriptor& source, const ContextDescriptor& mask, ContextDescriptor& target);
        uint32_t keyPixel, otherPixel;  // target pixels (0, 0) and (1, 1) over 0x00101010
    } cases[] = {
        {"plain",
         [](ContextDescriptor& s, const ContextDescriptor&, ContextDescriptor& t) {
             s.CopyAreaRotated(1, 1, 0.0f, 1.0f, 1.0f, &t);
         },
         0x0000FF00, 0x00402010},
        {"keyed",
         [](ContextDescriptor& s, const ContextDescriptor&, ContextDescriptor& t) {
             s.CopyAreaRotatedTransparent(1, 1, 0.0f, 1.0f, 1.0f, 0x00FF00, &t);
         },
         0x00101010, 0x00402010},
        {"alpha",
         [](ContextDescriptor& s, const ContextDescriptor&, ContextDescriptor& t) {
             s.CopyAreaRotatedAlpha(1, 1, 0.0f, 1.0f, 1.0f, 255, &t);
         },
         0x0000FF00, 0x00402010},
        {"masked at full alpha",
         [](ContextDescriptor& s, const ContextDescriptor& m, ContextDescriptor& t) {
             s.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 255, &m, &t);
         },
         0x0000FF00, 0x00402010},
        {"masked at half alpha",
         [](ContextDescriptor& s, const ContextDescriptor& m, ContextDescriptor& t) {
             // Alpha 128 of 255 gives about the midpoint: green 0xFF over 0x10 becomes 0x87, red
             // 0x40 over 0x10 becomes 0x28.
             s.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 128, &m, &t);
         },
         0x00088708, 0x00281810},
        {"masked and modulated",
         [](ContextDescriptor& s, const ContextDescriptor& m, ContextDescriptor& t) {
             // Modulating by 0x00FF0000 keeps only red, so the key pixel gives 0 and the other
             // 0x400000; at full alpha the target is replaced entirely.
             s.CopyAreaRotatedAlphaMaskModulated(1, 1, 0.0f, 1.0f, 1.0f, 255, 0x00FF0000, &m, &t);
         },
         0x00000000, 0x00400000},
        {"additive",
         [](ContextDescriptor& s, const ContextDescriptor&, ContextDescriptor& t) {
             // The argument before the target is the colour key: the key pixel adds nothing, the
             // other adds channel by channel, 0x402010 + 0x101010 = 0x503020.
             s.CopyAreaRotatedAdditive(1, 1, 0.0f, 1.0f, 1.0f, 0x00FF00, &t);
         },
         0x00101010, 0x00503020},
        {"additive and modulated",
         [](ContextDescriptor& s, const ContextDescriptor&, ContextDescriptor& t) {
             // Modulation 0x0000FF00 keeps only green, so only 0x20 is added: 0x101010 becomes
             // 0x103010.
             s.CopyAreaRotatedAdditiveModulated(1, 1, 0.0f, 1.0f, 1.0f, 0x00FF00, 0x0000FF00, &t);
         },
         0x00101010, 0x00103010},
    };
    for (const auto& c : cases) {
        ContextDescriptor target = FilledContext(2, 2, X8R8G8B8, 0x00101010);
        c.draw(source, mask, target);
        EXPECT_EQ(target.GetDirectPixel(0, 0), c.keyPixel) << c.what;
        EXPECT_EQ(target.GetDirectPixel(1, 1), c.otherPixel) << c.what;
    }
}

// Masked rotated copies need non-zero alpha and a mask of the source's size, and convert the
// source to the target's format only when they draw.
TEST(ContextScaled, RotatedMaskedCopiesNeedAlphaAndAFittingMask)
{
    // Alpha 0 does nothing at all, not even the conversion.
    ContextDescriptor source = FilledContext(2, 2, X8R8G8B8, 0x00FF0000);
    const ContextDescriptor mask = FilledContext(2, 2, Alpha8, 255);
    ContextDescriptor target = FilledContext(2, 2, R8G8B8, 0);
    source.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 0, &mask, &target);
    source.CopyAreaRotatedAlphaMaskModulated(1, 1, 0.0f, 1.0f, 1.0f, 0, 0x808080, &mask, &target);
    EXPECT_EQ(source.ImageFormat(), X8R8G8B8);
    // A 1 x 2 mask for a 2 x 2 source, then no mask, draw nothing.
    const ContextDescriptor narrow = FilledContext(1, 2, Alpha8, 255);
    source.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 255, &narrow, &target);
    source.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 255, nullptr, &target);
    EXPECT_EQ(target.GetDirectPixel(1, 1), 0u);
    source.CopyAreaRotatedAlphaMask(1, 1, 0.0f, 1.0f, 1.0f, 255, &mask, &target);
    // Drawing converted the X8R8G8B8 source to the R8G8B8 target's format.
    EXPECT_EQ(source.ImageFormat(), R8G8B8);
    EXPECT_EQ(target.GetDirectPixel(1, 1), 0xFF0000u);
}

TEST(ContextScaled, ResampledCopiesWithinOneContextReadTheOriginalPixels)
{
    ContextDescriptor context = Painted(12, 8);
    const ContextDescriptor original(context);
    // The whole context shifted right and down by two pixels.
    context.CopyAreaRotated(8, 6, 0.0f, 1.0f, 1.0f, nullptr);
    // Rotating the 12 x 8 context about (8, 6) with a null target moves its middle (6, 4) there,
    // two pixels right and down; each moved pixel must equal the original though the areas
    // overlap.
    for (int y = 2; y < 8; ++y) {
        for (int x = 2; x < 12; ++x) {
            ASSERT_EQ(context.GetDirectPixel(x, y), original.GetDirectPixel(x - 2, y - 2)) << x << "," << y;
        }
    }
    ContextDescriptor scaled = Painted(12, 8);
    // Doubling the top-left 6 x 4 quarter over the whole context in place: pixel (x, y) must show
    // original (x / 2, y / 2), which holds only if reads see pixels from before the call.
    scaled.CopyAreaScaled(6, 4, 0, 0, 12, 8, nullptr);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            ASSERT_EQ(scaled.GetDirectPixel(x, y), original.GetDirectPixel(x / 2, y / 2)) << x << "," << y;
        }
    }
}

}  // namespace
