// Windows' default answers to the messages a window procedure passes on.
#include "WindowFrame.h"
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"

#include <algorithm>
#include <cstring>

using win32layer::Window;
using win32layer::WindowFrame;
using win32layer::WindowTable;

namespace {

// Outside the outer rectangle, or outside every region rectangle, the answer is HTNOWHERE;
// otherwise the client area, then the caption band, then the frame.
LRESULT HitTest(const Window& window, POINT screen)
{
    const RECT outer = WindowFrame::ScreenRect(window);
    if (screen.x < outer.left || screen.x >= outer.right || screen.y < outer.top || screen.y >= outer.bottom) {
        return HTNOWHERE;
    }
    if (window.hasRegion) {
        // Region rectangles are relative to the outer top-left corner; the point is inside when
        // any one of them holds it.
        const LONG x = screen.x - outer.left;
        const LONG y = screen.y - outer.top;
        bool inside = false;
        for (const RECT& part : window.region) {
            inside = inside || (x >= part.left && x < part.right && y >= part.top && y < part.bottom);
        }
        if (!inside) {
            return HTNOWHERE;
        }
    }
    const POINT origin = WindowFrame::ClientOrigin(window);
    const SIZE size = WindowFrame::ClientSize(window);
    if (screen.x >= origin.x && screen.x < origin.x + size.cx && screen.y >= origin.y &&
        screen.y < origin.y + size.cy) {
        return HTCLIENT;
    }
    const RECT insets = WindowFrame::Insets(window);
    // WS_CAPTION is two style bits, so both must be set. The band is kCaption rows tall and starts
    // insets.left rows below the outer top.
    const bool inCaption = (window.style & WS_CAPTION) == WS_CAPTION && screen.y >= outer.top + insets.left &&
                           screen.y < outer.top + insets.left + WindowFrame::kCaption;
    return inCaption ? HTCAPTION : HTBORDER;
}

// Copies at most bufferSize - 1 bytes and always terminates. A title "Hello" with bufferSize 4
// yields "Hel" and returns 3; a zero size writes nothing and returns 0.
LRESULT CopyTitle(const Window& window, WPARAM bufferSize, LPSTR buffer)
{
    if (buffer == nullptr || bufferSize == 0) {
        return 0;
    }
    const size_t count = std::min<size_t>(window.title.size(), bufferSize - 1);
    std::memcpy(buffer, window.title.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace

extern "C" {

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only windows of this process are handled; any other handle, like any unlisted message, gives
    // 0.
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_ACTIVATE:
        // The activated window takes the keyboard focus, unless minimised.
        if (LOWORD(wParam) != WA_INACTIVE && GetActiveWindow() == handle && !IsIconic(handle)) {
            SetFocus(handle);
        }
        return 0;
    case WM_NCHITTEST: return HitTest(*window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Without a background brush nothing is filled and 0 reports the background as not erased.
        if (window->background == nullptr) {
            return 0;
        }
        RECT client;
        GetClientRect(handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, window->background);
        return 1;
    }
    case WM_SETCURSOR:
        // The parent decides first; since its own default procedure asks its parent in turn, the
        // outermost ancestor that answers TRUE wins.
        if (window->parent != nullptr && SendMessageA(window->parent, WM_SETCURSOR, wParam, lParam)) {
            return TRUE;
        }
        // Only in the client area is the window's cursor set; frame hit codes leave the cursor as
        // it is.
        if (LOWORD(lParam) == HTCLIENT && window->cursor != nullptr) {
            SetCursor(window->cursor);
        }
        return FALSE;
    case WM_GETTEXT: return CopyTitle(*window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->title.size());
    case WM_SETTEXT: return SetWindowTextA(handle, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETICON: return reinterpret_cast<LRESULT>(window->icon);
    // The icon replaces the single stored one whatever wParam asks for, reaches the display at
    // once, and the previous one is returned.
    case WM_SETICON: {
        const HICON previous = window->icon;
        window->icon = reinterpret_cast<HICON>(lParam);
        win32layer::SdlVideo::SetIcon(*window, window->icon);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off before comparing, as Windows reserves
        // them.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessageA(handle, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // KF_ALTDOWN sits in the high word of lParam. Alt+F4 becomes SC_CLOSE, then WM_CLOSE,
        // which by default destroys the window.
        if (wParam == VK_F4 && (lParam & (KF_ALTDOWN << 16)) != 0) {
            SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    default: return 0;
    }
}

}  // extern "C"
