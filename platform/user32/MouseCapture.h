// The window that has captured the mouse: it gets every mouse message, in its
// own client coordinates, until the capture is released or the window goes.
#pragma once

#include "win32/user32.h"

namespace win32layer {

class MouseCapture {
public:
    static MouseCapture& Instance();

    HWND Window() const { return capture_; }
    // SetCapture for a local window, ReleaseCapture with NULL: returns the
    // former capture window, which gets WM_CAPTURECHANGED.
    HWND Set(HWND window);
    // The window is being destroyed: its capture is released.
    void WindowGoing(HWND window);

private:
    MouseCapture() = default;

    HWND capture_ = nullptr;
};

}  // namespace win32layer
