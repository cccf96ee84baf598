/*
 * Holds one shared record of key, mouse, cursor and activation state for the user32 functions. Key
 * changes go through SetKey into one of two 256-entry byte tables: async_ for the physical state
 * and read_ for the state left by messages taken from the queue. scan_ holds the same keys by DIK
 * code. Each byte packs down, toggled and pressed-since-read bits. Cursor shape and visibility
 * changes go through ApplyCursor, and clip changes through SdlVideo::ConfineMouse; both skip the
 * display while it is not running. Activation sends WM_ACTIVATE and then tells KeyboardFocus.
 */
#include "InputState.h"

#include "CursorIconTable.h"
#include "KeyTable.h"
#include "KeyboardFocus.h"
#include "WindowFrame.h"
#include "../sdl/SdlVideo.h"

#include <algorithm>

namespace win32layer {
namespace {

// Maps a left modifier to its right twin and back; any other key maps to itself, so the shared-key
// check in SetKey then looks at that key alone.
UINT Pair(UINT sidedKey)
{
    switch (sidedKey) {
    case VK_LSHIFT: return VK_RSHIFT;
    case VK_RSHIFT: return VK_LSHIFT;
    case VK_LCONTROL: return VK_RCONTROL;
    case VK_RCONTROL: return VK_LCONTROL;
    case VK_LMENU: return VK_RMENU;
    case VK_RMENU: return VK_LMENU;
    default: return sidedKey;
    }
}

}  // namespace

InputState& InputState::Instance()
{
    // Allocated once and never deleted.
    static InputState* state = new InputState;
    return *state;
}

void InputState::SetKey(BYTE* keys, UINT virtualKey, UINT sidedKey, bool down)
{
    // Codes above 0xFF would index past the 256-entry tables, so they are dropped.
    if (virtualKey > 0xFF || sidedKey > 0xFF) {
        return;
    }
    Press(keys[sidedKey], down);
    if (virtualKey != sidedKey) {  // the shared modifier key is down while either side is
        // E.g. left Shift released while right Shift is held leaves VK_SHIFT down.
        Press(keys[virtualKey], (keys[sidedKey] & kDown) != 0 || (keys[Pair(sidedKey)] & kDown) != 0);
    }
}

void InputState::Press(BYTE& key, bool down)
{
    // Only an up-to-down transition flips the toggle and sets pressed-since-read, so repeated
    // downs while held do not toggle again.
    if (down && (key & kDown) == 0) {
        key ^= kToggled;
        key |= kPressedSinceRead;
    }
    key = down ? static_cast<BYTE>(key | kDown) : static_cast<BYTE>(key & ~kDown);
}

void InputState::SetAsyncKey(UINT virtualKey, UINT sidedKey, bool down) { SetKey(async_, virtualKey, sidedKey, down); }

bool InputState::AsyncDown(UINT virtualKey) const { return virtualKey <= 0xFF && (async_[virtualKey] & kDown) != 0; }

SHORT InputState::TakeAsyncKey(UINT virtualKey)
{
    if (virtualKey > 0xFF) {
        return 0;
    }
    BYTE& key = async_[virtualKey];
    // Bit 15 reports down and bit 0 a press since the last call; a key pressed and released
    // between calls gives 0x0001.
    const SHORT result = static_cast<SHORT>(((key & kDown) != 0 ? 0x8000 : 0) | ((key & kPressedSinceRead) ? 1 : 0));
    key &= static_cast<BYTE>(~kPressedSinceRead);
    return result;
}

void InputState::NoteMessageRead(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const UINT virtualKey = static_cast<UINT>(msg.wParam);
        // The scan code in lParam bits 16 to 23 and the extended flag in bit 24 pick the left or
        // right modifier.
        const BYTE scanCode = static_cast<BYTE>((msg.lParam >> 16) & 0xFF);
        const bool extended = (msg.lParam & (1 << 24)) != 0;
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        SetKey(read_, virtualKey, KeyTable::SidedKey(virtualKey, scanCode, extended), down);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    // Double-clicks count as presses.
    case WM_LBUTTONUP: SetKey(read_, VK_LBUTTON, VK_LBUTTON, msg.message != WM_LBUTTONUP); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: SetKey(read_, VK_RBUTTON, VK_RBUTTON, msg.message != WM_RBUTTONUP); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: SetKey(read_, VK_MBUTTON, VK_MBUTTON, msg.message != WM_MBUTTONUP); break;
    default: break;
    }
}

SHORT InputState::Key(UINT virtualKey) const
{
    if (virtualKey > 0xFF) {
        return 0;
    }
    const BYTE key = read_[virtualKey];
    // Down sets 0xFF80, so the SHORT is negative; only the toggle bit is added, so
    // pressed-since-read never shows here.
    return static_cast<SHORT>(((key & kDown) != 0 ? 0xFF80 : 0) | (key & kToggled));
}

WPARAM InputState::MouseKeys() const
{
    WPARAM keys = 0;
    if (AsyncDown(VK_LBUTTON)) {
        keys |= MK_LBUTTON;
    }
    if (AsyncDown(VK_RBUTTON)) {
        keys |= MK_RBUTTON;
    }
    if (AsyncDown(VK_MBUTTON)) {
        keys |= MK_MBUTTON;
    }
    if (AsyncDown(VK_SHIFT)) {
        keys |= MK_SHIFT;
    }
    if (AsyncDown(VK_CONTROL)) {
        keys |= MK_CONTROL;
    }
    return keys;
}

