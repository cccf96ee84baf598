/*
 * Builds a page over a GDI DIB section and keeps a 256-entry logical palette beside it. The
 * constructor fills that palette with reserved black and, on a palette display, copies in the
 * display's static colours. Create then makes a memory device context and a top-down DIB section
 * whose rows become data_, selects the bitmap, and for depths up to 8 creates a GDI palette from
 * logical_. SetPalette writes colours into both the DIB colour table and logical_, and GetPalette
 * reads them back from logical_. Display copies from the memory device context, so Create must
 * have succeeded first.
 */
#include "Common/Grafik/pages/WinGPage.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/image/Palette.h"

#include <algorithm>
#include <cstddef>

namespace Osk::Graphic {

namespace {

// PC_NOCOLLAPSE asks for a free system palette entry instead of matching an existing colour.
constexpr PALETTEENTRY kReservedBlack = {0, 0, 0, PC_NOCOLLAPSE};

// The logical palette version every GDI palette carries.
constexpr WORD kPaletteVersion = 0x300;
// The display's 20 static colours: the first ten entries and the last ten
// (from 246) of a 256-entry palette.
constexpr UINT kStaticColorsAtEachEnd = 10;
constexpr UINT kFirstUpperStaticColor = 256 - kStaticColorsAtEachEnd;

// The bitmap header and, for the palette depths, one palette index per colour.
struct BitmapHeaderWithIndexes {
    BITMAPINFOHEADER header;
    WORD indexes[256];
};

}  // namespace

// Logical() casts logical_ to LOGPALETTE, so the entries must sit where GDI expects them.
static_assert(offsetof(LOGPALETTE, palPalEntry) == 4, "the logical palette's entries follow its two words");

WinGPage::WinGPage()
{
    logical_.version = kPaletteVersion;
    logical_.count = 256;
    std::fill(logical_.entries, logical_.entries + 256, kReservedBlack);

    // Realising a palette of reserved entries makes the display hand out its
    // free entries; its 20 static colours are then taken over at both ends.
    HDC screen = ::GetDC(nullptr);
    if (HPALETTE palette = CreatePalette(Logical())) {
        HPALETTE previous = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
        SelectPalette(screen, previous, FALSE);
        DeleteObject(palette);
    }
    // NUMCOLORS is -1 on displays above 8 bits per pixel; there every entry stays reserved black.
    if (GetDeviceCaps(screen, NUMCOLORS) != -1) {
        GetSystemPaletteEntries(screen, 0, kStaticColorsAtEachEnd, logical_.entries);
        GetSystemPaletteEntries(screen, kFirstUpperStaticColor, kStaticColorsAtEachEnd,
                                logical_.entries + kFirstUpperStaticColor);
    }
    ReleaseDC(nullptr, screen);
}

WinGPage::~WinGPage() { Release(); }

bool WinGPage::Release() { return GFXPage::Release(); }

uint32_t WinGPage::PaletteColors() const { return depth_ == 1 || depth_ == 4 || depth_ == 8 ? 1u << depth_ : 0; }

bool WinGPage::Create(HWND window, int32_t width, int32_t height, uint8_t depth)
{
    // Only when both are zero; a single zero dimension is passed on.
    if (width == 0 && height == 0) {
        width = 1;
        height = 1;
    }
    switch (depth) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32: break;
    default: DebugLog("WinGPage::Create Unsupported Bit Depth %d.", int(depth)); return false;
    }
    // Init's line offset pads rows to 4 bytes, as DIB rows are padded.
    Init(window, width, height, depth);

    BitmapHeaderWithIndexes info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height asks for top-down rows, so row 0 comes first in memory, as PixelRow
    // assumes.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    // Depth 15 is requested as a 16-bit BI_RGB bitmap, whose pixels are 5-5-5.
    info.header.biBitCount = depth == 15 ? 16 : depth;
    info.header.biCompression = BI_RGB;
    // With DIB_PAL_COLORS the colour table holds indexes into the device context's selected
    // palette; entry i names palette index i.
    for (WORD i = 0; i < 256; ++i) {
        info.indexes[i] = i;
    }
    SetDC(CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    // Without a device context the bitmap is not attempted, and the check below fails.
    SetBitmap(dc_ != nullptr
                  ? CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(&info), DIB_PAL_COLORS, &bits, nullptr, 0)
                  : nullptr);
    if (dc_ == nullptr || bitmap_ == nullptr) {
        DebugLog("WinGPage::Create Could not create a %d x %d bitmap.", int(width), int(height));
        // Release deletes whatever was created and empties the page.
        Release();
        return false;
    }
    data_ = static_cast<uint8_t*>(bits);
    // Kept so that Release can put it back before deleting the bitmap.
    previousObject_ = SelectObject(dc_, bitmap_);

