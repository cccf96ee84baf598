/*
 * Tests a drawing page backed by a Windows DIB section. Create sizes the bitmap for a width,
 * height and bit depth, and SetPalette and GetPalette move colours into and out of the DIB's
 * colour table. Display copies or stretches the page into a window's client area. The display
 * tests paint into an off-screen DibTarget device context, or into the window itself, and read
 * pixels back to check clipping and scaling.
 */
#include "Common/Grafik/pages/WinGPage.h"

#include "Common/Grafik/image/Palette.h"

#include "DibTarget.h"
#include "LogCapture.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

using Osk::Graphic::WinGPage;
using testsupport::DibTarget;
using testsupport::MessageRecorder;

TEST(WinGPage, CreateSizesAndDepths)
{
    // pageWidth, pageDepth, type and lineOffset are what the page reports for the requested width,
    // height and depth.
    struct Case {
        int32_t width;
        int32_t height;
        uint8_t depth;
        int32_t pageWidth;
        uint8_t pageDepth;
        uint32_t type;
        int32_t lineOffset;
    };
    // Line offsets are row bytes rounded up to a multiple of 4: 3 pixels at 24 bits is 9 bytes,
    // giving 12, and 9 pixels at 1 bit is 2 bytes, giving 4. A 0 by 0 request becomes a
    // 1-pixel-wide page. A depth of 16 is reported as 15, with the same type value as a 15-bit
    // request.
    const Case cases[] = {{0, 0, 8, 1, 8, 0, 4},
                          {640, 480, 8, 640, 8, 0, 640},
                          {3, 2, 24, 3, 24, 0, 12},
                          {5, 2, 16, 5, 15, 0x40000000, 12},
                          {5, 2, 15, 5, 15, 0x40000000, 12},
                          {9, 1, 1, 9, 1, 0, 4},
                          {3, 1, 4, 3, 4, 0, 4},
                          {3, 1, 32, 3, 32, 0, 12}};
    for (const Case& c : cases) {
        WinGPage page;
        ASSERT_TRUE(page.Create(nullptr, c.width, c.height, c.depth)) << int(c.depth);
        EXPECT_EQ(page.Width(), c.pageWidth);
        EXPECT_EQ(page.Depth(), c.pageDepth);
        EXPECT_EQ(page.Type(), c.type);
        EXPECT_EQ(page.LineOffset(), c.lineOffset);
        // Only depths of 8 bits or fewer get a palette handle.
        EXPECT_EQ(page.PaletteHandle() != nullptr, c.depth <= 8);
        // The page draws straight into the DIB section.
        BITMAP bitmap{};
        // GetObjectA must report the page's own pixel pointer and row length, so drawing into
        // Data() shows in the DIB without a copy.
        ASSERT_EQ(GetObjectA(page.Bitmap(), sizeof bitmap, &bitmap), int(sizeof bitmap));
        EXPECT_EQ(bitmap.bmBits, page.Data());
        EXPECT_EQ(bitmap.bmWidthBytes, c.lineOffset);
        // A new page starts with its last pixel at zero.
        EXPECT_EQ(page.GetPixel(page.Width() - 1, page.Height() - 1), 0u);
    }

    LogCapture log;
    WinGPage page;
    // Depth 12 is refused with a log line, and a negative width fails and leaves no pixel data.
    EXPECT_FALSE(page.Create(nullptr, 2, 2, 12));
    EXPECT_TRUE(log.Contains("WinGPage::Create Unsupported Bit Depth 12."));
    EXPECT_FALSE(page.Create(nullptr, -4, 2, 32));
    EXPECT_EQ(page.Data(), nullptr);

    // Creating again replaces the bitmap and the device context.
    ASSERT_TRUE(page.Create(nullptr, 4, 4, 8));
    ASSERT_TRUE(page.Create(nullptr, 6, 2, 32));
    EXPECT_EQ(page.Width(), 6);
    // Release drops the device context, so GetDC then returns null.
    EXPECT_TRUE(page.Release());
    EXPECT_EQ(page.GetDC(), nullptr);
}