void InputState::SetScanKey(BYTE scanCode, bool extended, bool down)
{
    // Bit 7 of the scan code is replaced by the extended flag: scan code 0x1D marked extended
    // becomes 0x9D.
    const BYTE code = static_cast<BYTE>((scanCode & 0x7F) | (extended ? 0x80 : 0));
    // Stores only kDown or zero; the scan table keeps no toggle or press history.
    scan_[code] = down ? kDown : 0;
}

void InputState::AddMovement(int dx, int dy, int wheel)
{
    moveX_ += dx;
    moveY_ += dy;
    wheel_ += wheel;
}

void InputState::TakeMovement(int* dx, int* dy, int* wheel)
{
    *dx = moveX_;
    *dy = moveY_;
    *wheel = wheel_;
    moveX_ = moveY_ = wheel_ = 0;
}

void InputState::SetCursorPosition(POINT screen)
{
    if (clipped_) {
        // The bound is right - 1 because right is exclusive; std::max keeps the upper bound at or
        // above the lower one for an empty or inverted rectangle, as std::clamp requires.
        screen.x = std::clamp(screen.x, clip_.left, std::max(clip_.left, clip_.right - 1));
        screen.y = std::clamp(screen.y, clip_.top, std::max(clip_.top, clip_.bottom - 1));
    }
    cursor_ = screen;
}

void InputState::SetClip(const RECT* screenRect)
{
    clipped_ = screenRect != nullptr;
    if (clipped_) {
        clip_ = *screenRect;
        // The current position is pulled inside the new rectangle at once.
        SetCursorPosition(cursor_);
    }
    // The display confines the pointer per window: the rectangle goes to the
    // top-level windows it overlaps, in their client coordinates.
    if (!SdlVideo::Running()) {
        return;
    }
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->sdlWindow == nullptr) {
            continue;
        }
        if (!clipped_) {
            SdlVideo::ConfineMouse(*window, nullptr);
            continue;
        }
        const POINT origin = WindowFrame::ClientOrigin(*window);
        const SIZE size = WindowFrame::ClientSize(*window);
        // Converts to client coordinates and trims to the client area: clip {100,100,500,400} with
        // origin (200,150) and client size 640x480 gives {0,0,300,250}.
        const int left = std::max<int>(clip_.left - origin.x, 0);
        const int top = std::max<int>(clip_.top - origin.y, 0);
        const int right = std::min<int>(clip_.right - origin.x, size.cx);
        const int bottom = std::min<int>(clip_.bottom - origin.y, size.cy);
        // A window the rectangle misses gets no call and keeps whatever confinement it had.
        if (right > left && bottom > top) {
            const RECT area{left, top, right, bottom};
            SdlVideo::ConfineMouse(*window, &area);
        }
    }
}

bool InputState::Clip(RECT* rect) const
{
    if (clipped_) {
        *rect = clip_;
    }
    return clipped_;
}

HCURSOR InputState::SetShape(HCURSOR cursor)
{
    const HCURSOR previous = shape_;
    shape_ = cursor;
    // Once any shape has been set, a null shape hides the cursor.
    shapeSet_ = true;
    ApplyCursor();
    return previous;
}

int InputState::ChangeShowCount(bool show)
{
    showCount_ += show ? 1 : -1;
    ApplyCursor();
    return showCount_;
}

void InputState::ApplyCursor() const
{
    if (!SdlVideo::Running()) {
        return;
    }
    // Visible while the count is not negative and no null shape has been set; two
    // ChangeShowCount(false) calls from 0 leave -2 and hide it.
    const bool visible = showCount_ >= 0 && (!shapeSet_ || shape_ != nullptr);
    CursorShape shape = CursorShape::Arrow;
    // The SDL cursor changes only when the table knows the handle; otherwise the previous shape
    // stays.
    if (visible && shape_ != nullptr && CursorIconTable::Instance().Shape(shape_, &shape)) {
        SdlVideo::SetCursor(shape);
    }
    SdlVideo::ShowCursor(visible);
}

void InputState::Activate(HWND window)
{
    // Activating the window already active, or a handle that is no longer a window, does nothing.
    if (window == active_ || !IsWindow(window)) {
        return;
    }
    const HWND previous = active_;
    // active_ is set before any message is sent, so the handlers see the new active window.
    active_ = window;
    if (previous != nullptr && IsWindow(previous)) {
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    }
    // The previous window's WM_ACTIVATE handler may activate another window; then this one is not
    // told it became active.
    if (active_ == window) {
        SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    }
    // Focus follows active_, which may differ from `window` after the messages.
    KeyboardFocus::Instance().ActiveChanged(active_);
}

void InputState::Deactivate(HWND window)
{
    if (window == nullptr || window != active_) {
        return;
    }
    // Cleared before WM_ACTIVATE so the handler sees no active window; lParam 0 says no window
    // gains activation.
    active_ = nullptr;
    SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
    KeyboardFocus::Instance().ActiveChanged(active_);
}

}  // namespace win32layer
