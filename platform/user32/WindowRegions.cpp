// Window regions: the window keeps its own copy of the rectangles, and the
// region object it was given is deleted, so the caller's handle is stale
// from then on (Windows owns the region after SetWindowRgn).
#include "UpdateRegion.h"
#include "WindowTable.h"
#include "../gdi32/GdiObjectTable.h"
#include "win32/kernel32.h"

using win32layer::GdiObjectTable;
using win32layer::RegionObject;
using win32layer::Window;
using win32layer::WindowTable;

extern "C" {

int WINAPI SetWindowRgn(HWND handle, HRGN region, BOOL redraw)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return 0;
    }
    if (region == nullptr) {
        window->hasRegion = false;
        window->region.clear();
    } else {
        const RegionObject* given = GdiObjectTable::Instance().FindRegion(region);
        if (given == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        window->region = given->rects;
        window->hasRegion = true;
        GdiObjectTable::Instance().Remove(region);
    }
    if (redraw && (window->style & WS_VISIBLE) != 0) {
        win32layer::UpdateRegion::Invalidate(*window, nullptr, true);
    }
    return 1;
}

int WINAPI GetWindowRgn(HWND handle, HRGN region)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    RegionObject* target = GdiObjectTable::Instance().FindRegion(region);
    if (window == nullptr || target == nullptr || !window->hasRegion) {
        return ERROR;
    }
    target->rects = window->region;
    return target->Kind();
}

}  // extern "C"