TEST(WinGPage, PalettesOfThePaletteDepths)
{
    // Entry i is (i, 255 - i, 3i cut to a byte), so entry 15 is (15, 240, 45) and entry 3 has
    // green 252.
    Palette colors(256);
    for (uint32_t i = 0; i < 256; ++i) {
        colors.SetColor(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
    }
    WinGPage page;
    ASSERT_TRUE(page.Create(nullptr, 4, 4, 4));
    page.SetPalette(colors);
    RGBQUAD table[16] = {};
    // The 4-bit page takes only the first 16 colours into its DIB colour table.
    ASSERT_EQ(GetDIBColorTable(page.GetDC(), 0, 16, table), 16u);
    EXPECT_EQ(table[15].rgbRed, 15);
    EXPECT_EQ(table[15].rgbGreen, 240);
    EXPECT_EQ(table[15].rgbBlue, 45);
    Palette read(256);
    // GetPalette fills only as many entries as the page has, so entry 16 of read stays as it was
    // constructed.
    page.GetPalette(read);
    EXPECT_EQ(read.Green(3), 252);
    EXPECT_EQ(read.Red(16), 0);  // a 4-bit page has 16 colours only

    // A palette shorter than the page's colours sets what it has.
    WinGPage bytes;
    ASSERT_TRUE(bytes.Create(nullptr, 4, 4, 8));
    Palette few(4);
    few.SetColor(3, 9, 8, 7);
    bytes.SetPalette(few);
    Palette back(256);
    bytes.GetPalette(back);
    EXPECT_EQ(back.Red(3), 9);

    WinGPage deep;
    ASSERT_TRUE(deep.Create(nullptr, 4, 4, 24));
    deep.SetPalette(colors);
    Palette untouched(256);
    untouched.SetColor(1, 5, 5, 5);
    // A 24-bit page has no colour table, so GetPalette leaves the target as it was and the colour
    // set at index 1 survives.
    deep.GetPalette(untouched);
    EXPECT_EQ(untouched.Red(1), 5);
}

class WinGPageDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The popup window has no frame, so its client area is the requested 300 by 200. The
        // asserts guard the pixel coordinates the tests rely on.
        window_ = recorder_.Create("Page", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        ASSERT_NE(window_, nullptr);
        RECT client{};
        GetClientRect(window_, &client);
        ASSERT_EQ(client.right, 300);
        ASSERT_EQ(client.bottom, 200);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
};

TEST_F(WinGPageDisplay, CopyIsCutToTheClientArea)
{
    WinGPage page;
    ASSERT_TRUE(page.Create(window_, 400, 300, 32));
    // The page is larger than the client area (400 by 300 against 300 by 200), so the copy is
    // clipped.
    page.FilledBox(0, 0, 399, 299, 0x123456, true);
    DibTarget target(500, 400);
    EXPECT_TRUE(page.Display(false, true, window_, target.DC(), true));
    // One row and one column more than the client area.
    EXPECT_EQ(target.At(300, 200), 0x123456u);
    EXPECT_EQ(target.At(301, 200), 0u);
    EXPECT_EQ(target.At(300, 201), 0u);

    // Without a window or a device context the page paints its own window.
    EXPECT_TRUE(page.Display(false, false, nullptr, nullptr, false));
    // Reading the window's own pixels shows that the page reached it.
    EXPECT_EQ(DibTarget::WindowPixel(window_, 299, 199), 0x123456u);
}

TEST_F(WinGPageDisplay, StretchFillsTheClientArea)
{
    WinGPage page;
    ASSERT_TRUE(page.Create(window_, 2, 2, 32));
    page.PutPixel(0, 0, 0x0000FF, true);
    page.PutPixel(1, 0, 0x00FF00, true);
    page.PutPixel(0, 1, 0xFF0000, true);
    page.PutPixel(1, 1, 0xFFFFFF, true);
    DibTarget target(320, 220);
    // Stretching the 2 by 2 page over the 300 by 200 client area makes each source pixel a 150 by
    // 100 block. x 150 is the first column of the right half, and y 100 is the first row of the
    // lower half.
    EXPECT_TRUE(page.Display(true, true, window_, target.DC(), true));
    EXPECT_EQ(target.At(0, 0), 0x0000FFu);
    EXPECT_EQ(target.At(150, 0), 0x00FF00u);
    EXPECT_EQ(target.At(0, 100), 0xFF0000u);
    EXPECT_EQ(target.At(299, 199), 0xFFFFFFu);
    // Unlike the plain copy, the stretch stops at the client edge, so column 300 stays unpainted.
    EXPECT_EQ(target.At(300, 199), 0u);
}

}  // namespace
