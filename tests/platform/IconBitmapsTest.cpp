/*
 * Checks monochrome bitmaps and the icons built from them, reading pixels back by blitting into a
 * 32-bit DIB section. CreateIconIndirect keeps its own copy of the mask. GetIconInfo hands out a
 * fresh bitmap that the caller deletes. A destroyed icon is refused afterwards, while the system
 * icon outlives DestroyIcon.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

// The pixel (x, 0) of a bitmap as 0x00RRGGBB, read through a 32-bit copy.
uint32_t PixelOf(HBITMAP bitmap, int x)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = 16;
    // A negative height makes a one-row top-down DIB, and the width of 16 matches every bitmap
    // passed in, so x must be 0 to 15.
    format.bmiHeader.biHeight = -1;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    // The previous selections are put back before the DCs are deleted, so the bitmap is released
    // and the caller can delete it.
    HGDIOBJ formerFrom = SelectObject(from, bitmap);
    HGDIOBJ formerTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, 16, 1, from, 0, 0, SRCCOPY);
    // Masking drops the top byte, so only RRGGBB is compared.
    const uint32_t pixel = static_cast<uint32_t*>(bits)[x] & 0xFFFFFF;
    SelectObject(from, formerFrom);
    SelectObject(to, formerTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(copy);
    return pixel;
}

TEST(IconBitmaps, MonochromeBitsAreBlackAndWhite)
{
    const BYTE row[2] = {0x81, 0x00};  // pixels 0 and 7 set
    // Bits are read from the most significant end: 0x81 sets pixels 0 and 7. Set bits come out
    // white and clear bits come out black.
    HBITMAP mono = CreateBitmap(16, 1, 1, 1, row);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(PixelOf(mono, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(mono, 1), 0u);
    EXPECT_EQ(PixelOf(mono, 7), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(mono, 8), 0u);
    DeleteObject(mono);
}

TEST(IconBitmaps, IconKeepsCopiesAndHandsOutNewOnes)
{
    const BYTE row[2] = {0xF0, 0x00};
    HBITMAP mask = CreateBitmap(16, 1, 1, 1, row);
    // Icon with x hotspot 8, a mask only and no colour bitmap; the mask row 0xF0 sets pixels 0 to
    // 3.
    ICONINFO info{TRUE, 8, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(DeleteObject(mask));  // the icon has its own copy

    ICONINFO read{};
    ASSERT_TRUE(GetIconInfo(icon, &read));
    EXPECT_TRUE(read.fIcon);
    EXPECT_EQ(read.xHotspot, 8u);
    EXPECT_EQ(read.hbmColor, nullptr);
    ASSERT_NE(read.hbmMask, nullptr);
    EXPECT_EQ(PixelOf(read.hbmMask, 3), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(read.hbmMask, 4), 0u);
    // The mask from GetIconInfo belongs to the caller and is deleted here.
    EXPECT_TRUE(DeleteObject(read.hbmMask));

    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &read));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(IconBitmaps, RefusedAndBitmaplessIcons)
{
    ICONINFO info{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    // The system icon has no bitmaps for GetIconInfo, and DestroyIcon reports success while the
    // icon stays loadable under the same handle.
    HICON system = LoadIconA(nullptr, IDI_APPLICATION);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(GetIconInfo(system, &info));
    EXPECT_TRUE(DestroyIcon(system));
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), system);  // still there
}

}  // namespace