    switch (depth) {
    case 1:
    case 4:
        logical_.count = depth == 1 ? 2 : 16;
        std::fill(logical_.entries, logical_.entries + logical_.count, kReservedBlack);
        SetPaletteHandle(CreatePalette(Logical()));
        break;
    case 8:
        logical_.count = 256;
        // At 8 bits the first and last ten entries keep the constructor's static colours, with
        // flags 0 so that they match the system colours, and the rest become reserved black.
        for (UINT i = 0; i < 256; ++i) {
            if (i < kStaticColorsAtEachEnd || i >= kFirstUpperStaticColor) {
                logical_.entries[i].peFlags = 0;
            } else {
                logical_.entries[i] = kReservedBlack;
            }
        }
        SetPaletteHandle(CreatePalette(Logical()));
        break;
    case 15:
    // SetType(kType555) also sets depth 15, so a 16-bit request yields a 15-bit page.
    case 16: SetType(kType555); break;
    default: break;
    }
    if (depth <= 8 && palette_ == nullptr) {
        DebugLog("WinGPage::Create Could not create the palette.");
        Release();
        return false;
    }
    // Clears the whole page to pixel value 0.
    FilledBox(0, 0, width - 1, height - 1, 0, true);
    return true;
}

bool WinGPage::Display(bool stretch, bool windowGiven, HWND window, HDC dc, bool dcGiven)
{
    PAINTSTRUCT paint{};
    // Only when neither a window nor a device context is given does it paint the page's own window
    // between BeginPaint and EndPaint.
    const bool painting = !windowGiven && !dcGiven;
    if (painting) {
        dc = BeginPaint(window_, &paint);
    }
    if (palette_ != nullptr) {
        SelectPalette(dc, palette_, FALSE);
        RealizePalette(dc);
    }
    const HWND target = windowGiven ? window : window_;
    RECT client{};
    GetClientRect(target, &client);
    const int scrollX = GetScrollPos(target, SB_HORZ);
    const int scrollY = GetScrollPos(target, SB_VERT);
    // The unstretched copy starts at the scroll position in both source and destination and is no
    // larger than the page or the client area plus one.
    if (!stretch) {
        const int copiedWidth = std::min<int>(width_, client.right - client.left + 1);
        const int copiedHeight = std::min<int>(height_, client.bottom - client.top + 1);
        BitBlt(dc, scrollX, scrollY, copiedWidth, copiedHeight, dc_, scrollX, scrollY, SRCCOPY);
    } else {
        // COLORONCOLOR drops rows and columns instead of blending them when shrinking.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, client.left, client.top, client.right - client.left, client.bottom - client.top, dc_, 0, 0,
                   width_, height_, SRCCOPY);
    }
    if (painting) {
        EndPaint(window_, &paint);
    }
    return true;
}

void WinGPage::SetPalette(const Palette& palette)
{
    // 0 for pages deeper than 8 bits or for an empty Palette, and then nothing changes.
    const uint32_t colors = std::min(PaletteColors(), palette.Entries());
    if (colors == 0) {
        return;
    }
    RGBQUAD table[256];
    for (uint32_t i = 0; i < colors; ++i) {
        const BYTE red = palette.Red(i);
        const BYTE green = palette.Green(i);
        const BYTE blue = palette.Blue(i);
        // RGBQUAD stores blue first.
        table[i] = RGBQUAD{blue, green, red, 0};
        logical_.entries[i] = PALETTEENTRY{red, green, blue, PC_NOCOLLAPSE};
    }
    SetDIBColorTable(dc_, 0, colors, table);
    // SetPaletteHandle deletes the previous GDI palette; entries beyond `colors` keep their
    // earlier values.
    SetPaletteHandle(CreatePalette(Logical()));
}

void WinGPage::GetPalette(Palette& palette) const
{
    // Reads logical_, so it returns what SetPalette last stored or the entries Create left.
    const uint32_t colors = std::min(PaletteColors(), palette.Entries());
    for (uint32_t i = 0; i < colors; ++i) {
        const PALETTEENTRY& entry = logical_.entries[i];
        palette.SetColor(i, entry.peRed, entry.peGreen, entry.peBlue);
    }
}

}  // namespace Osk::Graphic
