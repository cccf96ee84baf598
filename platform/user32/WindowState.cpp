// Enabling and activating windows, and the calls on a dialog's controls.
#include "InputState.h"
#include "WindowTable.h"
#include "win32/kernel32.h"

using win32layer::InputState;
using win32layer::Window;
using win32layer::WindowTable;

extern "C" {

BOOL WINAPI EnableWindow(HWND handle, BOOL enable)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // If the window is already in the requested state, nothing changes and WM_ENABLE is not sent.
    if (wasDisabled == (enable == FALSE)) {
        // The result is the previous state: nonzero when the window was disabled, so enabling a
        // disabled window returns TRUE.
        return wasDisabled ? TRUE : FALSE;
    }
    if (enable) {
        window->style &= ~DWORD(WS_DISABLED);
    } else {
        window->style |= WS_DISABLED;
    }
    // Sent after the style changes, so the handler already sees the new state.
    SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    // An unknown handle counts as not enabled.
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND WINAPI SetActiveWindow(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    // Only top-level windows can be activated; a child gives NULL.
    if (window == nullptr || window->parent != nullptr) {
        return nullptr;
    }
    // Read before Activate so that the caller gets the window that was active before.
    const HWND previous = InputState::Instance().Active();
    InputState::Instance().Activate(handle);
    return previous;
}

BOOL WINAPI SetForegroundWindow(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || window->parent != nullptr) {
        return FALSE;
    }
    InputState::Instance().Activate(handle);
    return TRUE;
}

HWND WINAPI GetForegroundWindow(void) { return InputState::Instance().Active(); }

// Only checks that the handle is a local window; the window order is not touched.
BOOL WINAPI BringWindowToTop(HWND handle) { return WindowTable::Instance().FindLocal(handle) != nullptr; }

BOOL WINAPI LockWindowUpdate(HWND) { return TRUE; }

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    // Gives 0 when the dialog has no control with that id.
    return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowTextA(control, text) : FALSE;
}

}  // extern "C"
