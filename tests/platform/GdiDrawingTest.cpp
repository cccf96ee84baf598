/*
 * Tests the layer's GDI drawing by drawing into windows and memory DCs and reading the result
 * back. Reads use ShownPixel for what a window shows, or take 32-bit DIB section bits straight
 * after a blit. Both report 0xRRGGBB values, so RGB(10, 20, 30), whose COLORREF keeps red in the
 * low byte, reads back as 0x0A141E. Dib builds DIB sections of any depth with an optional colour
 * table, GdiDrawing provides an 800 by 600 window with nothing waiting to paint, and parameterised
 * cases check each pixel depth. Further tests cover child clipping, dropped window pixels, opaque
 * text, class-brush erasing, stock objects, DC settings and refused bitmap descriptions.
 */
#include "MessageRecorder.h"
#include "ShownPixel.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;
using testsupport::ShownPixel;

// White as ShownPixel and blit read-backs report it.
constexpr uint32_t kWhite = 0xFFFFFF;

// A 32-bit DIB section, top-down when `height` is negative.
HBITMAP Dib(int width, int height, int bits, void** pixels, const RGBQUAD* colors = nullptr, int colorCount = 0)
{
    // Room for the header and a full 256-entry colour table, so any colorCount up to 256 fits
    // after the header.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bits);
    header->biCompression = BI_RGB;
    header->biClrUsed = static_cast<DWORD>(colorCount);
    if (colors != nullptr) {
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), colors, colorCount * sizeof(RGBQUAD));
    }
    // pixels receives the address of the section's bits, which callers then write directly.
    return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, pixels, nullptr, 0);
}

class GdiDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's main window: a client area of 800 x 600.
        RECT rect{0, 0, 800, 600};
        const DWORD style = 0x10480000 | WS_CAPTION;
        // AdjustWindowRectEx grows the rect from the client size to the outer size for this style,
        // so the client area comes out at the 800 by 600 the tests assume.
        AdjustWindowRectEx(&rect, style, FALSE, WS_EX_WINDOWEDGE);
        window_ = recorder_.Create("Drawn", style, nullptr, 20, 20, rect.right - rect.left, rect.bottom - rect.top);
        ASSERT_NE(win32layer::SdlWindowOf(window_), nullptr);
        // Validating the whole window leaves no pending paint that could draw over what a test
        // checks.
        ValidateRect(window_, nullptr);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
};

TEST_F(GdiDrawing, LoadingTextCentredOnBlack)
{
    HDC dc = GetDC(window_);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, "loading...", -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RECT measured = client;
    // DT_CALCRECT draws nothing; it only measures the text into measured.
    DrawTextA(dc, "loading...", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    ReleaseDC(window_, dc);
    UpdateWindow(window_);

    const int textWidth = measured.right - measured.left;
    const int textHeight = measured.bottom - measured.top;
    // Ten characters take 60 pixels, 6 each, the same cell width that the two characters of
    // OpaqueTextFillsItsCells fill in 12 pixels.
    EXPECT_EQ(textWidth, 60);
    int left = 800;
    int right = -1;
    int top = 600;
    int bottom = -1;
    int others = 0;
    // Scans every client pixel, tracking the bounding box of white and counting pixels that are
    // neither white nor black, so blended edge pixels would show up in others.
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const uint32_t pixel = ShownPixel(window_, x, y);
            if (pixel == kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (pixel != 0) {
                ++others;
            }
        }
    }
    EXPECT_EQ(others, 0) << "only black and white";
    ASSERT_GE(right, 0) << "no text drawn";
    // The text lies inside its centred cell box and spans most of it.
    const int boxLeft = (800 - textWidth) / 2;
    const int boxTop = (600 - textHeight) / 2;
    EXPECT_GE(left, boxLeft);
    EXPECT_LT(right, boxLeft + textWidth);
    EXPECT_GE(top, boxTop);
    EXPECT_LT(bottom, boxTop + textHeight);
    EXPECT_LE(left - boxLeft, 2);
    EXPECT_GE(right, boxLeft + textWidth - 8);
    EXPECT_NEAR((left + right) / 2.0, 400.0, 3.0);
    EXPECT_NEAR((top + bottom) / 2.0, 300.0, 3.0);
}

