// The mouse cursor: position, clipping, shape and the display counter.
#include "CursorIconTable.h"
#include "InputState.h"
#include "WindowFrame.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

using win32layer::CursorIconTable;
using win32layer::InputState;
using win32layer::Window;
using win32layer::WindowFrame;
using win32layer::WindowTable;

extern "C" {

BOOL WINAPI GetCursorPos(LPPOINT point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = InputState::Instance().Cursor();
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y)
{
    InputState& input = InputState::Instance();
    // The warp below uses the position as InputState holds it after this set, not x and y
    // directly.
    input.SetCursorPosition(POINT{x, y});
    // Without video running, only the stored position changes.
    if (!win32layer::SdlVideo::Running()) {
        return TRUE;
    }
    const POINT target = input.Cursor();
    // The first top-level window with an SDL window whose client area contains the target gets the
    // warp, in client coordinates. For example, a client origin of (100,50) and a target of
    // (130,70) warp to (30,20).
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->sdlWindow == nullptr) {
            continue;
        }
        const POINT origin = WindowFrame::ClientOrigin(*window);
        const SIZE size = WindowFrame::ClientSize(*window);
        if (target.x >= origin.x && target.x < origin.x + size.cx && target.y >= origin.y &&
            target.y < origin.y + size.cy) {
            win32layer::SdlVideo::WarpMouse(*window, target.x - origin.x, target.y - origin.y);
            return TRUE;
        }
    }
    // When no window contains the target, the warp is done in screen coordinates.
    win32layer::SdlVideo::WarpMouseOnScreen(target.x, target.y);
    return TRUE;
}

int WINAPI ShowCursor(BOOL show) { return InputState::Instance().ChangeShowCount(show != FALSE); }

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    // NULL is passed through; any other handle must be a cursor in the table.
    if (cursor != nullptr && !CursorIconTable::Instance().IsCursor(cursor)) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    return InputState::Instance().SetShape(cursor);
}

HCURSOR WINAPI GetCursor(void) { return InputState::Instance().Shape(); }

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    HCURSOR cursor = nullptr;
    // Only system cursors given by an integer id with a NULL instance are found; named or program
    // resources fail.
    if (instance == nullptr && IS_INTRESOURCE(name)) {
        cursor = CursorIconTable::Instance().SystemCursor(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    }
    if (cursor == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    return cursor;
}

BOOL WINAPI ClipCursor(const RECT* rect)
{
    InputState::Instance().SetClip(rect);
    return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT rect)
{
    if (rect == nullptr) {
        return FALSE;
    }
    if (!InputState::Instance().Clip(rect)) {
        // With no clip set, the whole screen is reported.
        const SIZE screen = win32layer::SdlVideo::ScreenSize();
        *rect = RECT{0, 0, screen.cx, screen.cy};
    }
    return TRUE;
}

}  // extern "C"
