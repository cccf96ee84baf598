// The update region: invalidating, validating and WM_PAINT on demand.
#include "UpdateRegion.h"
#include "WindowTable.h"

using win32layer::UpdateRegion;
using win32layer::Window;
using win32layer::WindowTable;

extern "C" {

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    WindowTable& table = WindowTable::Instance();
    // A null handle invalidates the whole of every window in the table and ignores rect.
    if (handle == nullptr) {
        for (HWND each : table.Handles()) {
            UpdateRegion::Invalidate(*table.Find(each), nullptr, erase != FALSE);
        }
        return TRUE;
    }
    Window* window = table.FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // A null rect is passed on to UpdateRegion as it is.
    UpdateRegion::Invalidate(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    UpdateRegion::Validate(*window, rect);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // The stored update rectangle is copied even when the window is valid, and the erase flag is
    // ignored.
    if (rect != nullptr) {
        *rect = window->update;
    }
    return UpdateRegion::IsInvalid(*window) ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND handle)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // WM_PAINT is sent directly, bypassing the queue, and only when something is invalid and the
    // window is visible. Otherwise nothing happens and TRUE is still returned.
    if (UpdateRegion::IsInvalid(*window) && (window->style & WS_VISIBLE) != 0) {
        SendMessageA(handle, WM_PAINT, 0, 0);
    }
    return TRUE;
}

}  // extern "C"
