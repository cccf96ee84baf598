// The keyboard focus.
#include "KeyboardFocus.h"
#include "WindowTable.h"

using win32layer::KeyboardFocus;

extern "C" {

HWND WINAPI SetFocus(HWND window)
{
    // A null window clears the focus; a window of another process or a disabled one is refused
    // with null and the focus stays.
    if (window != nullptr) {
        const win32layer::Window* target = win32layer::WindowTable::Instance().FindLocal(window);
        if (target == nullptr || (target->style & WS_DISABLED) != 0) {
            return nullptr;
        }
    }
    return KeyboardFocus::Instance().Set(window);
}

HWND WINAPI GetFocus(void) { return KeyboardFocus::Instance().Window(); }

}  // extern "C"
