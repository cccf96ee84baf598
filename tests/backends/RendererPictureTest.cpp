// A frame of the kinds of drawing a game screen mixes: a lit 3D mesh under a
// perspective camera, blended 3D sprites, translucent GUI boxes and text. The
// frame is also written as "vexlor-picture.png" into the scratch folder, to be
// looked at.
#include "GlFunctions.h"
#include "MessageRecorder.h"
#include "PngFixture.h"
#include "VexlorRenderer.h"

#include "framework/render/Light.h"
#include "framework/render/Material.h"

#include "Common/Grafik/image/ImageData.h"
#include "Common/Grafik/mesh/XMesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void WritePng(const std::vector<uint8_t>& bgra, const std::string& path)
{
    testsupport::PngPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    // Rows are taken from the last read-back row to the first, since glReadPixels starts at the
    // bottom of the frame. Each BGRA texel is written as R, G, B without alpha.
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &bgra[(size_t(y) * kWidth + x) * 4];
            row += char(p[2]);
            row += char(p[1]);
            row += char(p[0]);
        }
        picture.rows.push_back(row);
    }
    std::ofstream(path, std::ios::binary) << testsupport::EncodePng(picture);
}

}  // namespace

TEST(PictureTest, AFrameMixingTheLevelSpritesBoxesAndText)
{
    testsupport::MessageRecorder recorder;
    const HWND window = recorder.Create("Vexlor picture", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, kWidth, kHeight);
    VexlorRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(kWidth, kHeight, 32, window, false, nullptr));
    renderer.SetState(RenderStates::kVerticalSync, 0, 0);

    // A floor of 8 x 8 tiles in a checker of two greens, one tile raised.
    XMesh mesh;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const float fx = float(x);
            const float fy = float(y);
            // Only the tile at (5, 3) is lifted to z 1; its side toward the camera is added after
            // the loop.
            const float z = x == 5 && y == 3 ? 1.0f : 0.0f;
            mesh.AddQuad(Vector3(fx, fy, z), 0, 0, Vector3(fx + 1, fy, z), 1, 0, Vector3(fx, fy + 1, z), 0, 1,
                         Vector3(fx + 1, fy + 1, z), 1, 1);
            const uint32_t colour = (x + y) % 2 == 0 ? 0xFF60C060 : 0xFF408040;
            // The loop colours the last two faces, the ones the AddQuad just above produced.
            for (int face = mesh.FaceCount() - 2; face < mesh.FaceCount(); ++face) {
                for (uint32_t& corner : mesh.Face(unsigned(face))->colors) {
                    corner = colour;
                }
            }
        }
    }
    // The raised tile's side toward the camera.
    mesh.AddQuad(Vector3(5, 4, 1), 0, 0, Vector3(6, 4, 1), 1, 0, Vector3(5, 4, 0), 0, 1, Vector3(6, 4, 0), 1, 1);
    mesh.CalculateNormals();
    const XRenderer::VertexBuffer floor = renderer.CreateVertexBuffer(&mesh, 0x152);
    ASSERT_NE(floor, 0);

    // A sprite: a disc of alpha on a 16 x 16 texture.
    Osk::Graphic::ImageData disc;
    disc.CreateData(16, 16, A8R8G8B8);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // dx and dy are twice the distance from the centre at 7.5, so the test against 15 * 15
            // keeps texels within 7.5 pixels: an opaque orange disc on a clear square.
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 15;
            const uint32_t pixel = dx * dx + dy * dy < 15 * 15 ? 0xFFF0A020 : 0x00000000;
            std::memcpy(disc.PixelAddress(x, y), &pixel, 4);
        }
    }
    TextureRecord* texture = renderer.CreateTexture(16, 16, A8R8G8B8, 0, 0);
    renderer.WriteTexture(texture, disc, 0, 0);
    TextureSection sprite;
    sprite.texture = texture;
    sprite.width = sprite.height = 16;
    sprite.u1 = sprite.v1 = 1.0f;

    Light sun;
    sun.Clear();
    sun.type = Light::kDirectional;
    sun.diffuse = 0xFFC0C0C0;
    sun.ambient = 0xFF101010;
    // The sun points down, toward +x and toward -y.
    sun.direction = Vector3(0.75f, -0.75f, -2.0f);
    Material material;
    material.Clear();
    material.ambient = 0xFF404040;

    ASSERT_TRUE(renderer.BeginFrame());
    renderer.StartDisplay(1, 1);
    Matrix4 world;
    world.SetIdentity();
    Matrix4 view;
    // The eye at (4, 11, 5) looks across the floor at (4, 3, 0), with a 90 degree field of view
    // and a 4:3 aspect.
    view.SetLookAt(Vector3(4, 11, 5), Vector3(4, 3, 0), Vector3(0, -1, 3));
    Matrix4 projection;
    projection.SetPerspective(90, 1.3333334f, 0.01f, 100);
    renderer.SetTransform(XRenderer::kWorldTransform, world);
    renderer.SetTransform(XRenderer::kViewTransform, view);
    renderer.SetTransform(XRenderer::kProjectionTransform, projection);
    renderer.SetLight(0, sun);
    renderer.SetState(RenderStates::kLightOff, 0, 0);
    renderer.SetMaterial(material);
    renderer.SetState(RenderStates::kAmbient, 0xFF404040, 0);
    renderer.SetRenderMode(1);
    // kLightingOff is set to 0 only around the floor and the red box and back to 1 after each, so
    // the sprites, the GUI box and the text draw with it at 1.
    renderer.SetState(RenderStates::kLightingOff, 0, 0);
    renderer.RenderVertexBuffer(floor, 0, 0);
    renderer.SetState(RenderStates::kLightingOff, 1, 0);
    renderer.SetRenderMode(2);
    renderer.SetState(RenderStates::kLightingOff, 0, 0);
    renderer.RenderBox3D(Vector3(1.5f, 5.5f, 0), Vector3(1, 1, 1.5f), 0xFFFF0000);
    renderer.SetState(RenderStates::kLightingOff, 1, 0);
    renderer.SetRenderMode(3);
    for (int i = 0; i < 3; ++i) {
        Matrix4 at;
        // The sprites stand at x 2.5, 4.0 and 5.5, y 6, each a 1 by 1 quad rising from the floor
        // under its own world transform.
        at.SetTranslation(2.5f + 1.5f * float(i), 6.0f, 0.0f);
        renderer.SetTransform(XRenderer::kWorldTransform, at);
        renderer.RenderQuad3D(Vector3(-0.5f, 0, 1), Vector3(0.5f, 0, 1), Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0),
                              &sprite, 0xFFFFFFFF, 0, 0, 0, -1);
    }
    renderer.SetRenderMode(4);
    // No texture is set for the GUI box, whose colour 0x80000040 is a half-alpha dark blue.
    renderer.SetTexture(0, nullptr);
    renderer.RenderBox(10, 180, 300, 50, 0x80000040, 0, 0, 0, 0.0f);
    renderer.SetRenderMode(6);
    // Bytes above 0x7F exercise the Latin-1 glyphs; the scaled line below is drawn twice as wide
    // and high.
    renderer.PrintText(renderer.DefaultFont(), 20, 188, "Tarnel \xE4\xF6\xFC - Vexlor", 0xFFFFFFFF, 0.0f);
    renderer.PrintTextScaled(renderer.DefaultFont(), 20, 202, "Level 1", 2.0f, 2.0f, 0xFFFFFF00, 0, 0, 0, 0.0f);
    renderer.EndFrame();

    std::vector<uint8_t> bgra(size_t(kWidth) * kHeight * 4);
    // The pixels are read after EndFrame and before Present, as the fixture does.
    gl.ReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    renderer.Present(nullptr, nullptr);
    const char* scratch = std::getenv("TARNEL_SCRATCH_DIR");
    // Without TARNEL_SCRATCH_DIR, the picture goes to /tmp.
    WritePng(bgra, std::string(scratch != nullptr ? scratch : "/tmp") + "/vexlor-picture.png");

    auto at = [&](int x, int y) {
        const uint8_t* p = &bgra[(size_t(kHeight - 1 - y) * kWidth + x) * 4];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // Black sky at the top, the green floor below it, the dark blue band at the bottom.
    EXPECT_EQ(at(160, 40), 0u);
    EXPECT_GT(at(230, 160) >> 8 & 0xFF, at(230, 160) >> 16 & 0xFF);
    EXPECT_GT(at(300, 225) & 0xFF, at(300, 225) >> 16 & 0xFF);
    // The vertex buffer is destroyed before Shutdown.
    renderer.DestroyVertexBuffer(floor);
    renderer.Shutdown();
}
