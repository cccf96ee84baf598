// The mouse capture.
#include "MouseCapture.h"
#include "WindowTable.h"

using win32layer::MouseCapture;

extern "C" {

HWND WINAPI SetCapture(HWND window)
{
    // Only windows the table finds locally can take the capture. Any other window gets NULL and
    // the capture stays as it was.
    if (win32layer::WindowTable::Instance().FindLocal(window) == nullptr) {
        return nullptr;
    }
    return MouseCapture::Instance().Set(window);
}

HWND WINAPI GetCapture(void) { return MouseCapture::Instance().Window(); }

BOOL WINAPI ReleaseCapture(void)
{
    // Returns TRUE even when nothing held the capture.
    MouseCapture::Instance().Set(nullptr);
    return TRUE;
}

}  // extern "C"
