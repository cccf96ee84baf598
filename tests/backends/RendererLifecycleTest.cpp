/*
 * Covers the renderer's life outside a single frame. Tests switch between full screen and a
 * window, follow a resized window, and load the renderer from its library and call it before and
 * after Initialize. They also create and release the asset loader's images, sections, fonts and
 * meshes, and count presents on the fixed frame clock. The asset test shares the loader and
 * environment singletons, so it empties the loader first and removes its service and assets at the
 * end.
 */
#include "EnvironmentVariable.h"
#include "RendererFixture.h"

#include "TempFolder.h"

#include "framework/assets/XAssetImage.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/render/XFont.h"

#include "Common/Grafik/formats/FormatTGA.h"
#include "Common/Grafik/math/BoundingBox.h"
#include "Common/services/Environment.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <SDL.h>

#include <string>

namespace {

using ModeTest = RendererFixture;

// An object another renderer left in the loader: touching it fails the test.
class ForeignAsset : public Vantor::Asset::XAsset {
public:
    // Placed in loader slots the renderer must leave alone; any Reset or Get on it records a test
    // failure.
    bool Reset() override
    {
        ADD_FAILURE() << "a foreign asset object was reset";
        return false;
    }
    void* Get(const std::string&) override
    {
        ADD_FAILURE() << "a foreign asset object was read";
        return nullptr;
    }
};

}  // namespace

TEST_F(ModeTest, FullScreenAndBackToAWindow)
{
    DisplayMode mode;
    mode.Set(kWidth, kHeight, X8R8G8B8, true);
    ASSERT_TRUE(renderer_.SetMode(mode));
    EXPECT_TRUE(renderer_.IsFullscreen());
    SDL_Window* window = win32layer::SdlWindowOf(window_);
    // Full screen shows on the underlying SDL window as its desktop full-screen flag.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    mode.Set(kWidth, kHeight, R5G6B5, false);
    ASSERT_TRUE(renderer_.SetMode(mode));
    EXPECT_FALSE(renderer_.IsFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(renderer_.Depth(), uint32_t(R5G6B5));
    EXPECT_EQ(renderer_.Width(), kWidth);
    // A frame after both mode changes must still draw.
    Frame([&] { renderer_.RenderBox(0, 0, 2, 2, 0xFFFFFFFF, 0, 0, 0, 0.0f); });
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFu);
}

TEST_F(ModeTest, ResizeTakesTheWindowsNewSize)
{
    SetWindowPos(window_, nullptr, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER);
    // The window is resized behind the renderer's back. Resize must pick up 80 by 50 and widen the
    // viewport, which is checked by lighting the last pixel, (79, 49).
    renderer_.Resize();
    EXPECT_EQ(renderer_.Width(), 80);
    EXPECT_EQ(renderer_.Height(), 50);
    Viewport viewport;
    renderer_.GetViewport(viewport);
    EXPECT_EQ(viewport.width, 80);
    EXPECT_EQ(viewport.height, 50);
    Frame([&] { renderer_.RenderBox(79, 49, 1, 1, 0xFFFFFFFF, 0, 0, 0, 0.0f); });
    EXPECT_EQ(Pixel(79, 49), 0xFFFFFFu);
}

TEST(RendererLibrary, LoadsThroughGetInterfaceAndIsHarmlessBeforeInitialize)
{
    // The library folder is set only around this load and cleared right after it.
    win32layer::SetLibraryFolder(TARNEL_BIN_DIR);
    HMODULE library = LoadLibraryA("Vexlor.dll");
    win32layer::SetLibraryFolder("");
    ASSERT_NE(library, nullptr);
    auto getInterface =
        reinterpret_cast<XRenderer* (*)()>(reinterpret_cast<void*>(GetProcAddress(library, "GetInterface")));
    ASSERT_NE(getInterface, nullptr);
    XRenderer* renderer = getInterface();
    ASSERT_NE(renderer, nullptr);
    // Before Initialize, every query reports nothing, and each drawing call below must simply
    // return.
    EXPECT_EQ(renderer->Width(), 0);
    EXPECT_EQ(renderer->Height(), 0);
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_FALSE(renderer->BeginFrame());
    EXPECT_EQ(renderer->CreateTexture(4, 4, X8R8G8B8, 0, 0), nullptr);
    EXPECT_EQ(renderer->DefaultFont(), nullptr);
    DisplayMode mode;
    mode.Set(64, 64, X8R8G8B8, true);
    EXPECT_FALSE(renderer->SetMode(mode));
    renderer->RenderBox(0, 0, 4, 4, 0xFFFFFFFF, 0, 0, 0, 0.0f);
    renderer->PrintText(nullptr, 0, 0, "x", 0xFFFFFFFF, 0.0f);
    renderer->SaveScreenshot("never.tga");
    renderer->EndFrame();
    renderer->Present(nullptr, nullptr);
    renderer->Shutdown();

    testsupport::MessageRecorder recorder;
    const HWND window = recorder.Create("Vexlor library", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 32, 32);
    // A requested depth of 16 is reported as R5G6B5.
    ASSERT_TRUE(renderer->Initialize(32, 32, 16, window, false, nullptr));
    EXPECT_EQ(renderer->Width(), 32);
    EXPECT_EQ(renderer->Depth(), uint32_t(R5G6B5));
    renderer->Shutdown();
    // After Shutdown the object reports as it did before Initialize.
    EXPECT_EQ(renderer->Width(), 0);
    EXPECT_FALSE(renderer->BeginFrame());
    renderer->Release();
    EXPECT_TRUE(FreeLibrary(library));
}

