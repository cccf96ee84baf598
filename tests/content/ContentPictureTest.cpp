// The title level and the screen pieces drawn by the renderer from the real
// asset project, as the menu shows them: the level under the play camera
// with the game's lights, a frame box, the title art and text in the GUI
// font. The frame is read back, checked for what a player must see, and
// written as "content-picture.png" into the scratch folder to be looked at.
#include "../game/TestHost.h"
#include "GlFunctions.h"
#include "MessageRecorder.h"
#include "PngFixture.h"
#include "VexlorRenderer.h"
#include "WorkingFolder.h"

#include "Common/services/Environment.h"
#include "framework/assets/XAssetImage.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/render/Light.h"
#include "framework/render/Material.h"
#include "game/level/Level.h"
#include "game/objects/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using Vantor::Asset::XAssetLoader;

namespace {

// One size serves the window, the renderer, the read-back buffer and the PNG, and pixel() indexes
// the buffer with these same values.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The test host with sections and textures from the asset loader, drawing
// through a real renderer.
class AssetHost : public TestHost {
public:
    AssetHost(XAssetLoader& loader, XRenderer& drawing) : loader_(loader), real_(drawing) {}
    // A copy of the loader's section is returned, or a default TextureSection when the asset or
    // its "Section" part is missing, so an unknown name draws an empty piece instead of failing
    // here.
    TextureSection Section(const std::string& sectionName) const override
    {
        Vantor::Asset::XAsset* asset = loader_.Asset(2, sectionName);
        const auto* section = asset != nullptr ? static_cast<TextureSection*>(asset->Get("Section")) : nullptr;
        return section != nullptr ? *section : TextureSection();
    }
    TextureRecord* Texture(const std::string& textureName) const override
    {
        // An unknown texture name yields a null texture pointer.
        auto* image = static_cast<Vantor::Asset::XAssetImage*>(loader_.Asset(1, textureName));
        return image != nullptr ? image->texture : nullptr;
    }
    // The level draws through this renderer, so its output lands in the frame that is read back.
    XRenderer* Renderer() const override { return &real_; }

private:
    // Both members are references: the host is built in an inner block that ends before the
    // renderer shuts down and the loader is released.
    XAssetLoader& loader_;
    XRenderer& real_;
};

}  // namespace

