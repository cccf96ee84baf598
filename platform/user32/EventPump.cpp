/*
 * Reads each waiting display event and turns it into Windows messages for the window it concerns,
 * updating the shared InputState (key state, cursor position, accumulated movement) before the
 * message leaves. Pump feeds the input script first, then drains SdlEvents::Next, and Translate
 * hands each event to a handler by kind. Keys, text and the wheel go to the focus window, else the
 * event's window, else the active one; mouse events go to the capture window while it exists. Each
 * key press stores its lParam in lastKeyDown, which the text events that follow reuse. Moves and
 * resizes correct the window's outer rectangle before WM_MOVE or WM_SIZE is sent.
 */
#include "EventPump.h"

#include "InputState.h"
#include "KeyTable.h"
#include "KeyboardFocus.h"
#include "MouseCapture.h"
#include "ScriptedInput.h"
#include "UpdateRegion.h"
#include "WindowFrame.h"
#include "../shell32/FileDrops.h"
#include "../sdl/SdlEvents.h"
#include "../sdl/SdlVideo.h"
#include "win32/layer.h"

namespace win32layer {
namespace {

// The lParam of the last key press: WM_CHAR carries it like the key message
// that gave the character.
LPARAM lastKeyDown = 1;

// A window that is gone or unnamed gives null, and most handlers then drop the event.
HWND TargetOf(const VideoEvent& event) { return IsWindow(event.window) ? event.window : nullptr; }

// Keys and the wheel go to the focus window; while no window has the focus,
// to the window the display names, else to the active one.
HWND KeyTarget(const VideoEvent& event)
{
    // The stored focus can name a window destroyed since, hence the IsWindow check before using
    // it.
    const HWND focus = KeyboardFocus::Instance().Window();
    if (focus != nullptr && IsWindow(focus)) {
        return focus;
    }
    const HWND target = TargetOf(event);
    return target != nullptr ? target : InputState::Instance().Active();
}

// The capture window takes the mouse wherever it is, the position turned into
// its client coordinates; otherwise the window the display names.
HWND MouseTarget(HWND source, int* x, int* y)
{
    const HWND capture = MouseCapture::Instance().Window();
    // Without a live capture window, or without a source to convert from, the position stays in
    // the source's client coordinates.
    if (source == nullptr || capture == nullptr || !IsWindow(capture)) {
        return source;
    }
    // Example: point (10,20) in a source whose client origin is at screen (100,100) becomes
    // (110,120); with the capture client at (50,60) it arrives as (60,60).
    POINT position{*x, *y};
    ClientToScreen(source, &position);
    ScreenToClient(capture, &position);
    *x = position.x;
    *y = position.y;
    return capture;
}

// Records the jump from the last known screen position as relative movement, then stores the new
// position; old (100,100) and new (130,90) add movement (30,-10).
void MoveCursor(HWND target, int x, int y)
{
    POINT position{x, y};
    ClientToScreen(target, &position);
    InputState& input = InputState::Instance();
    const POINT old = input.Cursor();
    input.AddMovement(position.x - old.x, position.y - old.y, 0);
    input.SetCursorPosition(position);
}

void OnKey(const VideoEvent& key)
{
    // Scan-code state is recorded before the key table lookup, so a key with no table entry still
    // shows there but sends no message.
    InputState::Instance().SetScanKey(key.scanCode, key.extended, key.down);
    const KeyEntry* entry = KeyTable::FromScanCode(key.scanCode, key.extended);
    if (entry == nullptr) {
        return;
    }
    InputState& input = InputState::Instance();
    const bool down = key.down;
    const UINT virtualKey = KeyTable::VirtualKey(*entry, key.numLock);
    const UINT sidedKey = KeyTable::SidedKey(virtualKey, entry->scanCode, entry->extended);
    // Read before SetAsyncKey so it holds the previous state; a press while the key is already
    // down is flagged as a repeat.
    const bool wasDown = input.AsyncDown(sidedKey);
    input.SetAsyncKey(virtualKey, sidedKey, down);
    const HWND target = KeyTarget(key);
    if (target == nullptr) {
        return;
    }
    // With Alt (and without Ctrl, which makes Alt a character shift) keys are
    // system keys; so is F10 and the Alt key itself.
    const bool altDown = virtualKey == VK_MENU ? down : key.alt;
    const bool control = key.control;
    const bool system = ((altDown || virtualKey == VK_MENU) && !control) || virtualKey == VK_F10;
    // These flags form the high word of lParam: scan code in bits 16 to 23, then the KF_ bits
    // shifted up by 16, with a repeat count of 1 in the low word.
    DWORD flags = entry->scanCode;
    if (entry->extended) {
        flags |= KF_EXTENDED;
    }
    if (system && altDown) {
        flags |= KF_ALTDOWN;
    }
    // A release always carries KF_REPEAT, since the key was down before it.
    if (!down || wasDown || key.repeat) {
        flags |= KF_REPEAT;
    }
    if (!down) {
        flags |= KF_UP;
    }
    // Example: first press of scan code 0x1E, not extended, gives 0x001E0001; its release adds
    // KF_REPEAT and KF_UP, giving 0xC01E0001.
    const LPARAM lParam = static_cast<LPARAM>(static_cast<DWORD>(1u | (flags << 16)));
    if (down) {
        // Only presses are kept, so WM_CHAR never carries the flags of a release.
        lastKeyDown = lParam;
    }
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessageA(target, message, virtualKey, lParam);
}

void OnText(const VideoEvent& text)
{
    const HWND target = KeyTarget(text);
    if (target == nullptr) {
        return;
    }
    // Right Alt is taken for the character shift (AltGr): only left Alt makes
    // system characters.
    const InputState& input = InputState::Instance();
    const bool system = input.AsyncDown(VK_LMENU) && !input.AsyncDown(VK_CONTROL);
    for (char character : Utf8ToLatin1(text.text)) {
        PostMessageA(target, system ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(character), lastKeyDown);
    }
}

void OnMotion(const VideoEvent& motion)
{
    const HWND source = TargetOf(motion);
    if (source == nullptr) {
        return;
    }
    MoveCursor(source, motion.x, motion.y);
    int x = motion.x;
    int y = motion.y;
    const HWND target = MouseTarget(source, &x, &y);
    // A captured mouse sets no cursor: the capture window keeps its own.
    if (target == source && MouseCapture::Instance().Window() == nullptr) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    // MouseKeys supplies the current button and modifier state for wParam.
    PostMessageA(target, WM_MOUSEMOVE, InputState::Instance().MouseKeys(), MAKELPARAM(x, y));
}

void OnButton(const VideoEvent& button)
{
    // Only left, right and middle buttons are handled; other buttons leave no trace, not even in
    // the key state.
    const UINT virtualKey = button.button;
    UINT pressMessage = 0;
    switch (virtualKey) {
    case VK_LBUTTON: pressMessage = WM_LBUTTONDOWN; break;
    case VK_RBUTTON: pressMessage = WM_RBUTTONDOWN; break;
    case VK_MBUTTON: pressMessage = WM_MBUTTONDOWN; break;
    default: return;
    }
    const bool down = button.down;
    // The key state is updated before the target check, so it stays correct when the window is
    // already gone.
    InputState::Instance().SetAsyncKey(virtualKey, virtualKey, down);
    const HWND source = TargetOf(button);
    if (source == nullptr) {
        return;
    }
    MoveCursor(source, button.x, button.y);
    int x = button.x;
    int y = button.y;
    const HWND target = MouseTarget(source, &x, &y);
    const Window* window = WindowTable::Instance().Find(target);
    // Relies on the Windows message layout: release is press + 1 and double click press + 2, e.g.
    // WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK. The double click is sent only when the
    // target's class has CS_DBLCLKS; otherwise a second click is a plain press.
    UINT message = down ? pressMessage : pressMessage + 1;
    if (down && button.clicks == 2 && (window->classStyle & CS_DBLCLKS) != 0) {
        message = pressMessage + 2;
    }
    PostMessageA(target, message, InputState::Instance().MouseKeys(), MAKELPARAM(x, y));
}

void OnWheel(const VideoEvent& wheel)
{
    const HWND target = KeyTarget(wheel);
    const int notches = wheel.notches;
    if (target == nullptr || notches == 0) {
        return;
    }
    // Two notches add 240 to the wheel movement; WM_MOUSEWHEEL carries the cursor in screen
    // coordinates, not client ones.
    InputState::Instance().AddMovement(0, 0, notches * WHEEL_DELTA);
    const POINT cursor = InputState::Instance().Cursor();
    PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(InputState::Instance().MouseKeys(), notches * WHEEL_DELTA),
                 MAKELPARAM(cursor.x, cursor.y));
}

// The display reports the client area's new origin.
void OnMoved(HWND target, int x, int y)
{
    Window* window = WindowTable::Instance().Find(target);
    const POINT old = WindowFrame::ClientOrigin(*window);
    // An unchanged origin sends no WM_MOVE, so repeated reports of the same place stay silent.
    if (old.x == x && old.y == y) {
        return;
    }
    const RECT insets = WindowFrame::Insets(*window);
    const LONG width = window->rect.right - window->rect.left;
    const LONG height = window->rect.bottom - window->rect.top;
    // The outer rectangle shifts by the same amount and keeps its size; with insets left 4 and top
    // 30, a client origin of (200,150) puts the outer corner at (196,120).
    window->rect.left = x - insets.left;
    window->rect.top = y - insets.top;
    window->rect.right = window->rect.left + width;
    window->rect.bottom = window->rect.top + height;
    SendMessageA(target, WM_MOVE, 0, MAKELPARAM(x, y));
}

// The display reports the client area's new size.
void OnResized(HWND target, int width, int height)
{
    Window* window = WindowTable::Instance().Find(target);
    const SIZE old = WindowFrame::ClientSize(*window);
    // An unchanged size sends no WM_SIZE and invalidates nothing.
    if (old.cx == width && old.cy == height) {
        return;
    }
    const RECT insets = WindowFrame::Insets(*window);
    // Outer size is client plus both insets; a 640x480 client with insets 4, 30, 4, 4 gives a
    // 648x514 outer rectangle. WM_SIZE is always sent with SIZE_RESTORED.
    window->rect.right = window->rect.left + insets.left + width + insets.right;
    window->rect.bottom = window->rect.top + insets.top + height + insets.bottom;
    UpdateRegion::Invalidate(*window, nullptr, true);
    SendMessageA(target, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

// The player closes the program: the script's quit, not SDL's own (that
// follows the last window's close button, which already sent WM_CLOSE).
void OnQuit()
{
    // Quit events that the script did not push are ignored.
    if (!ScriptedInput::Instance().TakePushedQuit()) {
        return;
    }
    // Only top-level windows that have a display window receive WM_CLOSE.
    for (const Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->sdlWindow != nullptr) {
            PostMessageA(window->handle, WM_CLOSE, 0, 0);
        }
    }
}

void Translate(const VideoEvent& event)
{
    switch (event.kind) {
    case VideoEvent::Kind::Key: OnKey(event); return;
    case VideoEvent::Kind::Text: OnText(event); return;
    case VideoEvent::Kind::Motion: OnMotion(event); return;
    case VideoEvent::Kind::Button: OnButton(event); return;
    case VideoEvent::Kind::Wheel: OnWheel(event); return;
    case VideoEvent::Kind::Quit: OnQuit(); return;
    // Drop events pass on even when TargetOf gives null; the kinds handled after this switch need
    // a live window.
    case VideoEvent::Kind::DropBegin: FileDrops::Begin(TargetOf(event)); return;
    case VideoEvent::Kind::DropFile: FileDrops::File(TargetOf(event), event.text); return;
    case VideoEvent::Kind::DropComplete: FileDrops::Complete(TargetOf(event)); return;
    default: break;
    }
    const HWND target = TargetOf(event);
    if (target == nullptr) {
        return;
    }
    switch (event.kind) {
    case VideoEvent::Kind::Exposed:
        // Exposed invalidates the whole client for repainting and presents the current picture at
        // once.
        InvalidateRect(target, nullptr, TRUE);
        SdlVideo::Present(*WindowTable::Instance().Find(target));
        break;
    case VideoEvent::Kind::Moved: OnMoved(target, event.x, event.y); break;
    case VideoEvent::Kind::Resized: OnResized(target, event.x, event.y); break;
    case VideoEvent::Kind::FocusGained: InputState::Instance().Activate(target); break;
    case VideoEvent::Kind::FocusLost: InputState::Instance().Deactivate(target); break;
    case VideoEvent::Kind::Close: PostMessageA(target, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

}  // namespace

void EventPump::Pump()
{
    // Checked first, so the script is not fed before the display has started.
    if (!SdlVideo::Running()) {
        return;
    }
    // Script steps are pushed before reading, so they are handled in this same pump.
    ScriptedInput::Instance().Feed();
    VideoEvent event;
    while (SdlEvents::Next(&event)) {
        Translate(event);
    }
}

}  // namespace win32layer