TEST(RendererAssetsTest, ImagesSectionsAndFontsAreSetInAndTakenOutAgain)
{
    testsupport::TempFolder folder;
    Osk::Graphic::ImageData picture;
    ASSERT_TRUE(picture.CreateData(8, 4, R8G8B8));
    ASSERT_TRUE(CFormatTGA().Save(folder.WindowsPath("tiles.tga").c_str(), &picture, nullptr));
    const std::string project =
        "<AssetProject>"
        "<AssetGroup Type=\"Image\"><Image Name=\"Tiles.1\" File=\"" +
        folder.WindowsPath("tiles.tga") +
        "\"/><Image Name=\"Missing\" File=\"none.png\"/></AssetGroup>"
        "<AssetGroup Type=\"ImageSection\">"
        "<ImageSection Name=\"A\" Image=\"Tiles.1\" X=\"2\" Y=\"1\" W=\"4\" H=\"2\" Flags=\"1\"/>"
        "<ImageSection Name=\"B\" Image=\"Tiles.1\"/></AssetGroup>"
        "<AssetGroup Type=\"Font\"><Font Name=\"GUI\" "
        "File=\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\" Size=\"20\"/></AssetGroup>"
        "<AssetGroup Type=\"Mesh\"><Mesh Name=\"Crate\" File=\"" +
        folder.WindowsPath("crate.obj") +
        "\"/></AssetGroup>"
        "</AssetProject>";
    Vantor::Asset::XAssetLoader& loader = Vantor::Asset::XAssetLoader::Instance();
    loader.ReleaseAll();
    ASSERT_TRUE(loader.LoadAssetProjectText(project.c_str(), project.size()));
    // The quad's one face becomes two, and its z runs from 0 to 3; both values are checked below.
    folder.WriteFile("crate.obj", "v 0 0 0\nv 2 0 0\nv 0 1 3\nv 2 1 3\nvt 0 0\nvt 1 1\nf 1/1 2/2 4/2 3/1\n");
    ForeignAsset foreign;
    // Slots (2, 1) and (7, 0) hold a foreign object before Initialize. The renderer must make its
    // own assets without touching it, so the crate is checked to be a different object.
    loader.SetAsset(2, 1, &foreign);
    loader.SetAsset(7, 0, &foreign);
    Osk::Service::Environment& environment = Osk::Service::Environment::Instance();
    environment.SetService("AssetLoader", &loader);

    testsupport::MessageRecorder recorder;
    const HWND window = recorder.Create("Vexlor assets", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 32, 32);
    VexlorRenderer renderer;
    // The environment carries the loader registered just above.
    ASSERT_TRUE(renderer.Initialize(32, 32, 32, window, false, &environment));

    auto* image = static_cast<Vantor::Asset::XAssetImage*>(loader.Asset(1, "Tiles.1"));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture->width, 8u);
    EXPECT_EQ(image->texture->height, 4u);
    EXPECT_EQ(static_cast<const char*>(image->Get("Texture")), folder.WindowsPath("tiles.tga"));
    auto* missing = static_cast<Vantor::Asset::XAssetImage*>(loader.Asset(1, "Missing"));
    ASSERT_NE(missing, nullptr);
    // An image whose file is missing still has an asset, but no texture.
    EXPECT_EQ(missing->texture, nullptr);

    auto* a = static_cast<TextureSection*>(loader.Asset(2, "A")->Get("Section"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->texture, image->texture);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->flags, 1);
    // Section A is x 2, width 4 of an 8-wide image, so u runs from 2 / 8 = 0.25 to 6 / 8 = 0.75.
    // Its y 1, height 2 of 4 gives v1 = 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(a->u0, 0.25f);
    EXPECT_FLOAT_EQ(a->u1, 0.75f);
    EXPECT_FLOAT_EQ(a->v1, 0.75f);
    auto* b = static_cast<TextureSection*>(loader.Asset(2, "B")->Get("Section"));
    // Without coordinates, section B covers the whole 8 by 4 image.
    EXPECT_EQ(b->width, 8);
    EXPECT_EQ(b->height, 4);

    auto* font = static_cast<XFont*>(loader.Asset(5, "GUI")->Get("Font"));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->TextHeight(nullptr), 20);
    Vantor::Asset::XAsset* crate = loader.Asset(7, "Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate, &foreign);
    EXPECT_EQ(static_cast<Mesh::IMesh*>(crate->Get("Mesh"))->FaceCount(), 2);
    EXPECT_NE(*static_cast<XRenderer::VertexBuffer*>(crate->Get("VertexBuffer")), 0);
    EXPECT_FLOAT_EQ(static_cast<BoundingBox*>(crate->Get("BoundingBox"))->SizeZ(), 3.0f);

    renderer.Shutdown();
    // Shutdown takes every asset it set in back out of the loader.
    EXPECT_EQ(loader.Asset(1, "Tiles.1"), nullptr);
    EXPECT_EQ(loader.Asset(2, "A"), nullptr);
    EXPECT_EQ(loader.Asset(5, "GUI"), nullptr);
    EXPECT_EQ(loader.Asset(7, "Crate"), nullptr);
    environment.RemoveService("AssetLoader");
    loader.ReleaseAll();
}

// A scripted run counts the renderer's presents as drawn frames.
TEST_F(ModeTest, EachPresentIsADrawnFrameOfTheFixedFrameClock)
{
    {
        // With a fixed 20 ms frame step, two presents must move the clock exactly 40 ms.
        testsupport::EnvironmentVariable step("TARNEL_FIXED_FRAME_MS", "20");
        win32layer::RestartScriptedInput();
        const DWORD start = timeGetTime();
        Frame([] {});
        Frame([] {});
        EXPECT_EQ(timeGetTime() - start, 40u);
    }
    // The scripted input is restarted again after the variable's scope has closed.
    win32layer::RestartScriptedInput();
}
