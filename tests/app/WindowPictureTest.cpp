/*
 * Checks what the window actually shows when no renderer draws into it: the splash and the console
 * drawn with GDI. SaveShot writes the shown picture to a PNG file for a person to look at.
 * WhitePixels counts pure white pixels in a rectangle, while adding every pixel that is neither
 * white nor black to a running count the caller holds. The tests check that white appears only in
 * the bands where text belongs.
 */
#include "../platform/ShownPixel.h"
#include "AppTestSupport.h"
#include "PngFixture.h"

#include <cstdlib>
#include <fstream>

namespace {

using testsupport::ShownPixel;

// The window's picture as a PNG file in the scratch folder, to look at.
void SaveShot(HWND window, const std::string& name)
{
    // TARNEL_SCRATCH_DIR names the folder; without it the file goes to /tmp.
    const char* const scratch = std::getenv("TARNEL_SCRATCH_DIR");
    const std::string path = std::string(scratch != nullptr ? scratch : "/tmp") + "/" + name;
    // The surface gives only the picture's size; each pixel is read through ShownPixel.
    SDL_Surface* const surface = SDL_GetWindowSurface(win32layer::SdlWindowOf(window));
    ASSERT_NE(surface, nullptr) << "cannot read the picture for " << path;
    testsupport::PngPicture picture;
    picture.width = static_cast<uint32_t>(surface->w);
    picture.height = static_cast<uint32_t>(surface->h);
    for (int y = 0; y < surface->h; ++y) {
        std::string row;
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t pixel = ShownPixel(window, x, y);
            // Bytes are taken from bits 16, 8 and 0 of the shown pixel, in that order, making one
            // 3-byte triple per pixel.
            row.push_back(static_cast<char>(pixel >> 16));
            row.push_back(static_cast<char>(pixel >> 8));
            row.push_back(static_cast<char>(pixel));
        }
        picture.rows.push_back(row);
    }
    std::ofstream file(path, std::ios::binary);
    file << testsupport::EncodePng(picture);
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

// White pixels inside the rectangle; every other pixel of it must be black.
int WhitePixels(HWND window, int left, int top, int right, int bottom, int* others)
{
    // right and bottom are exclusive; others must point to a counter that is only ever increased,
    // so one counter collects the stray pixels of several calls.
    int white = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t pixel = ShownPixel(window, x, y);
            if (pixel == 0xFFFFFF) {
                ++white;
            } else if (pixel != 0) {
                ++*others;
            }
        }
    }
    return white;
}

class WindowPictureTest : public AppTest {};

TEST_F(WindowPictureTest, TheSplashShowsLoadingCentredOnBlack)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, 320, 200, "Tarnel", 0, 0, 0));
    app.ShowSplash();
    HWND const window = app.WindowHandle();
    SaveShot(window, "splash.png");
    int others = 0;
    // The band from y 90 to 110 across the middle holds the text; the bands above and below must
    // hold none.
    EXPECT_GT(WhitePixels(window, 110, 90, 210, 110, &others), 20) << "the text in the middle";
    EXPECT_EQ(WhitePixels(window, 0, 0, 320, 80, &others), 0);
    EXPECT_EQ(WhitePixels(window, 0, 120, 320, 200, &others), 0);
    // 0 means no pixel in any checked band was a shade between black and white.
    EXPECT_EQ(others, 0);
}

TEST_F(WindowPictureTest, PaintWithoutRendererOrConsoleIsBlack)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    app.ShowSplash();
    // Repaints the whole window over the splash; with no renderer or console the paint leaves it
    // all black.
    InvalidateRect(app.WindowHandle(), nullptr, FALSE);
    SendMessageA(app.WindowHandle(), WM_PAINT, 0, 0);
    int others = 0;
    EXPECT_EQ(WhitePixels(app.WindowHandle(), 0, 0, 320, 200, &others), 0);
    EXPECT_EQ(others, 0);
}

TEST_F(WindowPictureTest, TheConsoleWithoutARendererIsDrawnWithGDI)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 640, 480, "Tarnel", 0, 0, 0));
    // Starts from an empty console, so only the two lines printed here are shown.
    app.lines_.clear();
    // A 5000 character line printed through %s; it must fill the line above the newest one across
    // the width.
    app.Print("%s", std::string(5000, 'W').c_str());
    app.Print("hello");
    // Opens the console, then types the input line one character at a time.
    SendMessageA(app.WindowHandle(), WM_KEYDOWN, VK_F11, 0);
    for (const char c : std::string("FX.Volume=40")) {
        SendMessageA(app.WindowHandle(), WM_CHAR, static_cast<WPARAM>(c), 0);
    }
    SendMessageA(app.WindowHandle(), WM_PAINT, 0, 0);
    HWND const window = app.WindowHandle();
    SaveShot(window, "console-gdi.png");
    int others = 0;
    // The newest line 30 above the bottom, the one before it 14 higher, the
    // input line at 465; nothing above them.
    EXPECT_GT(WhitePixels(window, 0, 450, 200, 464, &others), 10);
    EXPECT_GT(WhitePixels(window, 0, 436, 640, 450, &others), 100);
    EXPECT_GT(WhitePixels(window, 0, 465, 200, 479, &others), 10);
    EXPECT_EQ(WhitePixels(window, 0, 0, 640, 430, &others), 0);
    EXPECT_EQ(others, 0);
}

}  // namespace
