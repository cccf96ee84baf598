/*
 * Checks that text and 3D drawing land where they should. Tests cover measured text boxes, a
 * depth-tested and lit cube, 3D quads and boxes under a perspective camera, screenshots saved as
 * TGA, batching of quads that have their own world transforms, and the depth clear between frames.
 * ScreenOf projects a world point to the fixture's pixel coordinates, so each test can look up the
 * pixel a shape should cover; Cube and Camera give the shared scene.
 */
#include "RendererFixture.h"

#include "VexlorFont.h"

#include "TempFolder.h"

#include "framework/render/Light.h"
#include "framework/render/Material.h"

#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/mesh/XMesh.h"

#include <memory>
#include <string>

namespace {

using SceneTest = RendererFixture;

// Where a world point lands on the screen under the view and projection.
POINT ScreenOf(const Vector3& point, const Matrix4& view, const Matrix4& projection, int width, int height)
{
    // View times projection, applied as a coordinate transform, gives normalized coordinates from
    // -1 to 1. x maps left to right and y is flipped so the top row is 0; for example, clip (0, 0)
    // on the 64 by 48 frame gives (32, 24).
    Vector3 clip;
    Matrix4::Multiply(view, projection).TransformCoord(point, clip);
    return POINT{int((clip.x + 1.0f) * 0.5f * float(width)), int((1.0f - clip.y) * 0.5f * float(height))};
}

// A cube from -1 to 1; its far face (+y) is added last and coloured red.
std::unique_ptr<XMesh> Cube()
{
    auto mesh = std::make_unique<XMesh>();
    const Vector3 p[8] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                          {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    // Each row lists a face's four corners. The last row, {7, 6, 3, 2}, has all y = +1, the face
    // away from the camera.
    const int faces[6][4] = {{4, 5, 0, 1}, {6, 7, 4, 5}, {5, 7, 1, 3}, {6, 4, 2, 0}, {0, 1, 2, 3}, {7, 6, 3, 2}};
    for (const auto& f : faces) {
        // Rows swapped, so that each face's normal points out of the cube.
        mesh->AddQuad(p[f[2]], 0, 0, p[f[3]], 1, 0, p[f[0]], 0, 1, p[f[1]], 1, 1);
    }
    mesh->CalculateNormals();
    // Six quads make twelve faces, so faces 10 and 11 are the two triangles of the last, far face.
    for (int face = 10; face < 12; ++face) {
        for (uint32_t& colour : mesh->Face(unsigned(face))->colors) {
            colour = 0xFFFF0000;
        }
    }
    return mesh;
}

struct Camera {
    Matrix4 view;
    Matrix4 projection;
    Camera()
    {
        // The eye at (0, -5, 3), with z up, looks at the cube's centre, so the +y face is behind
        // the cube while the top and -y faces turn toward the camera.
        view.SetLookAt(Vector3(0, -5, 3), Vector3(0, 0, 0), Vector3(0, 0, 1));
        projection.SetPerspective(60.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    }
};

}  // namespace

TEST_F(SceneTest, PrintTextStaysInsideItsMeasuredBox)
{
    XFont* font = renderer_.DefaultFont();
    ASSERT_NE(font, nullptr);
    const char* text = "Hello, Vexlor gj";
    const int width = font->TextWidth(text);
    const int height = font->TextHeight(text);
    EXPECT_GT(width, 40);
    // Text is measured at the font's line height, which TextHeight(nullptr) gives.
    EXPECT_EQ(height, font->TextHeight(nullptr));
    Frame([&] {
        renderer_.SetRenderMode(1);
        renderer_.PrintText(font, 3, 10, text, 0xFFFFFFFF, 0.0f);
    });
    int inside = 0;
    int outside = 0;
    CountLit(3, 10, width, height, inside, outside);
    // Every lit pixel, including the descenders of g and j, must fall within the box given by
    // TextWidth and TextHeight.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneTest, ALongTextMeasuresTheSumOfItsAdvances)
{
    XFont* font = renderer_.DefaultFont();
    ASSERT_NE(font, nullptr);
    const std::string text = "The quick brown fox jumps over the lazy dog \xC4\xD6\xDC\xE9 0123456789";
    int sum = 0;
    // Summing the widths of single characters must give the whole text's width, bytes above 0x7F
    // included, so nothing is added or taken away between characters.
    for (char c : text) {
        const char single[2] = {c, '\0'};
        sum += font->TextWidth(single);
    }
    EXPECT_EQ(font->TextWidth(text.c_str()), sum);
    EXPECT_GT(font->TextWidth("\xE9"), 0) << "Latin-1 letters have glyphs";
    EXPECT_EQ(font->TextWidth(""), 0);
}

TEST_F(SceneTest, ScaledTextIsWiderByTheScale)
{
    XFont* font = renderer_.DefaultFont();
    const int width = font->TextWidth("II");
    Frame([&] { renderer_.PrintTextScaled(font, 0, 0, "II", 2.0f, 2.0f, 0xFFFFFFFF, 0, 0, 0, 0.0f); });
    int inside = 0;
    int outside = 0;
    // At scale 2, the drawing must stay within twice the measured width and twice the line height.
    CountLit(0, 0, 2 * width, 2 * font->TextHeight(nullptr), inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneTest, DepthTestHidesTheFarFace)
{
    std::unique_ptr<XMesh> mesh = Cube();
    const XRenderer::VertexBuffer buffer = renderer_.CreateVertexBuffer(mesh.get(), 0x152);
    ASSERT_NE(buffer, 0);
    const Camera camera;
    Matrix4 world;
    world.SetIdentity();
    Frame([&] {
        renderer_.SetTransform(XRenderer::kWorldTransform, world);
        renderer_.SetTransform(XRenderer::kViewTransform, camera.view);
        renderer_.SetTransform(XRenderer::kProjectionTransform, camera.projection);
        renderer_.SetRenderMode(2);
        // With kDepthOff at 0, this frame is drawn with the depth test.
        renderer_.SetState(RenderStates::kDepthOff, 0, 0);
        renderer_.RenderVertexBuffer(buffer, 0, 0);
    });
    // The far face lies behind the middle of the top face.
    const POINT front = ScreenOf(Vector3(0, 0, 1), camera.view, camera.projection, kWidth, kHeight);
    EXPECT_EQ(Pixel(front.x, front.y), 0xFFFFFFu) << "the near face, not the red far face drawn after it";
    Frame([&] {
        renderer_.SetState(RenderStates::kDepthOff, 1, 0);
        renderer_.RenderVertexBuffer(buffer, 0, 0);
    });
    EXPECT_EQ(Pixel(front.x, front.y), 0xFF0000u) << "without the depth test the last face wins";
    renderer_.DestroyVertexBuffer(buffer);
    // Drawing a destroyed buffer must leave the frame black.
    Frame([&] { renderer_.RenderVertexBuffer(buffer, 0, 0); });
    EXPECT_EQ(Pixel(front.x, front.y), 0u);
}

TEST_F(SceneTest, TheLitFaceIsBrighterThanTheUnlitFace)
{
    std::unique_ptr<XMesh> mesh = Cube();
    const XRenderer::VertexBuffer buffer = renderer_.CreateVertexBuffer(mesh.get(), 0x152);
    const Camera camera;
    Light light;
    light.Clear();
    light.type = Light::kDirectional;
    light.diffuse = 0xFFC0C0C0;
    light.direction = Vector3(0, 0, -1);  // straight down onto the top face
    Material material;
    material.Clear();
    material.ambient = 0xFF404040;
    Matrix4 world;
    world.SetIdentity();
    Frame([&] {
        renderer_.SetTransform(XRenderer::kWorldTransform, world);
        renderer_.SetTransform(XRenderer::kViewTransform, camera.view);
        renderer_.SetTransform(XRenderer::kProjectionTransform, camera.projection);
        renderer_.SetLight(0, light);
        renderer_.SetState(RenderStates::kLightOff, 0, 0);
        renderer_.SetMaterial(material);
        renderer_.SetState(RenderStates::kAmbient, 0xFF404040, 0);
        renderer_.SetRenderMode(2);
        renderer_.SetState(RenderStates::kLightingOff, 0, 0);
        renderer_.RenderVertexBuffer(buffer, 0, 0);
    });
    const POINT top = ScreenOf(Vector3(0, 0, 1), camera.view, camera.projection, kWidth, kHeight);
    const POINT front = ScreenOf(Vector3(0, -1, 0), camera.view, camera.projection, kWidth, kHeight);
    // Top: ambient 0.25 x 0.25 plus the full diffuse 0.75; front: ambient only.
    EXPECT_TRUE(NearColour(Pixel(top.x, top.y), 0xD0D0D0, 2));
    EXPECT_TRUE(NearColour(Pixel(front.x, front.y), 0x101010, 2));
    renderer_.DestroyVertexBuffer(buffer);
}

TEST_F(SceneTest, Quads3DAndBoxes3DGoThroughTheTransforms)
{
    const Camera camera;
    Matrix4 world;
    // A zero translation serves as the identity world transform.
    world.SetTranslation(0, 0, 0);
    Frame([&] {
        renderer_.SetTransform(XRenderer::kWorldTransform, world);
        renderer_.SetTransform(XRenderer::kViewTransform, camera.view);
        renderer_.SetTransform(XRenderer::kProjectionTransform, camera.projection);
        renderer_.SetRenderMode(2);
        renderer_.RenderQuad3D(Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(-1, 0, 0), Vector3(1, 0, 0), nullptr,
                               0xFF00FF00, 0, 0, 0, -1);
        renderer_.RenderBox3D(Vector3(-2, -1, -1), Vector3(0.5f, 0.5f, 0.5f), 0xFF0000FF);
    });
    const POINT quad = ScreenOf(Vector3(0, 0, 0.5f), camera.view, camera.projection, kWidth, kHeight);
    // The checked point sits half of 0.5 in from the box's first corner in x and y and the full
    // 0.5 up in z: the middle of its top face.
    const POINT box = ScreenOf(Vector3(-1.75f, -0.75f, -0.5f), camera.view, camera.projection, kWidth, kHeight);
    EXPECT_EQ(Pixel(quad.x, quad.y), 0x00FF00u);
    EXPECT_EQ(Pixel(box.x, box.y), 0x0000FFu);
    EXPECT_EQ(Pixel(0, 0), 0u);
}

TEST_F(SceneTest, ScreenshotsAreTgaFilesOfTheFrame)
{
    testsupport::TempFolder folder;
    const std::string file = folder.WindowsPath("shot1.tga");
    ASSERT_TRUE(renderer_.BeginFrame());
    renderer_.StartDisplay(1, 1);
    renderer_.SetRenderMode(2);
    renderer_.RenderBox(0, 0, 10, 5, 0xFF123456, 0, 0, 0, 0.0f);
    renderer_.RenderBox(kWidth - 3, kHeight - 2, 3, 2, 0xFFABCDEF, 0, 0, 0, 0.0f);
    // The screenshot is taken before EndFrame, while the frame is still being drawn.
    renderer_.SaveScreenshot(file.c_str());
    renderer_.EndFrame();
    std::unique_ptr<Osk::Graphic::ImageData> shot(GetImageFormatManager()->LoadData(file.c_str()));
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), kWidth);
    ASSERT_EQ(shot->Height(), kHeight);
    // Boxes in opposite corners check that the file is not flipped and that each box ends where it
    // should. (9, 4) is the first box's last pixel, and kWidth - 4 is just left of the second box.
    EXPECT_EQ(shot->GetPixelRGB(0, 0) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shot->GetPixelRGB(9, 4) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shot->GetPixelRGB(10, 4) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->GetPixelRGB(kWidth - 1, kHeight - 1) & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(shot->GetPixelRGB(kWidth - 4, kHeight - 1) & 0xFFFFFF, 0u);
}

TEST_F(SceneTest, QuadsUnderTheirOwnWorldTransformsShareADrawCall)
{
    const Camera camera;
    Frame([&] {
        renderer_.SetTransform(XRenderer::kViewTransform, camera.view);
        renderer_.SetTransform(XRenderer::kProjectionTransform, camera.projection);
        renderer_.SetRenderMode(2);
        const float places[2] = {-1.5f, 1.5f};
        for (float x : places) {
            Matrix4 world;
            world.SetTranslation(x, 0, 0);
            renderer_.SetTransform(XRenderer::kWorldTransform, world);
            renderer_.RenderQuad3D(Vector3(-0.25f, 0, 0.5f), Vector3(0.25f, 0, 0.5f), Vector3(-0.25f, 0, 0),
                                   Vector3(0.25f, 0, 0), nullptr, 0xFF00FF00, 0, 0, 0, -1);
        }
    });
    // Each quad has its own world transform, yet both go into one draw call; the pixel checks
    // below confirm that each still lands at its own place.
    EXPECT_EQ(renderer_.DrawCalls(), 1);
    for (float x : {-1.5f, 1.5f}) {
        const POINT at = ScreenOf(Vector3(x, 0, 0.25f), camera.view, camera.projection, kWidth, kHeight);
        EXPECT_EQ(Pixel(at.x, at.y), 0x00FF00u);
    }
    const POINT middle = ScreenOf(Vector3(0, 0, 0.25f), camera.view, camera.projection, kWidth, kHeight);
    // Nothing is drawn in the gap between the two quads.
    EXPECT_EQ(Pixel(middle.x, middle.y), 0u);
}

TEST_F(SceneTest, DepthAskedClearedBeforeTwoDimensionalDrawingIsClearedForTheThreeDimensionalAfter)
{
    const Camera camera;
    Matrix4 world;
    world.SetIdentity();
    // Quads facing the camera; the far one is larger and lies behind all of the near one.
    const auto quadAt = [&](float y, float half, uint32_t colour) {
        renderer_.RenderQuad3D(Vector3(-half, y, 0.5f + half), Vector3(half, y, 0.5f + half),
                               Vector3(-half, y, 0.5f - half), Vector3(half, y, 0.5f - half), nullptr, colour, 0, 0, 0,
                               -1);
    };
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    const POINT middle = ScreenOf(Vector3(0, -1, 0.5f), camera.view, camera.projection, kWidth, kHeight);
    Frame([&] {
        renderer_.SetTransform(XRenderer::kWorldTransform, world);
        renderer_.SetTransform(XRenderer::kViewTransform, camera.view);
        renderer_.SetTransform(XRenderer::kProjectionTransform, camera.projection);
        renderer_.SetRenderMode(2);
        quadAt(-1.0f, 0.5f, 0xFF00FF00);  // near: its depth stays in the buffer
        renderer_.RenderBox(0, 0, 2, 2, kWhite, 0, 0, 0, 0.0f);
    });
    ASSERT_EQ(Pixel(middle.x, middle.y), 0x00FF00u);
    // This frame's depth clear comes while 2D is drawn, the far quad after it.
    Frame([&] {
        // The transforms and render mode set in the first frame still hold here, since this frame
        // sets none.
        renderer_.RenderBox(0, 0, 2, 2, kWhite, 0, 0, 0, 0.0f);
        // The larger far blue quad covers the middle. If the previous frame's depth had survived,
        // the green quad's depth would hide it.
        quadAt(1.0f, 3.0f, 0xFF0000FF);
    });
    EXPECT_EQ(Pixel(middle.x, middle.y), 0x0000FFu) << "the last frame's near quad no longer hides it";
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
}
