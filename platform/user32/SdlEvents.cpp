/*
 * Pump drains SDL's queue, and Translate hands each event to a handler by type. The key handler
 * updates InputState's async key state and posts key messages whose lParam holds the scan code and
 * flags; text events post one WM_CHAR per Latin-1 character with the last key press's lParam.
 * Mouse handlers set the screen cursor position and post mouse messages. Window events rebuild the
 * window's rectangle from SDL's client origin and size plus the frame insets and send WM_MOVE or
 * WM_SIZE, or else activate, repaint or close. SDL window ids map to handles through
 * SdlVideo::HandleOf and are checked with IsWindow.
 */
#include "SdlEvents.h"

#include "InputState.h"
#include "KeyTable.h"
#include "SdlVideo.h"
#include "UpdateRegion.h"
#include "WindowFrame.h"
#include "win32/layer.h"

#include <SDL2/SDL.h>

namespace win32layer {
namespace {

// The lParam of the last key press: WM_CHAR carries it like the key message
// that gave the character.
LPARAM lastKeyDown = 1;

HWND TargetOf(Uint32 windowId)
{
    const HWND handle = SdlVideo::HandleOf(windowId);
    // A handle that no longer names a window gives NULL, so the events of a destroyed window are
    // dropped.
    return IsWindow(handle) ? handle : nullptr;
}

// Keys go to the window SDL names, else to the active one.
HWND KeyTarget(Uint32 windowId)
{
    const HWND target = TargetOf(windowId);
    return target != nullptr ? target : InputState::Instance().Active();
}

void MoveCursor(HWND target, int x, int y)
{
    // SDL gives client coordinates; the cursor is kept in screen coordinates.
    POINT position{x, y};
    ClientToScreen(target, &position);
    InputState::Instance().SetCursorPosition(position);
}

void OnKey(const SDL_KeyboardEvent& key)
{
    const KeyEntry* entry = KeyTable::FromSdl(key.keysym.scancode);
    // A key without a table entry is dropped before the async state is touched.
    if (entry == nullptr) {
        return;
    }
    InputState& input = InputState::Instance();
    const bool down = key.type == SDL_KEYDOWN;
    const UINT virtualKey = KeyTable::VirtualKey(*entry, (key.keysym.mod & KMOD_NUM) != 0);
    const UINT sidedKey = KeyTable::SidedKey(virtualKey, entry->scanCode, entry->extended);
    // Read before SetAsyncKey so that the previous state is still seen for the repeat flag.
    const bool wasDown = input.AsyncDown(sidedKey);
    input.SetAsyncKey(virtualKey, sidedKey, down);
    const HWND target = KeyTarget(key.windowID);
    if (target == nullptr) {
        return;
    }
    // With Alt (and without Ctrl, which makes Alt a character shift) keys are
    // system keys; so is F10 and the Alt key itself.
    const bool altDown = virtualKey == VK_MENU ? down : (key.keysym.mod & KMOD_ALT) != 0;
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    // Example: Alt+F4 with Ctrl up gives WM_SYSKEYDOWN, Ctrl+Alt+E gives WM_KEYDOWN, and F10 is a
    // system key in any case.
    const bool system = ((altDown || virtualKey == VK_MENU) && !control) || virtualKey == VK_F10;
    DWORD flags = entry->scanCode;
    if (entry->extended) {
        flags |= KF_EXTENDED;
    }
    if (system && altDown) {
        flags |= KF_ALTDOWN;
    }
    // Key releases always carry the previous-state flag; presses carry it when the key was already
    // down or SDL reports a repeat.
    if (!down || wasDown || key.repeat != 0) {
        flags |= KF_REPEAT;
    }
    if (!down) {
        flags |= KF_UP;
    }
    // The repeat count of 1 fills the low word and the flags fill the high word. Example: a first
    // press of scan code 0x1E gives 0x001E0001, and its release, adding KF_REPEAT and KF_UP, gives
    // 0xC01E0001.
    const LPARAM lParam = static_cast<LPARAM>(static_cast<DWORD>(1u | (flags << 16)));
    if (down) {
        // Only presses are kept, so each character carries the lParam of the key that gave it.
        lastKeyDown = lParam;
    }
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessageA(target, message, virtualKey, lParam);
}

void OnText(const SDL_TextInputEvent& text)
{
    const HWND target = KeyTarget(text.windowID);
    if (target == nullptr) {
        return;
    }
    // Right Alt is taken for the character shift (AltGr): only left Alt makes
    // system characters.
    const InputState& input = InputState::Instance();
    const bool system = input.AsyncDown(VK_LMENU) && !input.AsyncDown(VK_CONTROL);
    // Converted from UTF-8 first; the unsigned char cast keeps characters above 127 from becoming
    // a negative wParam.
    for (char character : Utf8ToLatin1(text.text)) {
        PostMessageA(target, system ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(character), lastKeyDown);
    }
}

void OnMotion(const SDL_MouseMotionEvent& motion)
{
    const HWND target = TargetOf(motion.windowID);
    if (target == nullptr) {
        return;
    }
    MoveCursor(target, motion.x, motion.y);
    // WM_SETCURSOR is sent before the move is posted, so the window sets its cursor ahead of
    // handling the move.
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    PostMessageA(target, WM_MOUSEMOVE, InputState::Instance().MouseKeys(), MAKELPARAM(motion.x, motion.y));
}

void OnButton(const SDL_MouseButtonEvent& button)
{
    UINT virtualKey = 0;
    UINT pressMessage = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        virtualKey = VK_LBUTTON;
        pressMessage = WM_LBUTTONDOWN;
        break;
    case SDL_BUTTON_RIGHT:
        virtualKey = VK_RBUTTON;
        pressMessage = WM_RBUTTONDOWN;
        break;
    case SDL_BUTTON_MIDDLE:
        virtualKey = VK_MBUTTON;
        pressMessage = WM_MBUTTONDOWN;
        break;
    default: return;
    }
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // The async state follows the button even when the event names no known window.
    InputState::Instance().SetAsyncKey(virtualKey, virtualKey, down);
    const HWND target = TargetOf(button.windowID);
    const Window* window = WindowTable::Instance().Find(target);
    if (window == nullptr) {
        return;
    }
    MoveCursor(target, button.x, button.y);
    // Relies on each button's release being its press plus 1 and its double click plus 2. For
    // example, WM_LBUTTONDOWN 0x201 gives 0x202 and 0x203.
    UINT message = down ? pressMessage : pressMessage + 1;
    // Without CS_DBLCLKS in the class, a second click stays a plain press.
    if (down && button.clicks == 2 && (window->classStyle & CS_DBLCLKS) != 0) {
        message = pressMessage + 2;
    }
    PostMessageA(target, message, InputState::Instance().MouseKeys(), MAKELPARAM(button.x, button.y));
}

void OnWheel(const SDL_MouseWheelEvent& wheel)
{
    const HWND target = KeyTarget(wheel.windowID);
    int notches = wheel.y;
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    // With no target, or a scroll of zero notches, nothing is posted.
    if (target == nullptr || notches == 0) {
        return;
    }
    const POINT cursor = InputState::Instance().Cursor();
    // Two notches give a wheel delta of 240 in the high word; the position is the screen cursor
    // from the last motion or click.
    PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(InputState::Instance().MouseKeys(), notches * WHEEL_DELTA),
                 MAKELPARAM(cursor.x, cursor.y));
}

