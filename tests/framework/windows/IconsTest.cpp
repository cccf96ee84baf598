/*
 * Tests icon helpers that build a masked icon from a bitmap and a key colour, and derive a grey
 * copy from an icon. Pictures go in as 32-bit top-down DIB sections. The icon's mask and colour
 * bitmaps, taken through GetIconInfo, are read back by blitting them into a fresh 32-bit DIB
 * section, so any depth compares as 0x00RRGGBB. Each test deletes the bitmap copies GetIconInfo
 * returns, and the icons it made.
 */
#include "framework/windows/Icons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // magenta as a DIB pixel

// A top-down 32-bit DIB section with the given pixels, row after row.
HBITMAP MakeBitmap(int width, int height, const std::vector<uint32_t>& pixels)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    // 32-bit rows have no padding, so the pixels copy straight in; the vector must hold width x
    // height values.
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
    return bitmap;
}

// The bitmap's pixels as 0x00RRGGBB, read back through a 32-bit copy.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The copy fixes the format, so a monochrome mask and a colour bitmap both come out as 32-bit
    // pixels.
    HBITMAP copy = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ formerFrom = SelectObject(from, bitmap);
    HGDIOBJ formerTo = SelectObject(to, copy);
    EXPECT_TRUE(BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY));
    // The former bitmaps are selected back before the DCs are deleted, so neither bitmap is left
    // selected in a deleted DC.
    SelectObject(from, formerFrom);
    SelectObject(to, formerTo);
    DeleteDC(from);
    DeleteDC(to);
    std::vector<uint32_t> pixels(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + width * height);
    for (uint32_t& pixel : pixels) {
        // The fourth byte is dropped so tests compare colours only.
        pixel &= 0xFFFFFF;
    }
    DeleteObject(copy);
    return pixels;
}

// A 4 x 4 picture mixing keyed pixels with black, white and other colours, row after row.
const std::vector<uint32_t> kPicture = {
    kKey,       0x00646496, 0x00FFFFFF, kKey,        //
    0x00000000, 0x00FF0000, 0x0000FF00, kKey,        //
    0x000000FF, kKey,       0x00102030, 0x00808080,  //
    kKey,       kKey,       0x00C8C8C8, 0x00010101,
};

TEST(Icons, KeyColourBecomesTheMaskAndBlack)
{
    HBITMAP bitmap = MakeBitmap(4, 4, kPicture);
    HICON icon = CreateIconFromBitmap(nullptr, bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // Icons take their hotspot at the centre, half of 4 in each direction.
    EXPECT_EQ(info.xHotspot, 2u);
    EXPECT_EQ(info.yHotspot, 2u);
    const std::vector<uint32_t> mask = PixelsOf(info.hbmMask, 4, 4);
    const std::vector<uint32_t> color = PixelsOf(info.hbmColor, 4, 4);
    for (size_t i = 0; i < kPicture.size(); ++i) {
        const bool keyed = kPicture[i] == kKey;
        // A keyed pixel is white in the mask and black in the colour bitmap. Every other pixel has
        // a black mask and keeps its colour.
        EXPECT_EQ(mask[i], keyed ? 0xFFFFFFu : 0u) << i;
        EXPECT_EQ(color[i], keyed ? 0u : kPicture[i]) << i;
    }
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_TRUE(DestroyIcon(icon));
    // Once destroyed, the handle no longer yields icon information.
    EXPECT_FALSE(GetIconInfo(icon, &info));
}

TEST(Icons, GreyCopyByBrightnessOrFlatKeepsBlackAndTheMask)
{
    HBITMAP bitmap = MakeBitmap(4, 4, kPicture);
    HICON icon = CreateIconFromBitmap(nullptr, bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
    ASSERT_NE(icon, nullptr);
    for (bool flat : {false, true}) {
        HICON grey = CreateGrayIcon(icon, flat);
        ASSERT_NE(grey, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(grey, &info));
        const std::vector<uint32_t> color = PixelsOf(info.hbmColor, 4, 4);
        const std::vector<uint32_t> mask = PixelsOf(info.hbmMask, 4, 4);
        for (size_t i = 0; i < kPicture.size(); ++i) {
            // Keyed pixels are black in the icon's colour bitmap, so they count as black here.
            const uint32_t rgb = kPicture[i] == kKey ? 0 : kPicture[i];
            uint32_t expected = 0;
            // Black stays black in both modes. Any other colour becomes 128 when flat, or else its
            // weighted brightness cut to an integer, on all three channels.
            if (rgb != 0) {
                const int g =
                    flat ? 128 : int(0.299 * int(rgb >> 16) + 0.587 * int((rgb >> 8) & 0xFF) + 0.114 * int(rgb & 0xFF));
                expected = uint32_t(g) * 0x010101u;
            }
            EXPECT_EQ(color[i], expected) << (flat ? "flat " : "") << i;
            // The grey copy keeps the original mask.
            EXPECT_EQ(mask[i], kPicture[i] == kKey ? 0xFFFFFFu : 0u) << i;
        }
        // 0x646496: 0.299 x 100 + 0.587 x 100 + 0.114 x 150 = 105.7, cut to 105.
        EXPECT_EQ(color[1], flat ? 0x808080u : 0x696969u);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(grey);
    }
    DestroyIcon(icon);
}

TEST(Icons, IconsWithoutBitmapsHaveNoGreyCopy)
{
    // A stock icon from LoadIconA yields no grey copy, a null bitmap yields no icon, and
    // MakeMaskedIconInfo with null handles reports failure.
    EXPECT_EQ(CreateGrayIcon(LoadIconA(nullptr, IDI_APPLICATION), false), nullptr);
    EXPECT_EQ(CreateIconFromBitmap(nullptr, nullptr, 0), nullptr);
    ICONINFO info{};
    EXPECT_FALSE(MakeMaskedIconInfo(nullptr, nullptr, info, 0));
}

}  // namespace