TEST_F(GdiDrawing, StretchedDibShowsInTheWindow)
{
    void* bits = nullptr;
    // A negative height stores rows top-down, so pixels[0] and pixels[1] form the top row.
    HBITMAP bitmap = Dib(2, -2, 32, &bits);  // top-down: red green / blue white
    ASSERT_NE(bitmap, nullptr);
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    std::memcpy(bits, pixels, sizeof pixels);
    BITMAP description{};
    // GetObjectA reports the height as positive and bmBits as the same address the section handed
    // out.
    ASSERT_EQ(GetObjectA(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(description.bmBits, bits);

    HDC windowDC = GetDC(window_);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    SetStretchBltMode(windowDC, COLORONCOLOR);
    // Each source pixel becomes a 4 by 4 block: red covers (10..13, 20..23), green starts at x 14,
    // blue at y 24, and white ends at (17, 27).
    ASSERT_TRUE(StretchBlt(windowDC, 10, 20, 8, 8, memoryDC, 0, 0, 2, 2, SRCCOPY));
    // A plain copy at (100, 100), whose bottom-right pixel (101, 101) is white.
    ASSERT_TRUE(BitBlt(windowDC, 100, 100, 2, 2, memoryDC, 0, 0, SRCCOPY));
    SelectObject(memoryDC, previous);
    DeleteDC(memoryDC);
    ReleaseDC(window_, windowDC);
    DeleteObject(bitmap);

    struct Expected {
        int x;
        int y;
        uint32_t color;
    };
    // (18, 27) and (99, 100) lie just outside the drawn areas and must read as black.
    for (const Expected& e : {Expected{10, 20, 0xFF0000}, Expected{13, 23, 0xFF0000}, Expected{14, 20, 0x00FF00},
                              Expected{10, 24, 0x0000FF}, Expected{17, 27, 0xFFFFFF}, Expected{18, 27, 0},
                              Expected{101, 101, 0xFFFFFF}, Expected{99, 100, 0}}) {
        EXPECT_EQ(ShownPixel(window_, e.x, e.y), e.color) << e.x << "," << e.y;
    }
}

// One depth case: the DIB's bit count and height sign, a function writing the test colour, and the
// 0xRRGGBB value a blit to 32 bits gives back.
struct DepthCase {
    const char* name;
    int bits;
    int height;  // positive: bottom row first
    // Writes the colour 0x336699 into pixel (1, 0) of the DIB's bits.
    void (*write)(BYTE* bits, int stride);
    uint32_t expected;  // as read back through a blit
};

class GdiDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(GdiDepths, PixelsReadBackThroughABlit)
{
    const DepthCase& depth = GetParam();
    // RGBQUAD stores blue, green, red, so entry 1 is 0x336699 in 0xRRGGBB; the palette depths
    // write index 1 to select it.
    const RGBQUAD colors[2] = {{0, 0, 0, 0}, {0x99, 0x66, 0x33, 0}};
    void* bits = nullptr;
    HBITMAP source = Dib(3, depth.height, depth.bits, &bits, colors, depth.bits <= 8 ? 2 : 0);
    ASSERT_NE(source, nullptr);
    // Rows are padded to 4 bytes, so 24 bits gives (72 + 31) / 32 * 4 = 12 bytes per row and 1 bit
    // gives 4.
    const int stride = (3 * depth.bits + 31) / 32 * 4;
    // A bottom-up DIB stores the top row last, so with height 2 the top row starts one stride in.
    BYTE* firstRow = static_cast<BYTE*>(bits) + (depth.height > 0 ? (depth.height - 1) * stride : 0);
    depth.write(firstRow, stride);

    void* targetBits = nullptr;
    HBITMAP target = Dib(3, -2, 32, &targetBits);
    HDC sourceDC = CreateCompatibleDC(nullptr);
    HDC targetDC = CreateCompatibleDC(nullptr);
    SelectObject(sourceDC, source);
    SelectObject(targetDC, target);
    ASSERT_TRUE(BitBlt(targetDC, 0, 0, 3, 2, sourceDC, 0, 0, SRCCOPY));
    const auto* copied = static_cast<const uint32_t*>(targetBits);
    // copied[1] is pixel (1, 0) and copied[4] is pixel (1, 1), since each target row holds 3
    // pixels; the mask drops the top byte.
    EXPECT_EQ(copied[1] & 0xFFFFFF, depth.expected);
    EXPECT_EQ(copied[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(copied[4] & 0xFFFFFF, 0u) << "the second row stays black";
    DeleteDC(sourceDC);
    DeleteDC(targetDC);
    DeleteObject(source);
    DeleteObject(target);
}

// The 32-bit and 24-bit writers put blue, green and red where pixel 1 starts, at byte 4 and byte
// 3. The 8-bit writer puts index 1 at byte 1, the 4-bit writer puts it in the low nibble, which is
// pixel 1, and the 1-bit writer sets 0x40, the second-highest bit, which is pixel 1.
INSTANTIATE_TEST_SUITE_P(
    Depths, GdiDepths,
    ::testing::Values(DepthCase{"bits32BottomUp", 32, 2,
                                [](BYTE* row, int) { row[4] = 0x99, row[5] = 0x66, row[6] = 0x33; }, 0x336699},
                      DepthCase{"bits24TopDown", 24, -2,
                                [](BYTE* row, int) { row[3] = 0x99, row[4] = 0x66, row[5] = 0x33; }, 0x336699},
                      // 5-5-5: 0x33 -> 6, 0x66 -> 12, 0x99 -> 19, widened again by repeating the top bits.
                      DepthCase{"bits16", 16, -2,
                                [](BYTE* row, int) {
                                    // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to
                                    // 4. Widening 6 = 00110 gives 00110001 = 0x31, 12 gives 0x63
                                    // and 19 gives 0x9C, hence 0x31639C.
                                    const WORD value = (6 << 10) | (12 << 5) | 19;
                                    // Stored low byte first at byte 2, where pixel 1 starts.
                                    row[2] = static_cast<BYTE>(value), row[3] = static_cast<BYTE>(value >> 8);
                                },
                                0x31639C},
                      DepthCase{"bits8", 8, 2, [](BYTE* row, int) { row[1] = 1; }, 0x336699},
                      DepthCase{"bits4", 4, -2, [](BYTE* row, int) { row[0] = 0x01; }, 0x336699},
                      DepthCase{"bits1", 1, 2, [](BYTE* row, int) { row[0] = 0x40; }, 0x336699}),
    [](const ::testing::TestParamInfo<DepthCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(GdiDib, ColourTableCanBeReplaced)
{
    const RGBQUAD gray[2] = {{0, 0, 0, 0}, {0x80, 0x80, 0x80, 0}};
    void* bits = nullptr;
    HBITMAP source = Dib(1, 1, 8, &bits, gray, 2);
    static_cast<BYTE*>(bits)[0] = 1;
    HDC sourceDC = CreateCompatibleDC(nullptr);
    SelectObject(sourceDC, source);
    const RGBQUAD red{0, 0, 0xFF, 0};
    // Replacing entry 1 returns the count set; a start of 300, past the table, sets nothing and
    // returns 0.
    EXPECT_EQ(SetDIBColorTable(sourceDC, 1, 1, &red), 1u);
    EXPECT_EQ(SetDIBColorTable(sourceDC, 300, 1, &red), 0u);
    RGBQUAD read[2];
    // The table still holds the two entries the section was created with.
    EXPECT_EQ(GetDIBColorTable(sourceDC, 0, 2, read), 2u);
    EXPECT_EQ(read[1].rgbRed, 0xFF);

    void* targetBits = nullptr;
    HBITMAP target = Dib(1, 1, 32, &targetBits);
    HDC targetDC = CreateCompatibleDC(nullptr);
    SelectObject(targetDC, target);
    BitBlt(targetDC, 0, 0, 1, 1, sourceDC, 0, 0, SRCCOPY);
    // The blit reads through the replaced table, so the index-1 pixel now copies as red.
    EXPECT_EQ(static_cast<const uint32_t*>(targetBits)[0] & 0xFFFFFF, 0xFF0000u);
    // Writing a colour into a palette DIB picks the nearest entry.
    EXPECT_TRUE(BitBlt(sourceDC, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(static_cast<BYTE*>(bits)[0], 0);
    DeleteDC(sourceDC);
    DeleteDC(targetDC);
    DeleteObject(source);
    DeleteObject(target);
}

TEST(GdiDib, RefusedDescriptions)
{
    struct Refused {
        const char* name;
        LONG width;
        LONG height;
        WORD planes;
        WORD bits;
        DWORD compression;
    };
    for (const Refused& r :
         {Refused{"noWidth", 0, 4, 1, 32, BI_RGB}, Refused{"noHeight", 4, 0, 1, 32, BI_RGB},
          Refused{"planes", 4, 4, 2, 32, BI_RGB}, Refused{"depth", 4, 4, 1, 7, BI_RGB},
          Refused{"compressed", 4, 4, 1, 8, 1 /* BI_RLE8 */}, Refused{"huge", 1 << 30, 1 << 20, 1, 32, BI_RGB}}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = r.width;
        info.bmiHeader.biHeight = r.height;
        info.bmiHeader.biPlanes = r.planes;
        info.bmiHeader.biBitCount = r.bits;
        info.bmiHeader.biCompression = r.compression;
        // bits starts non-null so the check below shows that a refused call resets it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << r.name;
        EXPECT_EQ(bits, nullptr) << r.name;
    }
}

TEST_F(GdiDrawing, ChildWindowDrawsOnlyInItsOwnArea)
{
    const HWND child = recorder_.Create("Child", WS_CHILD | WS_VISIBLE, window_, 10, 10, 20, 20);
    HDC dc = GetDC(child);
    // The rect reaches far past the child's edges, so the layer alone does the clipping.
    const RECT everything{-100, -100, 1000, 1000};
    // COLOR_HIGHLIGHT + 1 used as a brush asks for the system highlight colour.
    FillRect(dc, &everything, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
    ReleaseDC(child, dc);
    // The child spans (10, 10) to (29, 29) in the parent's client area; pixels just outside it
    // stay black.
    EXPECT_EQ(ShownPixel(window_, 10, 10), 0x0078D7u);
    EXPECT_EQ(ShownPixel(window_, 29, 29), 0x0078D7u);
    EXPECT_EQ(ShownPixel(window_, 30, 29), 0u);
    EXPECT_EQ(ShownPixel(window_, 9, 10), 0u);
}

TEST_F(GdiDrawing, DroppedPixelsStartAgainFromBlack)
{
    HDC dc = GetDC(window_);
    const RECT everything{0, 0, 800, 600};
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window_, dc);
    ASSERT_EQ(ShownPixel(window_, 400, 300), kWhite);
    // Dropping discards everything the window shows, so later drawing starts from black.
    win32layer::DropWindowPixels(window_);
    win32layer::DropWindowPixels(nullptr);  // no window: nothing to drop

    dc = GetDC(window_);
    const RECT corner{0, 0, 10, 10};
    FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window_, dc);
    EXPECT_EQ(ShownPixel(window_, 9, 9), kWhite);
    EXPECT_EQ(ShownPixel(window_, 400, 300), 0u) << "the white of before was dropped";
}

TEST_F(GdiDrawing, OpaqueTextFillsItsCells)
{
    HDC dc = GetDC(window_);
    // The background mode stays at its default, OPAQUE, so each character cell is filled with the
    // background colour.
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 255, 0));
    RECT rect{0, 0, 200, 50};
    DrawTextA(dc, "Ab", 2, &rect, DT_SINGLELINE);
    ReleaseDC(window_, dc);
    int text = 0;
    int background = 0;
    // Every pixel in the 12 by 11 area of the two cells must be text yellow or background blue,
    // with more than 10 text pixels.
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 12; ++x) {
            const uint32_t pixel = ShownPixel(window_, x, y);
            text += pixel == 0xFFFF00;
            background += pixel == 0x0000FF;
        }
    }
    EXPECT_GT(text, 10);
    EXPECT_EQ(text + background, 12 * 11);
    EXPECT_EQ(ShownPixel(window_, 12, 0), 0u) << "nothing past the two cells";
}

// Paints with the class brush through WM_ERASEBKGND when the window is invalidated with erasing.
TEST(GdiPainting, EraseWithTheClassBackground)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "ErasedClass";
    windowClass.hbrBackground = CreateSolidBrush(RGB(10, 20, 30));
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    const HWND window = CreateWindowExA(0, "ErasedClass", "Erased", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                        nullptr, nullptr, nullptr);
    // With erasing requested, UpdateWindow's paint sends WM_ERASEBKGND, and DefWindowProcA fills
    // the window with the class brush.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    // (63, 47) is the window's last pixel, and RGB(10, 20, 30) reads back as 0x0A141E.
    EXPECT_EQ(ShownPixel(window, 63, 47), 0x0A141Eu);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "painting validated it";
    DestroyWindow(window);
    UnregisterClassA("ErasedClass", nullptr);
    DeleteObject(windowClass.hbrBackground);
}

TEST(GdiObjectsMore, StockObjectsAndSettings)
{
    // Each call for a stock object returns the same shared handle.
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
    // An index the layer doesn't know gives nullptr.
    EXPECT_EQ(GetStockObject(99), nullptr);
    // Deleting a stock object reports success but leaves it usable, as the next check shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));

    HDC dc = CreateCompatibleDC(nullptr);
    // Setters return the previous value. A new DC starts with black text, an OPAQUE background and
    // BLACKONWHITE stretching, and the invalid mode 7 returns 0.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    HPALETTE standard = SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_EQ(standard, GetStockObject(DEFAULT_PALETTE));
    WORD entries = 0;
    // For a palette GetObjectA writes the entry count as one WORD and returns the 2 bytes written;
    // the default palette has 20 entries.
    EXPECT_EQ(GetObjectA(standard, sizeof entries, &entries), 2);
    EXPECT_EQ(entries, 20);
    EXPECT_EQ(RealizePalette(dc), 0u);
    // A null DC makes SetTextColor return CLR_INVALID.
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    DeleteDC(dc);

    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const RECT some{0, 0, 4, 4};
    EXPECT_TRUE(FillRect(screen, &some, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));  // keeps nothing
    // ReleaseDC returns 1 when it released the DC.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // A null module has no bitmap resources, so loading one gives nullptr.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

}  // namespace
