// Icons made from bitmaps: the table keeps copies of the caller's bitmaps,
// and GetIconInfo hands out copies of its own.
#include "CursorIconTable.h"
#include "win32/kernel32.h"

using win32layer::CursorIconTable;

namespace {

// A copy of the bitmap: monochrome for a mask, else a 32-bit DIB section.
HBITMAP CopyBitmap(HBITMAP source, bool monochrome)
{
    BITMAP info{};
    // Fails for a null handle, an object GetObjectA cannot describe, or a zero width or height.
    if (source == nullptr || GetObjectA(source, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
        return nullptr;
    }
    HBITMAP copy = nullptr;
    if (monochrome) {
        // One plane at one bit per pixel: a monochrome bitmap of the same size.
        copy = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    } else {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = info.bmWidth;
        format.bmiHeader.biHeight = info.bmHeight;
        format.bmiHeader.biPlanes = 1;
        // The colour copy is always 32 bits per pixel, whatever the source's depth.
        format.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        copy = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    // Two memory DCs: the source is selected into one and the copy into the other, then BitBlt
    // moves the pixels.
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    // On any failure the partial copy is deleted and nullptr returned; the DCs are still released
    // below.
    if (copy == nullptr || from == nullptr || to == nullptr) {
        if (copy != nullptr) {
            DeleteObject(copy);
        }
        copy = nullptr;
    } else {
        HGDIOBJ formerFrom = SelectObject(from, source);
        HGDIOBJ formerTo = SelectObject(to, copy);
        // A source selected into another DC cannot be read: no copy then.
        if (formerFrom == nullptr || !BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY)) {
            // The copy is selected out before DeleteObject so it is not deleted while still
            // selected in a DC.
            SelectObject(to, formerTo);
            DeleteObject(copy);
            copy = nullptr;
        } else {
            SelectObject(to, formerTo);
        }
        if (formerFrom != nullptr) {
            // Puts the DC's former bitmap back so the caller's source leaves this DC.
            SelectObject(from, formerFrom);
        }
    }
    if (from != nullptr) {
        DeleteDC(from);
    }
    if (to != nullptr) {
        DeleteDC(to);
    }
    return copy;
}

}  // namespace

extern "C" {

// The mask is required and the colour bitmap optional; the table receives copies, so the caller's
// own bitmaps stay with the caller.
HICON WINAPI CreateIconIndirect(PICONINFO info)
{
    if (info == nullptr || info->hbmMask == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HBITMAP mask = CopyBitmap(info->hbmMask, true);
    HBITMAP color = info->hbmColor != nullptr ? CopyBitmap(info->hbmColor, false) : nullptr;
    // A colour bitmap that was given but could not be copied fails the whole call, and any copy
    // already made is freed.
    if (mask == nullptr || (info->hbmColor != nullptr && color == nullptr)) {
        if (mask != nullptr) {
            DeleteObject(mask);
        }
        if (color != nullptr) {
            DeleteObject(color);
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const POINT hotspot{LONG(info->xHotspot), LONG(info->yHotspot)};
    // fIcon FALSE means a cursor, so the first argument is true for cursors.
    return CursorIconTable::Instance().AddCreated(info->fIcon == FALSE, mask, color, hotspot);
}

BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info)
{
    HBITMAP mask = nullptr;
    HBITMAP color = nullptr;
    POINT hotspot{};
    bool cursor = false;
    if (info == nullptr || !CursorIconTable::Instance().Created(icon, &mask, &color, &hotspot, &cursor)) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    info->fIcon = cursor ? FALSE : TRUE;
    info->xHotspot = DWORD(hotspot.x);
    info->yHotspot = DWORD(hotspot.y);
    // The caller gets fresh copies, never the table's own bitmaps.
    info->hbmMask = CopyBitmap(mask, true);
    info->hbmColor = color != nullptr ? CopyBitmap(color, false) : nullptr;
    // The result follows the mask copy alone; hbmColor may be null while TRUE is returned.
    return info->hbmMask != nullptr ? TRUE : FALSE;
}

BOOL WINAPI DestroyIcon(HICON icon)
{
    if (!CursorIconTable::Instance().Destroy(icon)) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
