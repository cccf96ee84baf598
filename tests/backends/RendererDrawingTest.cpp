/*
 * Draws boxes, lines, rectangle outlines and textured sections into a 64 by 48 frame through the
 * fixture, then checks the pixels read back. The tests cover the blending and alpha test of the
 * render modes, section turns, the viewport, and how many draw calls a frame is batched into. Each
 * test draws inside Frame, which clears to black, so a pixel left at 0 was not touched.
 */
#include "RendererFixture.h"

#include "VexlorTexture.h"

#include "Common/Grafik/image/ImageData.h"

#include <cstring>

namespace {

using DrawingTest = RendererFixture;

constexpr uint32_t kRed = 0xFFFF0000;

// A 2x2 A8R8G8B8 texture: red, green on top; blue at half alpha, white at
// alpha 0 below.
TextureRecord* MakeQuadrants(VexlorRenderer& renderer)
{
    TextureRecord* texture = renderer.CreateTexture(2, 2, A8R8G8B8, 0, 0);
    Osk::Graphic::ImageData pixels;
    pixels.CreateData(2, 2, A8R8G8B8);
    const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00FFFFFF};
    // Each row is 8 bytes, two 32-bit texels, so row 0 takes red and green and row 1 takes the
    // half-alpha blue and the alpha-0 white.
    std::memcpy(pixels.RowData(0), colours, 8);
    std::memcpy(pixels.RowData(1), colours + 2, 8);
    renderer.WriteTexture(texture, pixels, 0, 0);
    return texture;
}

}  // namespace

TEST_F(DrawingTest, RenderBoxFillsExactlyItsRectangle)
{
    Frame([&] {
        renderer_.SetRenderMode(2);
        renderer_.RenderBox(10, 20, 30, 15, kRed, 0, 0, 0, 0.0f);
    });
    int inside = 0;
    int outside = 0;
    // Counting every lit pixel, not only the corners, proves the box is exactly 30 by 15: 450
    // inside and none outside. (39, 34) is its last pixel, 10 + 30 - 1 and 20 + 15 - 1.
    CountLit(10, 20, 30, 15, inside, outside);
    EXPECT_EQ(inside, 30 * 15);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(39, 34), 0xFF0000u);
}

TEST_F(DrawingTest, TextureSectionAtItsOwnSizeAndScaledWithoutBlending)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetState(RenderStates::kMagnificationFilter, RenderStates::kNearest, 0);
        renderer_.SetRenderMode(1);
        // A width and height of -1 draw the section at its own 2 by 2 size; the second call
        // stretches it to 8 by 4.
        renderer_.RenderTextureSection(4, 4, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        renderer_.RenderTextureSection(20, 4, &section, 0xFFFFFFFF, 8, 4, 0xFFFFFFFF, 0.0f);
    });
    // Opaque: alpha is not used, every texel shows its colour.
    EXPECT_EQ(Pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 4), 0x00FF00u);
    EXPECT_EQ(Pixel(4, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(6, 4), 0u);
    // Scaled to 8 x 4: each texel covers 4 x 2 pixels.
    EXPECT_EQ(Pixel(20, 4), 0xFF0000u);
    // With nearest filtering the texel borders are sharp: x 20 to 23 is red, 24 to 27 is green,
    // rows 4 to 5 show the top texels and rows 6 to 7 the bottom ones.
    EXPECT_EQ(Pixel(23, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(24, 4), 0x00FF00u);
    EXPECT_EQ(Pixel(27, 7), 0xFFFFFFu);
    EXPECT_EQ(Pixel(20, 6), 0x0000FFu);
    EXPECT_EQ(Pixel(28, 4), 0u);
    EXPECT_EQ(Pixel(20, 8), 0u);
}

TEST_F(DrawingTest, TextureSectionBlendedOverABackground)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetRenderMode(2);
        renderer_.RenderBox(0, 0, 16, 16, 0xFF808080, 0, 0, 0, 0.0f);
        renderer_.SetRenderMode(3);
        renderer_.RenderTextureSection(4, 4, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    EXPECT_EQ(Pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 4), 0x00FF00u);
    // Worked out, blue alpha 0x80 is about one half, so red and green become 0x80 / 2 = 0x40 and
    // blue becomes (0xFF + 0x80) / 2, about 0xC0; the tolerance of 1 absorbs rounding.
    EXPECT_TRUE(NearColour(Pixel(4, 5), 0x4040C0, 1));  // half blue over grey
    EXPECT_EQ(Pixel(5, 5), 0x808080u);                  // alpha 0 leaves the grey
}

