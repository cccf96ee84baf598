/*
 * Checks that the renderer turns image data of each pixel format into textures that draw the
 * expected colours. It also checks that colour keys in palette and true-colour images become
 * transparent, that a drawing context lands at its place in a texture, and that textures it cannot
 * create come back null with one log line each. Each test fills an ImageData or ContextDescriptor,
 * creates a texture of the matching format, writes the pixels in, draws one frame and reads the
 * screen back with Pixel.
 */
#include "RendererFixture.h"

#include "LogCapture.h"

#include "Common/Grafik/image/ImageData.h"

#include <cstring>
#include <string>

namespace {

class TextureTest : public RendererFixture {
protected:
    // One frame showing the whole texture at (0, 0), untinted, in the render mode.
    void DrawWhole(TextureRecord* texture, int renderMode)
    {
        // WholeSection covers the full texture, so texture pixel x shows at screen pixel (x, 0),
        // which is what the Pixel checks in the tests rely on.
        const TextureSection section = WholeSection(texture);
        Frame([&] {
            renderer_.SetRenderMode(renderMode);
            renderer_.RenderTextureSection(0, 0, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
        });
    }
};

struct DepthCase {
    const char* name;
    ImageFormat format;
    // Two pixels as stored, little-endian, and what they must show (0xRRGGBB
    // over black, blended).
    uint32_t stored[2];
    uint32_t shown[2];
    int tolerance;
};

// Copies only BytesPerPixel bytes of each stored value, which on a little-endian machine are its
// low bytes: a 16-bit format takes two bytes of the value, Alpha8 takes one and R8G8B8 takes
// three.
void StorePixels(Osk::Graphic::ImageData& image, const uint32_t stored[2])
{
    const int bytes = image.BytesPerPixel();
    for (int x = 0; x < 2; ++x) {
        std::memcpy(image.RowData(0) + x * bytes, &stored[x], size_t(bytes));
    }
}

}  // namespace

TEST_F(TextureTest, TexturesOfEveryDepthShowTheirColours)
{
    const DepthCase cases[] = {
        {"R5G6B5", R5G6B5, {0xF800, 0x07FF}, {0xFF0000, 0x00FFFF}, 1},
        {"X1R5G5B5", X1R5G5B5, {0x7C00, 0x0210}, {0xFF0000, 0x008484}, 1},
        {"A1R5G5B5", A1R5G5B5, {0x83E0, 0x7FFF}, {0x00FF00, 0x000000}, 1},
        {"A4R4G4B4", A4R4G4B4, {0xF00F, 0x8F00}, {0x0000FF, 0x880000}, 1},
        {"R8G8B8", R8G8B8, {0x123456, 0xABCDEF}, {0x123456, 0xABCDEF}, 0},
        {"X8R8G8B8", X8R8G8B8, {0x00123456, 0x00ABCDEF}, {0x123456, 0xABCDEF}, 0},
        {"A8R8G8B8", A8R8G8B8, {0xFF123456, 0x80FFFFFF}, {0x123456, 0x808080}, 1},
        {"Alpha8", Alpha8, {0xFF, 0x40}, {0xFFFFFF, 0x404040}, 1},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Osk::Graphic::ImageData image;
        ASSERT_TRUE(image.CreateData(2, 1, c.format));
        StorePixels(image, c.stored);
        TextureRecord* texture = renderer_.CreateTexture(2, 1, c.format, 0, 0);
        ASSERT_NE(texture, nullptr);
        // The texture must report the format it was asked for before any pixels are written into
        // it.
        EXPECT_EQ(texture->format, uint32_t(c.format));
        renderer_.WriteTexture(texture, image, 0, 0);
        // Mode 3 blends, so the half-alpha cases show about half their colour over the black
        // frame; a tolerance of 1 allows rounding in the narrow formats.
        DrawWhole(texture, 3);
        EXPECT_TRUE(NearColour(Pixel(0, 0), c.shown[0], c.tolerance));
        EXPECT_TRUE(NearColour(Pixel(1, 0), c.shown[1], c.tolerance));
        renderer_.DestroyTexture(texture);
    }
}

TEST_F(TextureTest, PaletteTexturesHonourTheColourKey)
{
    Osk::Graphic::ImageData image;
    ASSERT_TRUE(image.CreateData(3, 1, Palette8));
    image.Palette().SetColor(0, 0x10, 0x20, 0x30);
    image.Palette().SetColor(1, 0xFF, 0x00, 0xFF);
    image.Palette().SetColor(2, 0x00, 0xC0, 0x00);
    const uint8_t indices[3] = {0, 1, 2};
    std::memcpy(image.RowData(0), indices, 3);
    // The aux flag is set together with the transparent colour here, as in the true-colour key
    // test; for a palette image the key is the index 1, not a colour.
    image.SetAuxFlag(true);
    image.SetTransparentColor(1);  // the index of the key colour
    TextureRecord* texture = renderer_.CreateTexture(3, 1, Palette8, 0, 0);
    ASSERT_NE(texture, nullptr);
    renderer_.WriteTexture(texture, image, 0, 0);
    const TextureSection section = WholeSection(texture);
    Frame([&] {
        renderer_.SetRenderMode(2);
        // A grey box is drawn first in mode 2 so the keyed pixel has something other than black
        // beneath it to show.
        renderer_.RenderBox(0, 0, 8, 8, 0xFF404040, 0, 0, 0, 0.0f);
        renderer_.SetRenderMode(3);
        renderer_.RenderTextureSection(0, 0, &section, 0xFFFFFFFF, -1, -1, 0xFFFFFFFF, 0.0f);
    });
    EXPECT_EQ(Pixel(0, 0), 0x102030u);
    EXPECT_EQ(Pixel(1, 0), 0x404040u);  // the key shows what lies below
    EXPECT_EQ(Pixel(2, 0), 0x00C000u);
}

TEST_F(TextureTest, FourBitPaletteTexturesUnpackTheirPixels)
{
    Osk::Graphic::ImageData image;
    ASSERT_TRUE(image.CreateData(2, 1, Palette4));
    image.Palette().SetColor(3, 0xFF, 0x80, 0x00);
    image.Palette().SetColor(12, 0x00, 0x40, 0xFF);
    image.RowData(0)[0] = 0x3C;  // left pixel 3, right pixel 12
    TextureRecord* texture = renderer_.CreateTexture(2, 1, Palette4, 0, 0);
    ASSERT_NE(texture, nullptr);
    renderer_.WriteTexture(texture, image, 0, 0);
    DrawWhole(texture, 1);
    EXPECT_EQ(Pixel(0, 0), 0xFF8000u);
    EXPECT_EQ(Pixel(1, 0), 0x0040FFu);
}

TEST_F(TextureTest, KeyedTrueColourPixelsBecomeTransparent)
{
    Osk::Graphic::ImageData image;
    ASSERT_TRUE(image.CreateData(2, 1, R8G8B8));
    const uint32_t stored[2] = {0xFF00FF, 0x336699};
    StorePixels(image, stored);
    image.SetAuxFlag(true);
    // For a true-colour image the key is the 0xRRGGBB value itself, so the first pixel is keyed
    // and the second, which differs, is kept.
    image.SetTransparentColor(0xFF00FF);
    TextureRecord* texture = renderer_.CreateTexture(2, 1, R8G8B8, 0, 0);
    renderer_.WriteTexture(texture, image, 0, 0);
    DrawWhole(texture, 3);
    // Nothing was drawn beneath the keyed pixel, so it shows as the black of the frame.
    EXPECT_EQ(Pixel(0, 0), 0u);
    EXPECT_EQ(Pixel(1, 0), 0x336699u);
}

TEST_F(TextureTest, CopyToTextureWritesADrawingContextAtItsPlace)
{
    TextureRecord* texture = renderer_.CreateTexture(4, 4, X8R8G8B8, 0, 0);
    Osk::Graphic::ContextDescriptor context;
    ASSERT_TRUE(context.CreateData(2, 2, R5G6B5, 0));
    for (int y = 0; y < 2; ++y) {
        const uint16_t row[2] = {0xF800, 0xF800};
        // Four bytes are one row of two R5G6B5 pixels.
        std::memcpy(context.RowData(y), row, 4);
    }
    // The 2 x 2 red context lands at x 2 to 3 and y 1 to 2 of the 4 x 4 texture; the four checks
    // below take pixels just inside and just outside that square, and the untouched part reads 0.
    renderer_.CopyToTexture(texture, context, 2, 1);
    DrawWhole(texture, 1);
    EXPECT_EQ(Pixel(1, 1), 0u);
    EXPECT_EQ(Pixel(2, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(3, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(2, 3), 0u);
}

TEST_F(TextureTest, TexturesThatCannotBeMadeAreNullWithALogLine)
{
    LogCapture log;
    // Zero width, negative height, a width past the limit, then three format codes the renderer
    // cannot use: each refusal writes exactly one log line, six in all.
    EXPECT_EQ(renderer_.CreateTexture(0, 16, X8R8G8B8, 0, 0), nullptr);
    EXPECT_EQ(renderer_.CreateTexture(16, -1, X8R8G8B8, 0, 0), nullptr);
    EXPECT_EQ(renderer_.CreateTexture(1 << 20, 16, X8R8G8B8, 0, 0), nullptr);
    EXPECT_EQ(renderer_.CreateTexture(16, 16, 10, 0, 0), nullptr);
    EXPECT_EQ(renderer_.CreateTexture(16, 16, Palette2, 0, 0), nullptr);
    EXPECT_EQ(renderer_.CreateTexture(16, 16, 99, 0, 0), nullptr);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u);
    GLint limit = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // The first line gives the size as width x height and the range up to GL_MAX_TEXTURE_SIZE, so
    // the expected text is built from the limit queried here.
    EXPECT_EQ(lines[0], "Vexlor::CreateTexture 0x16 is outside 1 to " + std::to_string(limit));
    EXPECT_EQ(lines[5], "Vexlor::CreateTexture unknown format 99");
    // Pointers that did not come from this renderer are left alone.
    TextureRecord foreign;
    renderer_.DestroyTexture(&foreign);
    renderer_.SetTexture(0, &foreign);
    // A white box drawn after SetTexture with the foreign record must still come out white.
    Frame([&] { renderer_.RenderBox(0, 0, 4, 4, 0xFFFFFFFF, 0, 0, 0, 0.0f); });
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
}
