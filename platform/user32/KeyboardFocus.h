// The thread's focus window, which gets the key messages. It lives inside
// the active top-level window: activation moves it there (DefWindowProcA on
// WM_ACTIVATE) and a focus left outside the active window is taken away.
#pragma once

#include "win32/user32.h"

namespace win32layer {

class KeyboardFocus {
public:
    static KeyboardFocus& Instance();

    HWND Window() const { return focus_; }
    // SetFocus for an enabled local window or NULL: returns the former focus.
    HWND Set(HWND window);
    // The active window changed (NULL: none is active).
    void ActiveChanged(HWND active);
    // The window is being destroyed: a focus on it or inside it goes.
    void WindowGoing(HWND window);

private:
    KeyboardFocus() = default;
    // WM_KILLFOCUS (wParam NULL) to the focus window, which no window follows.
    void Drop();

    HWND focus_ = nullptr;
};

}  // namespace win32layer
