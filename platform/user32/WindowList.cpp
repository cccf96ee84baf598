// Walking the process's top-level windows, and dialogs from templates, which
// the layer cannot make.
#include "WindowTable.h"
#include "win32/kernel32.h"

extern "C" {

BOOL WINAPI EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A copy of the handles: the callback may create or destroy windows.
    for (HWND handle : win32layer::WindowTable::Instance().Handles()) {
        win32layer::Window* window = win32layer::WindowTable::Instance().FindLocal(handle);
        if (window == nullptr || window->parent != nullptr || window->messageOnly || window->destroying) {
            continue;
        }
        if (!callback(handle, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE, const void*, HWND, DLGPROC, LPARAM)
{
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

}  // extern "C"