// SDL reports the client area's new origin.
void OnMoved(HWND target, int x, int y)
{
    Window* window = WindowTable::Instance().Find(target);
    const POINT old = WindowFrame::ClientOrigin(*window);
    // An unchanged origin sends nothing, so repeated reports do not cause repeated WM_MOVE
    // messages.
    if (old.x == x && old.y == y) {
        return;
    }
    const RECT insets = WindowFrame::Insets(*window);
    const LONG width = window->rect.right - window->rect.left;
    const LONG height = window->rect.bottom - window->rect.top;
    // The rectangle includes the frame. Example: insets of 8 left and 31 top with a new client
    // origin of (100, 200) give left 92 and top 169, and the width and height are kept.
    window->rect.left = x - insets.left;
    window->rect.top = y - insets.top;
    window->rect.right = window->rect.left + width;
    window->rect.bottom = window->rect.top + height;
    SendMessageA(target, WM_MOVE, 0, MAKELPARAM(x, y));
}

// SDL reports the client area's new size.
void OnResized(HWND target, int width, int height)
{
    Window* window = WindowTable::Instance().Find(target);
    const SIZE old = WindowFrame::ClientSize(*window);
    if (old.cx == width && old.cy == height) {
        return;
    }
    const RECT insets = WindowFrame::Insets(*window);
    // Example: insets of 8, 31, 8 and 8 around a 640 x 480 client give a rectangle 656 wide and
    // 519 high.
    window->rect.right = window->rect.left + insets.left + width + insets.right;
    window->rect.bottom = window->rect.top + insets.top + height + insets.bottom;
    // The whole window is marked for repainting before WM_SIZE is sent.
    UpdateRegion::Invalidate(*window, nullptr, true);
    SendMessageA(target, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

void OnWindowEvent(const SDL_WindowEvent& event)
{
    const HWND target = TargetOf(event.windowID);
    if (target == nullptr) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // The whole client area is invalidated with erasing, then the pixels already drawn are
        // shown at once.
        InvalidateRect(target, nullptr, TRUE);
        SdlVideo::Present(*WindowTable::Instance().Find(target));
        break;
    case SDL_WINDOWEVENT_MOVED: OnMoved(target, event.data1, event.data2); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: OnResized(target, event.data1, event.data2); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: InputState::Instance().Activate(target); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: InputState::Instance().Deactivate(target); break;
    // Posted rather than destroying the window, so the program decides whether to close.
    case SDL_WINDOWEVENT_CLOSE: PostMessageA(target, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

void Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key); break;
    case SDL_TEXTINPUT: OnText(event.text); break;
    case SDL_MOUSEMOTION: OnMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnButton(event.button); break;
    case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    default: break;  // the layer's wake-up events among others
    }
}

}  // namespace

void SdlEvents::Pump()
{
    if (!SdlVideo::Running()) {
        return;
    }
    SDL_Event event;
    // Drains every waiting event without blocking.
    while (SDL_PollEvent(&event) != 0) {
        Translate(event);
    }
}

}  // namespace win32layer
