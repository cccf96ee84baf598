// Creating, selecting and deleting GDI objects.
#include "GdiObjectTable.h"

#include "win32/kernel32.h"

#include <cstring>

using win32layer::BitmapObject;
using win32layer::DeviceContextObject;
using win32layer::GdiKind;
using win32layer::GdiObject;
using win32layer::GdiObjectTable;
using win32layer::kMaxBitmapBytes;
using win32layer::PaletteObject;

extern "C" {

// Accepts a null dc or a known DC; the new memory DC holds the stock default bitmap, brush, font
// and palette.
HDC WINAPI CreateCompatibleDC(HDC dc)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    if (dc != nullptr && table.FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto memoryDC = std::make_unique<DeviceContextObject>();
    memoryDC->memory = true;
    memoryDC->bitmap = table.DefaultBitmap();
    table.SelectDefaults(*memoryDC);
    return static_cast<HDC>(table.Add(std::move(memoryDC)));
}

BOOL WINAPI DeleteDC(HDC dc)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    DeviceContextObject* context = table.FindDC(dc);
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // What the DC held is free again and may be deleted or selected elsewhere.
    if (BitmapObject* bitmap = table.FindBitmap(context->bitmap); bitmap != nullptr && !bitmap->stock) {
        // Clearing the link lets DeleteObject free the bitmap afterwards, which it refuses while
        // selectedInto is set.
        bitmap->selectedInto = nullptr;
    }
    table.Remove(dc);
    return TRUE;
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    // A zero dimension returns the shared stock default bitmap rather than a new object, so
    // deleting it later does nothing.
    if (width == 0 || height == 0) {
        return table.DefaultBitmap();
    }
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                            bitsPerPixel == 24 || bitsPerPixel == 32;
    if (width < 0 || height < 0 || planes != 1 || !knownDepth) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rows of a device-dependent bitmap are padded to whole 16-bit words.
    const uint64_t bytesPerRow = (uint64_t(width) * bitsPerPixel + 15) / 16 * 2;
    // For example, 3 pixels at 1 bit take (3 + 15) / 16 * 2 = 2 bytes per row.
    const uint64_t total = bytesPerRow * uint64_t(height);
    if (total > kMaxBitmapBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->bytesPerRow = size_t(bytesPerRow);
    bitmap->bits.assign(size_t(total), 0);
    // When bits is given it is read for the whole padded image; without it the bitmap stays
    // zeroed.
    if (bits != nullptr) {
        std::memcpy(bitmap->bits.data(), bits, size_t(total));
    }
    // A monochrome bitmap's 0 bits are black and its 1 bits white, so that
    // it reads and draws as Windows shows it.
    if (bitsPerPixel == 1) {
        bitmap->colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    }
    return static_cast<HBITMAP>(table.Add(std::move(bitmap)));
}

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette)
{
    if (palette == nullptr || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<PaletteObject>();
    // Exactly palNumEntries entries are copied, so the caller's LOGPALETTE is not referenced
    // afterwards.
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(GdiObjectTable::Instance().Add(std::move(object)));
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    DeviceContextObject* context = table.FindDC(dc);
    GdiObject* selected = table.Find(object);
    if (context == nullptr || selected == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Brushes and fonts are only recorded; every kind of DC accepts them, and nothing tracks which
    // DCs hold them.
    if (selected->kind == GdiKind::Brush) {
        const HGDIOBJ previous = context->brush;
        context->brush = static_cast<HBRUSH>(object);
        return previous;
    }
    if (selected->kind == GdiKind::Font) {
        const HGDIOBJ previous = context->font;
        context->font = static_cast<HFONT>(object);
        return previous;
    }
    // Palettes are selected with SelectPalette, not here.
    if (selected->kind != GdiKind::Bitmap || !context->memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* bitmap = static_cast<BitmapObject*>(selected);
    // A non-stock bitmap lives in one DC at a time, though reselecting it into the same DC is
    // allowed; a stock bitmap may sit in any number of DCs.
    if (!bitmap->stock && bitmap->selectedInto != nullptr && bitmap->selectedInto != dc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP previous = context->bitmap;
    // The old link is cleared before the new one is set, so reselecting the same bitmap ends with
    // it still marked as selected.
    if (BitmapObject* old = table.FindBitmap(previous); old != nullptr && !old->stock) {
        old->selectedInto = nullptr;
    }
    context->bitmap = static_cast<HBITMAP>(object);
    if (!bitmap->stock) {
        bitmap->selectedInto = dc;
    }
    return previous;
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type)
{
    DeviceContextObject* context = GdiObjectTable::Instance().FindDC(dc);
    if (context == nullptr) {
        return nullptr;
    }
    // Returns the handle held for the type, or null for a type that is not tracked.
    switch (type) {
    case OBJ_BITMAP: return context->bitmap;
    case OBJ_BRUSH: return context->brush;
    case OBJ_FONT: return context->font;
    case OBJ_PAL: return context->palette;
    default: return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    GdiObject* found = table.Find(object);
    // DCs go through DeleteDC, not through this call.
    if (found == nullptr || found->kind == GdiKind::DeviceContext) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success but stay in the table.
    if (found->stock) {
        return TRUE;
    }
    // A bitmap still selected into a DC is kept, and the call fails without setting an error.
    if (found->kind == GdiKind::Bitmap && static_cast<BitmapObject*>(found)->selectedInto != nullptr) {
        return FALSE;
    }
    table.Remove(object);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ object)
{
    const GdiObject* found = GdiObjectTable::Instance().Find(object);
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (found->kind) {
    // Memory DCs are told apart from window and screen DCs by the memory flag.
    case GdiKind::DeviceContext: return static_cast<const DeviceContextObject*>(found)->memory ? OBJ_MEMDC : OBJ_DC;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Palette: return OBJ_PAL;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Region: return OBJ_REGION;
    }
    return 0;
}

}  // extern "C"
