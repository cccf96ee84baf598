// What the layer knows of keyboard, mouse and activation: the physical key
// state as SDL reports it, the state as the key messages read so far leave it,
// the cursor (position, clip rectangle, shape and display counter) and the
// active window.
#pragma once

#include "win32/user32.h"

namespace win32layer {

class InputState {
public:
    static InputState& Instance();

    // sidedKey is VK_LSHIFT and so on for the modifiers, else the key itself.
    void SetAsyncKey(UINT virtualKey, UINT sidedKey, bool down);
    bool AsyncDown(UINT virtualKey) const;
    // GetAsyncKeyState: clears the pressed-since-last-call bit it reports.
    SHORT TakeAsyncKey(UINT virtualKey);
    // Follows a key or mouse-button message taken from the queue.
    void NoteMessageRead(const MSG& msg);
    SHORT Key(UINT virtualKey) const;
    // MK_ bits of the buttons and of Shift and Ctrl, physical state.
    WPARAM MouseKeys() const;

    // DirectInput's view: keys by DIK code (the scan code, 0x80 added for an
    // extended key) and the mouse movement and wheel since the last Take.
    void SetScanKey(BYTE scanCode, bool extended, bool down);
    bool ScanKeyDown(BYTE dikCode) const { return (scan_[dikCode] & kDown) != 0; }
    void AddMovement(int dx, int dy, int wheel);
    // The movement since the previous call, then zero.
    void TakeMovement(int* dx, int* dy, int* wheel);

    POINT Cursor() const { return cursor_; }
    // Kept inside the clip rectangle.
    void SetCursorPosition(POINT screen);
    void SetClip(const RECT* screenRect);
    bool Clip(RECT* rect) const;
    HCURSOR Shape() const { return shape_; }
    HCURSOR SetShape(HCURSOR cursor);
    int ChangeShowCount(bool show);

    HWND Active() const { return active_; }
    // WM_ACTIVATE to the window losing and to the window gaining activation.
    void Activate(HWND window);
    // WM_ACTIVATE (WA_INACTIVE) when `window` is the active one.
    void Deactivate(HWND window);

private:
    InputState() = default;
    void SetKey(BYTE* keys, UINT virtualKey, UINT sidedKey, bool down);
    static void Press(BYTE& key, bool down);
    void ApplyCursor() const;

    static constexpr BYTE kDown = 0x80;
    static constexpr BYTE kToggled = 0x01;
    static constexpr BYTE kPressedSinceRead = 0x02;

    BYTE async_[256] = {};
    BYTE read_[256] = {};
    BYTE scan_[256] = {};
    int moveX_ = 0;
    int moveY_ = 0;
    int wheel_ = 0;
    POINT cursor_{};
    bool clipped_ = false;
    RECT clip_{};
    HCURSOR shape_ = nullptr;
    bool shapeSet_ = false;
    int showCount_ = 0;
    HWND active_ = nullptr;
};

}  // namespace win32layer
