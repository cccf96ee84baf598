/*
 * Checks BitmapToRegion, which turns a bitmap into a region covering the pixels whose colour
 * differs from a key. Each test paints a 32-bit top-down DIB section from a colour function and
 * converts it. It then compares every pixel's membership in the region against that function, with
 * the high byte masked off. Last, it deletes the region and the bitmap.
 */
#include "framework/windows/Regions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // magenta as a DIB pixel

// A top-down 32-bit DIB section whose pixels `colour` gives, selected into no DC.
HBITMAP MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& colour)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y starts at pixels[y * width]. 32-bit rows
    // need no padding, so the index needs no separate stride.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * width + x] = colour(x, y);
        }
    }
    return bitmap;
}

void ExpectRegionIsTheNonKeyPixels(HRGN region, int width, int height, const std::function<uint32_t(int, int)>& colour)
{
    ASSERT_NE(region, nullptr);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the low 24 bits decide, matching how the region treats the DIB's unused fourth
            // byte.
            const bool expected = (colour(x, y) & 0xFFFFFF) != kKey;
            // Every mismatch is counted, but only the first four are reported, so a badly wrong
            // region does not flood the log.
            if ((PtInRegion(region, x, y) != FALSE) != expected && ++wrong < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The pixels just past the right and bottom edges must lie outside, so a region one pixel too
    // large fails.
    EXPECT_FALSE(PtInRegion(region, width, 0));
    EXPECT_FALSE(PtInRegion(region, 0, height));
}

TEST(BitmapToRegion, RunsOfNonKeyPixelsRowByRow)
{
    // A ring with a hole, and one pixel that differs from the key only in the
    // DIB's unused byte, which still counts as the key.
    const auto colour = [](int x, int y) -> uint32_t {
        if (x == 0 && y == 0) {
            return 0xAA000000 | kKey;
        }
        const int dx = x - 10, dy = y - 8;
        const int distance = dx * dx + dy * dy;
        // Squared distances above 9 and below 49 give a ring between radii 3 and 7 around (10, 8).
        return distance < 49 && distance > 9 ? 0x00336699 : kKey;
    };
    HBITMAP bitmap = MakeBitmap(21, 17, colour);
    HRGN region = BitmapToRegion(bitmap, RGB(255, 0, 255));
    ExpectRegionIsTheNonKeyPixels(region, 21, 17, colour);
    RECT box{};
    // A ring needs several rectangles, so the region is complex rather than a single rectangle.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    // The leftmost ring pixel has dx = -6, since 36 lies inside the ring and 49 does not, so left
    // is 10 - 6 = 4. Likewise top is 8 - 6 = 2.
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 2);
    DeleteObject(region);
    DeleteObject(bitmap);
}

TEST(BitmapToRegion, MoreRectanglesThanOneBatch)
{
    // A checkerboard of 100 x 50 pixels: 2500 one-pixel runs, joined in
    // batches of 2000.
    const auto colour = [](int x, int y) -> uint32_t { return (x + y) % 2 == 0 ? 0x00FFFFFF : kKey; };
    HBITMAP bitmap = MakeBitmap(100, 50, colour);
    HRGN region = BitmapToRegion(bitmap, RGB(255, 0, 255));
    ExpectRegionIsTheNonKeyPixels(region, 100, 50, colour);
    DeleteObject(region);
    DeleteObject(bitmap);
}

TEST(BitmapToRegion, AllKeyGivesAnEmptyRegionAndNoBitmapNone)
{
    HBITMAP bitmap = MakeBitmap(8, 8, [](int, int) { return kKey; });
    HRGN region = BitmapToRegion(bitmap, RGB(255, 0, 255));
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
    DeleteObject(region);
    DeleteObject(bitmap);
    // A null bitmap gives no region at all, unlike an all-key bitmap, which gives an empty one.
    EXPECT_EQ(BitmapToRegion(nullptr, 0), nullptr);
}

}  // namespace
