#include "MouseCapture.h"

#include "../sdl/SdlVideo.h"

namespace win32layer {

MouseCapture& MouseCapture::Instance()
{
    static MouseCapture* capture = new MouseCapture;  // windows may be destroyed by statics at exit
    return *capture;
}

HWND MouseCapture::Set(HWND window)
{
    const HWND previous = capture_;
    if (window == previous) {
        return previous;
    }
    capture_ = window;
    // The display keeps reporting the pointer outside the window while held.
    SdlVideo::CaptureMouse(window != nullptr);
    if (previous != nullptr && IsWindow(previous)) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

void MouseCapture::WindowGoing(HWND window)
{
    if (window != nullptr && window == capture_) {
        Set(nullptr);
    }
}

}  // namespace win32layer