TEST(ContentPictureTest, TheTitleLevelAndScreenPiecesShowTheHeroGrassFrameAndText)
{
    testsupport::WorkingFolder folder(TARNEL_BIN_DIR);
    // The level and the asset project are loaded from the program folder, which this enters.
    ASSERT_TRUE(folder.Entered());
    XAssetLoader& loader = XAssetLoader::Instance();
    // The loader is a shared instance, so anything an earlier test left in it is released first;
    // it is released again at the end.
    loader.ReleaseAll();
    ASSERT_TRUE(loader.LoadAssetProject(TARNEL_BIN_DIR "/Tarnel.assetproject"));
    Osk::Service::Environment& environment = Osk::Service::Environment::Instance();
    // Registered before Initialize, which is handed the environment, and removed only after
    // Shutdown.
    environment.SetService("AssetLoader", &loader);

    testsupport::MessageRecorder recorder;
    const HWND window = recorder.Create("Tarnel content", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, kWidth, kHeight);
    VexlorRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(kWidth, kHeight, 32, window, false, &environment));
    renderer.SetState(RenderStates::kVerticalSync, 0, 0);

    // The game's lights and material.
    Light light;
    light.type = Light::kDirectional;
    light.diffuse = 0xFFC0C0C0;
    light.ambient = 0xFF101010;
    light.direction = Vector3(0.75f, -0.75f, -2.0f);
    renderer.SetLight(0, light);
    renderer.SetState(25, 0, 0);
    // The second light points exactly opposite the first: a dim fill with a stronger ambient part.
    light.diffuse = 0xFF101010;
    light.ambient = 0xFF707070;
    light.direction = Vector3(-0.75f, 0.75f, 2.0f);
    renderer.SetLight(1, light);
    renderer.SetState(25, 0, 1);
    Material material;
    material.Clear();
    material.ambient = 0xFF404040;
    renderer.SetMaterial(material);
    renderer.SetState(16, 0xFF404040, 0);

    {
        AssetHost host(loader, renderer);
        Level level(host);
        level.Load("title");
        ASSERT_NE(level.player, nullptr);
        level.BuildMesh();
        const IntVector3 p = level.player->position;
        // Positions are in 32 units per cell, so the camera works in cells: a player at (320, 640,
        // 96) gives target (10, 17, 3) and eye (10, 24, 7).
        level.target = Vector3(p.x / 32.0f, p.y / 32.0f - 3.0f, p.z / 32.0f);
        level.eye = Vector3(level.target.x, level.target.y + 7.0f, level.target.z + 4.0f);
        auto section = [&](const char* name) { return host.Section(name); };

        ASSERT_TRUE(renderer.BeginFrame());
        renderer.StartDisplay(1, 1);
        level.Render(renderer);
        renderer.SetRenderMode(3);
        // A frame box of 8 x 3 tiles of 32 pixels, as the banners draw it.
        const char* const pieces[3][3] = {
            {"GUI.TL", "GUI.T", "GUI.TR"}, {"GUI.L", "GUI.M", "GUI.R"}, {"GUI.BL", "GUI.B", "GUI.BR"}};
        // The box spans 256 x 96 pixels from (272, 440). Corners are 32 x 32, the middle column
        // starts at x 304 and is 192 wide, the right column starts at x 496, and the middle row
        // starts at y 472 and is 32 high, with the bottom row at y 504. The two text lines fall
        // inside it.
        const int boxX = 272, boxY = 440, columns = 8, rows = 3;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const TextureSection piece = section(pieces[row][column]);
                const int x = column == 0 ? boxX : column == 1 ? boxX + 32 : boxX + 32 * columns - 32;
                const int y = row == 0 ? boxY : row == 1 ? boxY + 32 : boxY + 32 * rows - 32;
                const int w = column == 1 ? 32 * columns - 64 : 32;
                const int h = row == 1 ? 32 * rows - 64 : 32;
                renderer.RenderTextureSection(x, y, &piece, 0xFFFFFFFF, w, h, 0xFFFFFFFF, 0.0f);
            }
        }
        const TextureSection title = section("Title.1");
        renderer.RenderTextureSection(60, 47, &title, 0xFFFFFFFF, 410, 198, 0xFFFFFFFF, 0.0f);
        const TextureSection hero = section("Title.2");
        renderer.RenderTextureSection(470, 58, &hero, 0xFFFFFFFF, 266, 176, 0xFFFFFFFF, 0.0f);
        renderer.SetRenderMode(6);
        auto* font = static_cast<XFont*>(loader.Asset(5, "GUI")->Get("Font"));
        ASSERT_NE(font, nullptr);
        renderer.PrintText(font, 300, 462, "Play Game", 0xFFFFFFFF, 0.0f);
        renderer.PrintText(font, 300, 490, "Press Left Ctrl to jump", 0xFF808080, 0.0f);
        renderer.EndFrame();
    }
    // Rows of 4-byte BGRA pixels need no padding under an alignment of 4. On a little-endian
    // machine each uint32_t reads as 0xAARRGGBB. The read comes after EndFrame and before Present.
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    renderer.Present(nullptr, nullptr);
    renderer.Shutdown();
    environment.RemoveService("AssetLoader");
    loader.ReleaseAll();

    // The frame is read with row 0 at the bottom, so y counts from the top: y 0 reads row 599. The
    // mask drops alpha.
    auto pixel = [&](int x, int y) { return pixels[size_t(kHeight - 1 - y) * kWidth + x] & 0xFFFFFF; };
    testsupport::PngPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    // Each count looks at its own region: green over the whole picture, white between the title
    // art and the box (y 250 to 440), gold above y 250, and dark pixels inside the box around the
    // text.
    int green = 0, white = 0, gold = 0, frameDark = 0;
    for (int y = 0; y < kHeight; ++y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t c = pixel(x, y);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            row += char(r);
            row += char(g);
            row += char(b);
            green += g > r + 20 && g > b + 20 ? 1 : 0;
            white += r > 200 && g > 200 && b > 200 && y > 250 && y < 440 ? 1 : 0;
            gold += r > 200 && g > 130 && g < 210 && b < 90 && y < 250 ? 1 : 0;
            frameDark += x > 305 && x < 540 && y > 475 && y < 520 && r < 60 && g < 60 ? 1 : 0;
        }
        picture.rows.push_back(row);
    }
    // The PNG is written only when the variable is set; the checks below do not depend on it.
    if (const char* scratch = std::getenv("TARNEL_SCRATCH_DIR")) {
        std::ofstream(std::string(scratch) + "/content-picture.png", std::ios::binary)
            << testsupport::EncodePng(picture);
    }
    // A fifth of 800 x 600 is 96000 green pixels.
    EXPECT_GT(green, kWidth * kHeight / 5) << "the grass";
    EXPECT_GT(white, 150) << "the hero and the white text";
    EXPECT_GT(gold, 2000) << "the title lettering";
    EXPECT_GT(frameDark, 2000) << "the dark inside of the frame box";
}
