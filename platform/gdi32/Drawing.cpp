// Stock objects, brushes, the text settings of a DC, device capabilities and
// palette selection.
#include "GdiObjectTable.h"

#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

using win32layer::DeviceContextObject;
using win32layer::GdiObjectTable;

namespace {

// Records ERROR_INVALID_HANDLE when dc names no DC, so the calls below only need a null check.
DeviceContextObject* FindDC(HDC dc)
{
    DeviceContextObject* context = GdiObjectTable::Instance().FindDC(dc);
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return context;
}

}  // namespace

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index) { return GdiObjectTable::Instance().Stock(index); }

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_unique<win32layer::BrushObject>();
    // The top byte of the COLORREF is dropped so that only red, green and blue are kept; the text
    // and background setters do the same.
    brush->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(GdiObjectTable::Instance().Add(std::move(brush)));
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color)
{
    DeviceContextObject* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->textColor;
    context->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color)
{
    DeviceContextObject* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->backgroundColor;
    context->backgroundColor = color & 0x00FFFFFF;
    return previous;
}

int WINAPI SetBkMode(HDC dc, int mode)
{
    DeviceContextObject* context = FindDC(dc);
    // Any other mode returns 0 and leaves the DC unchanged.
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

int WINAPI SetStretchBltMode(HDC dc, int mode)
{
    DeviceContextObject* context = FindDC(dc);
    // A mode outside BLACKONWHITE through HALFTONE is refused with 0.
    if (context == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    const int previous = context->stretchMode;
    context->stretchMode = mode;
    return previous;
}

int WINAPI GetDeviceCaps(HDC dc, int index)
{
    if (FindDC(dc) == nullptr) {
        return 0;
    }
    // Describes a 32-bit true-colour display at 96 dpi with no palette: NUMCOLORS is -1, and
    // SIZEPALETTE, like any unlisted index, is 0.
    switch (index) {
    case HORZRES: return win32layer::SdlVideo::ScreenSize().cx;
    case VERTRES: return win32layer::SdlVideo::ScreenSize().cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE:
    default: return 0;
    }
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    DeviceContextObject* context = FindDC(dc);
    // Both handles must be valid; the previous palette is returned so that the caller can restore
    // it.
    if (context == nullptr || GdiObjectTable::Instance().FindPalette(palette) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const HPALETTE previous = context->palette;
    context->palette = palette;
    return previous;
}

UINT WINAPI RealizePalette(HDC dc)
{
    // A true-colour display has no system palette to map into.
    return FindDC(dc) != nullptr ? 0 : GDI_ERROR;
}

// There is no system palette, so no entries are ever copied.
UINT WINAPI GetSystemPaletteEntries(HDC, UINT, UINT, LPPALETTEENTRY) { return 0; }

}  // extern "C"
