/*
 * Checks how icons set with WM_SETICON appear on the SDL window behind a visible top-level window,
 * read back through win32layer::ShownWindowIcon as a size and ARGB pixels. Colour icons keep their
 * unmasked pixels at full alpha and turn masked ones to 0. Monochrome icons come out black, white
 * or transparent. A hidden window shows its icon once it is shown.
 */
#include "DibFixture.h"
#include "MessageRecorder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::MessageRecorder;

// The size and row-major ARGB pixels read back for a window.
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

bool ShownIcon(HWND window, Shown* shown)
{
    return win32layer::ShownWindowIcon(window, &shown->width, &shown->height, &shown->argb);
}

// An 8 x 2 colour icon: the top row red, green, blue, white ...; the mask
// makes the second pixel of each row and the whole of the right half
// transparent.
HICON MakeColourIcon()
{
    uint32_t* bits = nullptr;
    // The 8 x 2 DIB is filled row by row from the table, 8 pixels to a row.
    HBITMAP color = testsupport::MakeDib32(8, 2, &bits);
    const uint32_t pixels[16] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456, 0, 0, 0,
                                 0x000000, 0x808080, 0x010203, 0xABCDEF, 0,        0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        bits[i] = pixels[i];
    }
    const BYTE maskRows[4] = {0x4F, 0x00, 0x4F, 0x00};  // rows are WORD-aligned
    HBITMAP mask = CreateBitmap(8, 2, 1, 1, maskRows);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // The bitmaps are deleted once the icon exists, and the tests below still use the icon after
    // they are gone.
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

class WindowIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("Icons", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_NE(win32layer::SdlWindowOf(window_), nullptr);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
};

TEST_F(WindowIcons, IconFromBitmapsBecomesTheWindowsIcon)
{
    HICON icon = MakeColourIcon();
    ASSERT_NE(icon, nullptr);
    // Both sizes show the same icon. After the small one is set, WM_GETICON for ICON_BIG still
    // gives this icon.
    for (WPARAM which : {WPARAM(ICON_BIG), WPARAM(ICON_SMALL)}) {
        SendMessageA(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        Shown shown;
        ASSERT_TRUE(ShownIcon(window_, &shown));
        EXPECT_EQ(shown.width, 8);
        EXPECT_EQ(shown.height, 2);
        // Unmasked pixels gain alpha 0xFF, so 0xFF0000 becomes 0xFFFF0000, and masked ones become
        // 0; black stays distinct from transparent as 0xFF000000.
        const std::vector<uint32_t> expected = {0xFFFF0000, 0, 0xFF0000FF, 0xFFFFFFFF, 0, 0, 0, 0,
                                                0xFF000000, 0, 0xFF010203, 0xFFABCDEF, 0, 0, 0, 0};
        EXPECT_EQ(shown.argb, expected);
    }
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_BIG, 0)), icon);
    DestroyIcon(icon);
}

TEST_F(WindowIcons, MonochromeIconIsBlackAndWhite)
{
    // AND rows above XOR rows: clear/clear black, clear/set white, set/clear
    // transparent, set/set (inverting) black.
    const BYTE rows[8] = {0x30, 0x00, 0x30, 0x00, 0x50, 0x00, 0x50, 0x00};
    // The 8 x 4 mask holds both halves, so the icon is 8 x 2, as asserted below.
    HBITMAP mask = CreateBitmap(8, 4, 1, 1, rows);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Shown shown;
    ASSERT_TRUE(ShownIcon(window_, &shown));
    ASSERT_EQ(shown.width, 8);
    ASSERT_EQ(shown.height, 2);
    EXPECT_EQ(shown.argb[0], 0xFF000000u);
    EXPECT_EQ(shown.argb[1], 0xFFFFFFFFu);
    EXPECT_EQ(shown.argb[2], 0u);
    EXPECT_EQ(shown.argb[3], 0xFF000000u);
    EXPECT_EQ(shown.argb[8 + 1], 0xFFFFFFFFu);
    DestroyIcon(icon);
}

TEST_F(WindowIcons, HiddenWindowShowsItsIconWhenShown)
{
    const HWND hidden = recorder_.Create("Hidden", WS_OVERLAPPEDWINDOW);
    HICON icon = MakeColourIcon();
    SendMessageA(hidden, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Shown shown;
    // While the window is hidden no icon is shown; showing it brings up the icon set earlier.
    EXPECT_FALSE(ShownIcon(hidden, &shown));
    ShowWindow(hidden, SW_SHOW);
    ASSERT_TRUE(ShownIcon(hidden, &shown));
    EXPECT_EQ(shown.argb[0], 0xFFFF0000u);

    // An icon that is gone, or no icon, leaves the shown one.
    DestroyIcon(icon);
    SendMessageA(hidden, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hidden, WM_SETICON, ICON_BIG, 0);
    ASSERT_TRUE(ShownIcon(hidden, &shown));
    EXPECT_EQ(shown.argb[0], 0xFFFF0000u);
    DestroyWindow(hidden);
    // Once the window is destroyed, nothing is shown.
    EXPECT_FALSE(ShownIcon(hidden, &shown));
}

}  // namespace
