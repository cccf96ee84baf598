/*
 * Tests the DirectDraw layer: display modes at the desktop's size, a flipping primary with one
 * back buffer, locking, flipping into the window, 8-bit palettes and the fixed frame clock of
 * scripted runs. The fixture reads the desktop size, makes a small visible popup and creates a
 * DirectDraw object. MakeFlippingPrimary sets exclusive full-screen, then the mode, then the
 * surfaces, in that order, since each step fails without the one before it. TearDown expects
 * Release to reach zero, so the surfaces and palettes that tests do not release end with the
 * DirectDraw object. ShownPixel reads what the window shows as 0xRRGGBB.
 */
#include "EnvironmentVariable.h"
#include "MessageRecorder.h"
#include "ShownPixel.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

namespace {

using testsupport::MessageRecorder;
using testsupport::ShownPixel;

// Zeroes the struct and sets dwSize, which the layer checks, as the 108-byte cases below show.
DDSURFACEDESC Description()
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    return desc;
}

class DirectDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The desktop's current mode gives the only size SetDisplayMode accepts.
        DEVMODEA desktop{};
        desktop.dmSize = sizeof desktop;
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop));
        width_ = desktop.dmPelsWidth;
        height_ = desktop.dmPelsHeight;
        window_ = recorder_.Create("Exclusive", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 64, 48);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw_, nullptr), DD_OK);
    }

    void TearDown() override
    {
        if (directDraw_ != nullptr) {
            // Release must bring the count to zero, which also ends any surfaces and palettes
            // still held.
            EXPECT_EQ(directDraw_->Release(), 0u);
        }
    }

    // Exclusive mode at the display's size, and the primary with its back buffer.
    void MakeFlippingPrimary(DWORD bits)
    {
        ASSERT_EQ(directDraw_->SetCooperativeLevel(window_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(directDraw_->SetDisplayMode(width_, height_, bits), DD_OK);
        DDSURFACEDESC desc = Description();
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
        ASSERT_EQ(directDraw_->CreateSurface(&desc, &primary_, nullptr), DD_OK);
        // The back buffer is the primary's attached DDSCAPS_BACKBUFFER surface.
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        ASSERT_EQ(primary_->GetAttachedSurface(&caps, &backBuffer_), DD_OK);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    DWORD width_ = 0;
    DWORD height_ = 0;
    IDirectDraw* directDraw_ = nullptr;
    IDirectDrawSurface* primary_ = nullptr;
    IDirectDrawSurface* backBuffer_ = nullptr;
};

TEST_F(DirectDraw, ModesOfTheDisplaysSizeAtEveryDepth)
{
    // Changing mode needs the exclusive level first, and that level needs both DDSCL_EXCLUSIVE and
    // DDSCL_FULLSCREEN and a window.
    EXPECT_EQ(directDraw_->SetDisplayMode(width_, height_, 16), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(directDraw_->SetCooperativeLevel(window_, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(directDraw_->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
    ASSERT_EQ(directDraw_->SetCooperativeLevel(window_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);

    struct Case {
        DWORD bits;
        DWORD bitCount;
        DWORD greenMask;
    };
    // 15 bits are stored in 16 with a 5-5-5 green mask, 16 bits use 5-6-5, 24 and 32 bits use one
    // byte per channel, and 8 bits are palette indices with no green mask.
    for (const Case& c :
         {Case{8, 8, 0}, Case{15, 16, 0x3E0}, Case{16, 16, 0x7E0}, Case{24, 24, 0xFF00}, Case{32, 32, 0xFF00}}) {
        ASSERT_EQ(directDraw_->SetDisplayMode(width_, height_, c.bits), DD_OK) << c.bits;
        DDSURFACEDESC mode = Description();
        ASSERT_EQ(directDraw_->GetDisplayMode(&mode), DD_OK);
        EXPECT_EQ(mode.dwWidth, width_);
        EXPECT_EQ(mode.dwHeight, height_);
        EXPECT_EQ(mode.ddpfPixelFormat.dwRGBBitCount, c.bitCount);
        EXPECT_EQ(mode.ddpfPixelFormat.dwGBitMask, c.greenMask);
        EXPECT_NE(mode.ddpfPixelFormat.dwFlags & DDPF_RGB, 0u);
    }
    // Only the display's own size is offered, at the depths above; 12 bits, or a width one larger,
    // fails with DDERR_INVALIDMODE.
    EXPECT_EQ(directDraw_->SetDisplayMode(width_, height_, 12), DDERR_INVALIDMODE);
    EXPECT_EQ(directDraw_->SetDisplayMode(width_ + 1, height_, 32), DDERR_INVALIDMODE);

    DDSURFACEDESC wrongSize{};
    wrongSize.dwSize = 108;
    EXPECT_EQ(directDraw_->GetDisplayMode(&wrongSize), DDERR_INVALIDPARAMS);
    DDCAPS caps{};
    caps.dwSize = sizeof caps;
    EXPECT_EQ(sizeof caps, 316u);
    EXPECT_EQ(directDraw_->GetCaps(&caps, nullptr), DD_OK);
    EXPECT_NE(caps.dwPalCaps & DDPCAPS_8BIT, 0u);

    // Restoring returns to the desktop mode, read here as 32 bits.
    EXPECT_EQ(directDraw_->RestoreDisplayMode(), DD_OK);
    DDSURFACEDESC desktop = Description();
    directDraw_->GetDisplayMode(&desktop);
    EXPECT_EQ(desktop.ddpfPixelFormat.dwRGBBitCount, 32u);
}

TEST_F(DirectDraw, PrimaryWithOneBackBuffer)
{
    DDSURFACEDESC desc = Description();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    IDirectDrawSurface* surface = nullptr;
    // Without a cooperative level there is no primary. After MakeFlippingPrimary, a second primary
    // is refused, and an offscreen surface with a back buffer count is refused for its caps.
    EXPECT_EQ(directDraw_->CreateSurface(&desc, &surface, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    MakeFlippingPrimary(16);
    EXPECT_EQ(directDraw_->CreateSurface(&desc, &surface, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    EXPECT_EQ(directDraw_->CreateSurface(&desc, &surface, nullptr), DDERR_INVALIDCAPS);

    DDSCAPS frontCaps{DDSCAPS_FRONTBUFFER};
    // The back buffer has no front buffer attached to it.
    EXPECT_EQ(backBuffer_->GetAttachedSurface(&frontCaps, &surface), DDERR_NOTFOUND);

    // The lock hands out the rectangle's first pixel in the mode's layout.
    RECT rect{2, 1, 10, 5};
    DDSURFACEDESC locked = Description();
    // Locking the whole surface reports the mode's layout. In 16 bits a row is width*2 bytes
    // rounded up to a multiple of 4, so a width of 1025 gives 2052.
    ASSERT_EQ(backBuffer_->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(locked.dwWidth, width_);
    EXPECT_EQ(locked.lPitch, LONG((width_ * 2 + 3) / 4 * 4));
    EXPECT_EQ(locked.ddpfPixelFormat.dwGBitMask, 0x7E0u);
    auto* whole = static_cast<BYTE*>(locked.lpSurface);
    DDSURFACEDESC again = Description();
    // A locked surface can't be locked again or flipped until Unlock, and a second Unlock fails.
    EXPECT_EQ(backBuffer_->Lock(nullptr, &again, 0, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(primary_->Flip(nullptr, 0), DDERR_SURFACEBUSY);
    EXPECT_EQ(backBuffer_->Unlock(nullptr), DD_OK);
    EXPECT_EQ(backBuffer_->Unlock(nullptr), DDERR_NOTLOCKED);
    ASSERT_EQ(backBuffer_->Lock(&rect, &locked, 0, nullptr), DD_OK);
    // rect starts at x 2, y 1, so the pointer is one pitch plus two 2-byte pixels past the
    // whole-surface pointer.
    EXPECT_EQ(static_cast<BYTE*>(locked.lpSurface), whole + locked.lPitch + 2 * 2);
    backBuffer_->Unlock(nullptr);

    for (const RECT& bad :
         {RECT{0, 0, 0, 5}, RECT{-1, 0, 4, 4}, RECT{0, 0, LONG(width_) + 1, 4}, RECT{0, 0, 4, LONG(height_) + 1}}) {
        EXPECT_EQ(backBuffer_->Lock(const_cast<RECT*>(&bad), &locked, 0, nullptr), DDERR_INVALIDRECT);
    }
    DDSURFACEDESC wrongSize{};
    wrongSize.dwSize = 108;
    EXPECT_EQ(backBuffer_->Lock(nullptr, &wrongSize, 0, nullptr), DDERR_INVALIDPARAMS);
    // The 16-bit primary takes no palette.
    EXPECT_EQ(primary_->SetPalette(nullptr), DDERR_UNSUPPORTED);
}

TEST_F(DirectDraw, FlipShowsTheBackBufferInTheWindow)
{
    MakeFlippingPrimary(16);
    DDSURFACEDESC locked = Description();
    ASSERT_EQ(backBuffer_->Lock(nullptr, &locked, 0, nullptr), DD_OK);
    // Row 3, pixel 5. The two bytes are little-endian, so the pixel reads 0xF800 with all five red
    // bits set.
    auto* row = static_cast<BYTE*>(locked.lpSurface) + locked.lPitch * 3;
    row[2 * 5] = 0x00;  // pure red in 5-6-5
    row[2 * 5 + 1] = 0xF8;
    backBuffer_->Unlock(nullptr);
    ASSERT_EQ(primary_->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(ShownPixel(window_, 5, 3), 0xFF0000u);
    // The untouched pixel next to it shows black.
    EXPECT_EQ(ShownPixel(window_, 4, 3), 0x000000u);

    // The old front is the new back buffer.
    ASSERT_EQ(backBuffer_->Lock(nullptr, &locked, 0, nullptr), DD_OK);
    row = static_cast<BYTE*>(locked.lpSurface) + locked.lPitch * 3;
    // The new back buffer was never written, so its byte at the same place is still zero.
    EXPECT_EQ(row[2 * 5 + 1], 0x00);
    backBuffer_->Unlock(nullptr);
    // Only the primary flips; the back buffer refuses.
    EXPECT_EQ(backBuffer_->Flip(nullptr, 0), DDERR_INVALIDOBJECT);
}

// A scripted run counts the primary's flips as drawn frames.
TEST_F(DirectDraw, EachFlipIsADrawnFrameOfTheFixedFrameClock)
{
    MakeFlippingPrimary(32);
    {
        // With a 16 ms fixed frame, and scripted input restarted to take it up, two flips advance
        // timeGetTime by exactly 2 x 16 = 32.
        testsupport::EnvironmentVariable step("TARNEL_FIXED_FRAME_MS", "16");
        win32layer::RestartScriptedInput();
        const DWORD start = timeGetTime();
        ASSERT_EQ(primary_->Flip(nullptr, 0), DD_OK);
        ASSERT_EQ(primary_->Flip(nullptr, 0), DD_OK);
        EXPECT_EQ(timeGetTime() - start, 32u);
    }
    // Restarted again after the variable's scope has closed, so scripted input starts over outside
    // it.
    win32layer::RestartScriptedInput();
}

TEST_F(DirectDraw, EightBitSurfacesShowThroughTheirPalette)
{
    MakeFlippingPrimary(8);
    PALETTEENTRY entries[256] = {};
    entries[7] = PALETTEENTRY{10, 20, 30, 0};
    IDirectDrawPalette* palette = nullptr;
    // Only 8-bit palettes are made; DDPCAPS_4BIT is refused.
    EXPECT_EQ(directDraw_->CreatePalette(DDPCAPS_4BIT, entries, &palette, nullptr), DDERR_UNSUPPORTED);
    ASSERT_EQ(directDraw_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr), DD_OK);
    ASSERT_EQ(primary_->SetPalette(palette), DD_OK);

    DDSURFACEDESC locked = Description();
    ASSERT_EQ(backBuffer_->Lock(nullptr, &locked, 0, nullptr), DD_OK);
    EXPECT_NE(locked.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8, 0u);
    static_cast<BYTE*>(locked.lpSurface)[1] = 7;
    static_cast<BYTE*>(locked.lpSurface)[2] = 8;
    backBuffer_->Unlock(nullptr);

    const PALETTEENTRY changed{200, 100, 50, 0};
    // Entry 8 becomes 200,100,50. A set of 7 entries starting at 250 would run past 256, so it is
    // refused.
    ASSERT_EQ(palette->SetEntries(0, 8, 1, &changed), DD_OK);
    EXPECT_EQ(palette->SetEntries(0, 250, 7, entries), DDERR_INVALIDPARAMS);
    PALETTEENTRY read[2] = {};
    // Reading 2 entries from 7 gets the untouched entry 7 (blue 30) and the changed entry 8 (red
    // 200). A start of 256 is past the end.
    ASSERT_EQ(palette->GetEntries(0, 7, 2, read), DD_OK);
    EXPECT_EQ(read[0].peBlue, 30);
    EXPECT_EQ(read[1].peRed, 200);
    EXPECT_EQ(palette->GetEntries(0, 256, 1, read), DDERR_INVALIDPARAMS);

    ASSERT_EQ(primary_->Flip(nullptr, 0), DD_OK);
    // Pixel 1 holds index 7, shown as 0x0A141E from 10,20,30. Pixel 2 holds index 8, shown as
    // 0xC86432 from 200,100,50, so the flip uses the entries as they stand after SetEntries.
    EXPECT_EQ(ShownPixel(window_, 1, 0), 0x0A141Eu);
    EXPECT_EQ(ShownPixel(window_, 2, 0), 0xC86432u);
    // The palette is held by the primary too; both end with the DirectDraw object.
    EXPECT_EQ(palette->Release(), 1u);
}

TEST_F(DirectDraw, ReleasedSurfacesMakeRoomForANewPrimary)
{
    MakeFlippingPrimary(32);
    // Both surfaces reach zero, freeing the primary so that a second MakeFlippingPrimary succeeds.
    EXPECT_EQ(backBuffer_->Release(), 0u);
    EXPECT_EQ(primary_->Release(), 0u);
    MakeFlippingPrimary(32);

    IDirectDraw* none = nullptr;
    GUID driver{};
    // Only the default driver is made: a driver GUID is refused and the output stays null.
    EXPECT_EQ(DirectDrawCreate(&driver, &none, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