TEST_F(DrawingTest, ColourTintsTheSection)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetRenderMode(1);
        renderer_.RenderTextureSection(0, 0, &section, 0xFF808080, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    // The tint multiplies each channel: the white texel times 0x80 gives 0x808080, and the red
    // texel gives 0x800000.
    EXPECT_TRUE(NearColour(Pixel(1, 1), 0x808080, 1));
    EXPECT_TRUE(NearColour(Pixel(0, 0), 0x800000, 1));
}

TEST_F(DrawingTest, TurnedSectionsAreRotated)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    struct Case {
        int flags;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    // The texels are red, green / blue, white.
    const Case cases[] = {
        {0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {1, 0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF},
        {2, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000},
        {3, 0x0000FF, 0xFF0000, 0xFFFFFF, 0x00FF00},
    };
    // Per the table, flags 1 brings the top-right texel to the top left, flags 2 swaps opposite
    // corners as a half turn, and flags 3 brings the bottom-left texel to the top left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const TextureSection section = WholeSection(texture, c.flags);
        Frame([&] {
            renderer_.SetRenderMode(1);
            renderer_.RenderTextureSection(0, 0, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        });
        EXPECT_EQ(Pixel(0, 0), c.topLeft);
        EXPECT_EQ(Pixel(1, 0), c.topRight);
        EXPECT_EQ(Pixel(0, 1), c.bottomLeft);
        EXPECT_EQ(Pixel(1, 1), c.bottomRight);
    }
}

TEST_F(DrawingTest, TurnedSectionsSwapTheirOwnWidthAndHeight)
{
    TextureRecord* texture = renderer_.CreateTexture(4, 2, X8R8G8B8, 0, 0);
    const TextureSection section = WholeSection(texture, 1);
    Frame([&] {
        renderer_.SetRenderMode(2);
        renderer_.RenderTextureSection(8, 8, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    int inside = 0;
    int outside = 0;
    // The 4 by 2 texture, turned by flags 1, must light exactly the 2 by 4 rectangle at (8, 8):
    // all 8 pixels inside and none outside.
    CountLit(8, 8, 2, 4, inside, outside);
    EXPECT_EQ(inside, 8);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawingTest, TheViewportClipsAndPlacesScreenCoordinates)
{
    Viewport viewport;
    viewport.x = 16;
    viewport.y = 8;
    viewport.width = 20;
    viewport.height = 10;
    Frame([&] {
        renderer_.SetViewport(viewport);
        renderer_.SetRenderMode(2);
        // The box asks for the whole screen, yet only the 20 by 10 viewport at (16, 8) may be lit,
        // 200 pixels, so drawing is clipped to the viewport.
        renderer_.RenderBox(0, 0, kWidth, kHeight, kRed, 0, 0, 0, 0.0f);
        // The full viewport is set back inside the frame, and the GetViewport check below reads
        // that setting.
        Viewport whole;
        whole.width = kWidth;
        whole.height = kHeight;
        renderer_.SetViewport(whole);
    });
    int inside = 0;
    int outside = 0;
    CountLit(16, 8, 20, 10, inside, outside);
    EXPECT_EQ(inside, 200);
    EXPECT_EQ(outside, 0);
    Viewport read;
    renderer_.GetViewport(read);
    EXPECT_EQ(read.width, kWidth);
}

TEST_F(DrawingTest, LinesAndRectangleOutlines)
{
    Frame([&] {
        renderer_.SetRenderMode(2);
        renderer_.RenderLine(POINT{2, 2}, POINT{10, 0}, kRed, 0.0f);
        renderer_.RenderRect(POINT{20, 20}, POINT{30, 26}, kRed, 0, 0.0f);
    });
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    // The line is lit from x 2 through 11 but not at 12, ten pixels, so the second point acts as
    // an extent from the first. (2, 3) staying dark shows the line is one pixel thick.
    EXPECT_EQ(Pixel(11, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 2), 0u);
    EXPECT_EQ(Pixel(2, 3), 0u);
    EXPECT_EQ(Pixel(20, 20), 0xFF0000u);
    // The outline covers (20, 20) to (29, 25). (30, 26) stays dark, so the second corner is
    // exclusive, and (25, 23) inside also stays dark.
    EXPECT_EQ(Pixel(29, 25), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 23), 0u);  // outline only
    EXPECT_EQ(Pixel(30, 26), 0u);
}

TEST_F(DrawingTest, SectionsOfOneTextureShareADrawCall)
{
    TextureRecord* first = MakeQuadrants(renderer_);
    TextureRecord* second = MakeQuadrants(renderer_);
    const TextureSection a = WholeSection(first);
    const TextureSection b = WholeSection(second);
    Frame([&] {
        renderer_.SetRenderMode(3);
        for (int i = 0; i < 50; ++i) {
            renderer_.RenderTextureSection(i % 60, i % 40, &a, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        }
        for (int i = 0; i < 50; ++i) {
            renderer_.RenderTextureSection(i % 60, i % 40, &b, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        }
        renderer_.SetState(RenderStates::kAlphaReference, 100, 0);
        renderer_.RenderTextureSection(0, 0, &b, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    // Texture a, then texture b; mode 3 has no alpha test, so the changed
    // reference does not start another call.
    EXPECT_EQ(renderer_.DrawCalls(), 2);
}

TEST_F(DrawingTest, GuiModeLeavesOutPixelsBelowTheAlphaReference)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetRenderMode(6);
        renderer_.SetState(RenderStates::kAlphaReference, 200, 0);
        renderer_.RenderTextureSection(0, 0, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        renderer_.SetState(RenderStates::kAlphaReference, 8, 0);
        renderer_.RenderTextureSection(4, 0, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    // The first copy uses reference 200 and loses its blue texel. After the reference drops to 8,
    // the second copy at x 4 keeps that texel, blended to about half blue over black.
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(0, 1), 0u);  // alpha 128 is below 200
    EXPECT_TRUE(NearColour(Pixel(4, 1), 0x000080, 1));
}

TEST_F(DrawingTest, LinearFilteringKeepsItsBlendOnScaledSectionsBatchedWithUnscaledOnes)
{
    TextureRecord* texture = MakeQuadrants(renderer_);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetRenderMode(1);  // linear filtering, as a fresh renderer has it
        renderer_.RenderTextureSection(4, 4, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        renderer_.RenderTextureSection(20, 4, &section, 0xFFFFFFFF, 8, 8, 0xFFFFFFFF, 0.0f);
    });
    // Both sections use one texture in one mode, so the scaled draw joins the same call and must
    // still be filtered linearly.
    EXPECT_EQ(renderer_.DrawCalls(), 1);
    // At its own size each pixel is one texel.
    EXPECT_EQ(Pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 4), 0x00FF00u);
    EXPECT_EQ(Pixel(4, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
    // Scaled, the pixels between the red and the green texel mix the two.
    const uint32_t between = Pixel(23, 4);
    // (23, 4) lies in the scaled red texel's area next to the green one. Red and green both above
    // 0 show the linear mix, while (20, 4) at the outer edge stays pure red.
    EXPECT_GT(between >> 16 & 0xFF, 0u) << std::hex << between;
    EXPECT_GT(between >> 8 & 0xFF, 0u) << std::hex << between;
    EXPECT_EQ(Pixel(20, 4), 0xFF0000u);
}
