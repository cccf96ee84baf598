// Window positions and sizes, coordinates, the frame and the system metrics.
#include "InputState.h"
#include "UpdateRegion.h"
#include "WindowFrame.h"
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"

#include <algorithm>

using win32layer::SdlVideo;
using win32layer::Window;
using win32layer::WindowFrame;
using win32layer::WindowTable;

extern "C" {

BOOL WINAPI SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags)
{
    WindowTable& table = WindowTable::Instance();
    Window* window = table.FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Taken before the rect changes, so WM_SIZE and WM_MOVE below go out only when size or
    // position actually differs.
    const SIZE oldSize = WindowFrame::ClientSize(*window);
    const POINT oldPosition = WindowFrame::MovePosition(*window);
    RECT rect = window->rect;
    if ((flags & SWP_NOMOVE) == 0) {
        // Moving keeps the width and height: a 100x50 rect moved to (10,20) becomes
        // {10,20,110,70}.
        rect = RECT{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    }
    if ((flags & SWP_NOSIZE) == 0) {
        // Negative sizes collapse to zero: width -5 leaves rect.right equal to rect.left.
        rect.right = rect.left + std::max(width, 0);
        rect.bottom = rect.top + std::max(height, 0);
    }
    window->rect = rect;
    // SWP_HIDEWINDOW wins when both the hide and show flags are given.
    if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindow(handle, SW_HIDE);
    } else if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindow(handle, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
    }
    // ShowWindow can run window procedures that destroy the window, so it is looked up again; the
    // call still returns TRUE if it is gone.
    if ((window = table.Find(handle)) == nullptr) {
        return TRUE;
    }
    // Called only after the new rect is stored, so it sees the new geometry.
    SdlVideo::Place(*window);

    const SIZE newSize = WindowFrame::ClientSize(*window);
    if (newSize.cx != oldSize.cx || newSize.cy != oldSize.cy) {
        if ((flags & SWP_NOREDRAW) == 0) {
            // The whole window is invalidated before WM_SIZE is sent, unless SWP_NOREDRAW is set.
            win32layer::UpdateRegion::Invalidate(*window, nullptr, true);
        }
        // The new client size is packed into lParam, width in the low word and height in the high;
        // wParam is always SIZE_RESTORED.
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(newSize.cx, newSize.cy));
    }
    // The WM_SIZE handler may destroy the window, so it is looked up once more.
    if ((window = table.Find(handle)) == nullptr) {
        return TRUE;
    }
    const POINT newPosition = WindowFrame::MovePosition(*window);
    if (newPosition.x != oldPosition.x || newPosition.y != oldPosition.y) {
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(newPosition.x, newPosition.y));
    }
    // Only visible top-level windows are activated; a window with a parent never is.
    if ((flags & SWP_NOACTIVATE) == 0 && window->parent == nullptr && IsWindowVisible(handle)) {
        win32layer::InputState::Instance().Activate(handle);
    }
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    // SWP_NOACTIVATE is always passed, so MoveWindow never activates. A FALSE repaint adds
    // SWP_NOREDRAW, which skips only the invalidation; WM_SIZE still goes out.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = WindowFrame::ScreenRect(*window);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    const SIZE size = WindowFrame::ClientSize(*window);
    *rect = RECT{0, 0, size.cx, size.cy};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = WindowFrame::ClientOrigin(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || point == nullptr) {
        return FALSE;
    }
    // Subtracts the same origin ClientToScreen adds, so each undoes the other.
    const POINT origin = WindowFrame::ClientOrigin(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (rect == nullptr) {
        return FALSE;
    }
    // Grows the rect outward by the frame; with hypothetical insets {8,31,8,8}, the rect
    // {0,0,640,480} becomes {-8,-31,648,488}.
    const RECT insets = WindowFrame::Insets(style, exStyle, menu != FALSE);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

// Same as AdjustWindowRectEx with no extended style.
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return SdlVideo::ScreenSize().cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return SdlVideo::ScreenSize().cy;
    // Full-screen height leaves out one caption height.
    case SM_CYFULLSCREEN: return SdlVideo::ScreenSize().cy - WindowFrame::kCaption;
    // One sizing frame on each side: a 1920-wide screen gives 1920 + 2 * kSizingFrame.
    case SM_CXMAXTRACK: return SdlVideo::ScreenSize().cx + 2 * WindowFrame::kSizingFrame;
    case SM_CYMAXTRACK: return SdlVideo::ScreenSize().cy + 2 * WindowFrame::kSizingFrame;
    case SM_CYCAPTION: return WindowFrame::kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return WindowFrame::kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return WindowFrame::kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return WindowFrame::kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return WindowFrame::kEdge;
    case SM_CYMENU: return WindowFrame::kMenuBar;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:  // SDL reports buttons as the user mapped them
    // Any index not listed also returns 0.
    default: return 0;
    }
}

}  // extern "C"
