#include "KeyboardFocus.h"

#include "InputState.h"
#include "WindowTable.h"

namespace win32layer {

KeyboardFocus& KeyboardFocus::Instance()
{
    static KeyboardFocus* focus = new KeyboardFocus;  // windows may be destroyed by statics at exit
    return *focus;
}

HWND KeyboardFocus::Set(HWND window)
{
    const HWND previous = focus_;
    if (window == previous) {
        return previous;
    }
    if (window != nullptr) {
        // Focus lives in the active window: another top-level window is
        // activated first (its WM_ACTIVATE may already move the focus).
        const HWND topLevel = WindowTable::Instance().TopLevelOf(window);
        if (InputState::Instance().Active() != topLevel) {
            InputState::Instance().Activate(topLevel);
        }
        if (!IsWindow(window) || focus_ == window) {
            return previous;
        }
    }
    const HWND losing = focus_;
    if (losing != nullptr && IsWindow(losing)) {
        SendMessageA(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // The losing window's answer may have destroyed the new one.
    focus_ = window != nullptr && IsWindow(window) ? window : nullptr;
    if (focus_ != nullptr) {
        SendMessageA(focus_, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    }
    return previous;
}

void KeyboardFocus::ActiveChanged(HWND active)
{
    if (focus_ != nullptr && (active == nullptr || WindowTable::Instance().TopLevelOf(focus_) != active)) {
        Drop();
    }
}

void KeyboardFocus::WindowGoing(HWND window)
{
    if (focus_ != nullptr && WindowTable::Instance().IsSelfOrAncestor(window, focus_)) {
        Drop();
    }
}

void KeyboardFocus::Drop()
{
    const HWND losing = focus_;
    focus_ = nullptr;
    if (IsWindow(losing)) {
        SendMessageA(losing, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace win32layer
