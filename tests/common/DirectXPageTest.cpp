/*
 * Tests DirectXPage, a drawing surface tied to a window. Create picks the size and colour depth.
 * GFXBegin and GFXEnd lock and unlock it for pixel access, and GFXUpdate flips it so the window
 * shows it. BeginAccess and EndAccess lock only when the caller holds no lock. Every page uses the
 * current desktop size, and the window's pixels are read back through DibTarget.
 */
#include "Common/Grafik/pages/DirectXPage.h"

#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/image/Palette.h"

#include "DibTarget.h"
#include "LogCapture.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

using Osk::Graphic::DirectXPage;
using testsupport::DibTarget;
using testsupport::MessageRecorder;

class DirectXPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page is created at the desktop's current size, a size the display is already
        // showing.
        DEVMODEA desktop{};
        desktop.dmSize = sizeof desktop;
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop));
        width_ = int32_t(desktop.dmPelsWidth);
        height_ = int32_t(desktop.dmPelsHeight);
        window_ = recorder_.Create("Full screen", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 64, 48);
        ASSERT_NE(window_, nullptr);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

TEST_F(DirectXPageTest, DepthsAndTheirTypes)
{
    struct Case {
        uint8_t requested;
        uint8_t depth;
        uint32_t type;
        int32_t bytesPerPixel;
    };
    // Each requested depth is kept as given, and the type value for each depth is pinned exactly;
    // the bytes per pixel set the smallest allowed line stride.
    const Case cases[] = {{8, 8, 0x80000000, 1},
                          {15, 15, 0xC0000000, 2},
                          {16, 16, 0xA0000000, 2},
                          {24, 24, 0x80000000, 3},
                          {32, 32, 0x80000000, 4}};
    for (const Case& c : cases) {
        DirectXPage page;
        ASSERT_TRUE(page.Create(window_, width_, height_, c.requested)) << int(c.requested);
        EXPECT_EQ(page.Depth(), c.depth);
        EXPECT_EQ(page.Type(), c.type);
        EXPECT_EQ(page.Width(), width_);
        // Data stays null until GFXBegin locks the surface.
        EXPECT_EQ(page.Data(), nullptr);  // only while locked
        ASSERT_TRUE(page.GFXBegin());
        EXPECT_NE(page.Data(), nullptr);
        // The stride may include padding, so it is only bounded from below, by width times bytes
        // per pixel.
        EXPECT_GE(page.LineOffset(), width_ * c.bytesPerPixel);
        // The last pixel lies inside the lock.
        page.PutPixel(width_ - 1, height_ - 1, 1, true);
        EXPECT_EQ(page.GetPixel(width_ - 1, height_ - 1), 1u);
        EXPECT_TRUE(page.GFXEnd());
        EXPECT_TRUE(page.GFXUpdate());
    }

    LogCapture log;
    DirectXPage page;
    // Depth 4 is refused, and the refusal is logged in German.
    EXPECT_FALSE(page.Create(window_, width_, height_, 4));
    EXPECT_TRUE(log.Contains("Fehler: DirectXPage.Create Unsupported Bit Depth."));
    // A size the display lacks fails and leaves the display as it was.
    EXPECT_FALSE(page.Create(window_, width_ + 1, height_, 32));
    // The full size still works afterwards, so the failed attempts left nothing behind.
    EXPECT_TRUE(page.Create(window_, width_, height_, 32));
}

TEST_F(DirectXPageTest, AccessLeavesACallersLockInPlace)
{
    DirectXPage page;
    ASSERT_TRUE(page.Create(window_, width_, height_, 16));
    ASSERT_TRUE(page.GFXBegin());
    page.BeginAccess();
    page.EndAccess();
    // Access inside a caller's lock neither takes a second lock nor releases the caller's one.
    EXPECT_TRUE(page.IsLocked());
    page.GFXEnd();
    page.BeginAccess();
    // With no lock held, BeginAccess locks and EndAccess unlocks.
    EXPECT_TRUE(page.IsLocked());
    page.EndAccess();
    EXPECT_FALSE(page.IsLocked());
}

TEST_F(DirectXPageTest, ImagesLockThePageAndShowAfterTheFlip)
{
    DirectXPage page;
    ASSERT_TRUE(page.Create(window_, width_, height_, 16));
    Image red(2, 1, 16, 0, 0);
    red.SetPixel(0, 0, 0xF800);
    red.SetPixel(1, 0, 0xF800);
    // PutImage locks and unlocks the page itself; the image covers x 3 and 4 of row 2.
    EXPECT_EQ(red.PutImage(&page, 3, 2, 0, nullptr), 1);
    EXPECT_FALSE(page.IsLocked());
    ASSERT_TRUE(page.GFXUpdate());
    // After the flip, x 4 shows the image's second pixel, while x 5, just past the image, stays
    // black.
    EXPECT_EQ(DibTarget::WindowPixel(window_, 4, 2), 0xFF0000u);
    EXPECT_EQ(DibTarget::WindowPixel(window_, 5, 2), 0u);

    // Reading back locks the page too: the back buffer is now the old front.
    Image back(2, 1, 16, 0, 0);
    back.SetPixel(0, 0, 0x1234);
    EXPECT_EQ(back.GetImage(&page, 3, 2), 1);
    // After the flip, the back buffer holds the old front, which was never drawn on, so the read
    // sets the image's pixel to 0.
    EXPECT_EQ(back.GetPixel(0, 0), 0u);
    EXPECT_FALSE(page.IsLocked());
}

TEST_F(DirectXPageTest, EightBitPagesShowTheirPaletteAfterTheNextUpdate)
{
    DirectXPage page;
    ASSERT_TRUE(page.Create(window_, width_, height_, 8));
    Palette palette(256);
    page.GetPalette(palette);
    // In the default palette, entry 200 has red and blue at 200 and green at 0.
    EXPECT_EQ(palette.Red(200), 200);
    EXPECT_EQ(palette.Green(200), 0);
    EXPECT_EQ(palette.Blue(200), 200);

    ASSERT_TRUE(page.GFXBegin());
    page.PutPixel(0, 0, 5, true);
    page.PutPixel(1, 0, 200, true);
    page.GFXEnd();
    palette.SetColor(5, 1, 2, 3);
    // The palette is set after drawing, and the changed entry 5 shows only once GFXUpdate runs.
    page.SetPalette(palette);
    ASSERT_TRUE(page.GFXUpdate());
    EXPECT_EQ(DibTarget::WindowPixel(window_, 0, 0), 0x010203u);
    EXPECT_EQ(DibTarget::WindowPixel(window_, 1, 0), 0xC800C8u);
}

TEST_F(DirectXPageTest, OtherPagesDoNotEndTheSharedDirectDraw)
{
    DirectXPage page;
    ASSERT_TRUE(page.Create(window_, width_, height_, 32));
    {
        DirectXPage other;
        EXPECT_FALSE(other.Create(window_, width_, height_, 32));  // one primary at a time
    }
    ASSERT_TRUE(page.GFXBegin());
    page.PutPixel(2, 2, 0xABCDEF, true);
    page.GFXEnd();
    ASSERT_TRUE(page.GFXUpdate());
    // The failed second page, now destroyed, left the first page's drawing working.
    EXPECT_EQ(DibTarget::WindowPixel(window_, 2, 2), 0xABCDEFu);

    // Once released, the display is free for the next page.
    page.Release();
    DirectXPage next;
    // After Release, the next page can take the display.
    EXPECT_TRUE(next.Create(window_, width_, height_, 32));
}

}  // namespace
