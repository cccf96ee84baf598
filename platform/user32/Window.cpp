// Window classes, creation, showing and destruction, lookup by title and the
// window texts.
#include "HookChain.h"
#include "InputState.h"
#include "KeyboardFocus.h"
#include "MouseCapture.h"
#include "RemoteWindows.h"
#include "TimerList.h"
#include "UpdateRegion.h"
#include "WindowFrame.h"
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <algorithm>
#include <cstring>

using win32layer::HookChain;
using win32layer::InputState;
using win32layer::RemoteWindows;
using win32layer::SdlVideo;
using win32layer::Window;
using win32layer::WindowFrame;
using win32layer::WindowTable;

namespace {

// Where CW_USEDEFAULT puts and sizes a top-level window.
constexpr int kDefaultPosition = 32;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Message-only windows have no parent but are not top-level here, so they are never published,
// shown through SDL or activated.
bool IsTopLevel(const Window& window) { return window.parent == nullptr && !window.messageOnly; }

void SendSizeAndMove(HWND handle)
{
    // The window is looked up again before each message, because the WM_SIZE handler may destroy
    // it.
    if (Window* window = WindowTable::Instance().Find(handle)) {
        const SIZE size = WindowFrame::ClientSize(*window);
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    }
    if (Window* window = WindowTable::Instance().Find(handle)) {
        const POINT position = WindowFrame::MovePosition(*window);
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(position.x, position.y));
    }
}

// WM_GETMINMAXINFO may narrow the size a top-level window is created with.
void ApplyTrackingLimits(HWND handle, CREATESTRUCTA* create)
{
    // The limits start from the screen size and system metrics, and the window procedure may
    // change them. The size is then clamped to the maximum first and the minimum second, so the
    // minimum wins if the two cross.
    const SIZE screen = SdlVideo::ScreenSize();
    MINMAXINFO limits{};
    limits.ptMaxSize = POINT{screen.cx, screen.cy};
    limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    create->cx = std::min<int>(create->cx, limits.ptMaxTrackSize.x);
    create->cy = std::min<int>(create->cy, limits.ptMaxTrackSize.y);
    create->cx = std::max<int>(create->cx, limits.ptMinTrackSize.x);
    create->cy = std::max<int>(create->cy, limits.ptMinTrackSize.y);
}

void SetRectFromCreate(Window& window, const CREATESTRUCTA& create)
{
    // For example, x 32 with cx 640 gives left 32 and right 672.
    window.rect = RECT{create.x, create.y, create.x + create.cx, create.y + create.cy};
}

}  // namespace

extern "C" {

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wndClass)
{
    // cbSize must match exactly. Negative extra counts are refused because cbWndExtra later sizes
    // each window's extra bytes.
    if (wndClass == nullptr || wndClass->cbSize != sizeof(WNDCLASSEXA) || wndClass->lpszClassName == nullptr ||
        wndClass->lpfnWndProc == nullptr || wndClass->cbWndExtra < 0 || wndClass->cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const ATOM atom = WindowTable::Instance().AddClass(*wndClass);
    // A zero atom from AddClass is reported as a class that already exists.
    if (atom == 0) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    }
    return atom;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass)
{
    if (wndClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Copies the fields into a WNDCLASSEXA with the matching cbSize, leaving hIconSm null. All
    // further checks happen in RegisterClassExA.
    WNDCLASSEXA extended{};
    extended.cbSize = sizeof extended;
    extended.style = wndClass->style;
    extended.lpfnWndProc = wndClass->lpfnWndProc;
    extended.cbClsExtra = wndClass->cbClsExtra;
    extended.cbWndExtra = wndClass->cbWndExtra;
    extended.hInstance = wndClass->hInstance;
    extended.hIcon = wndClass->hIcon;
    extended.hCursor = wndClass->hCursor;
    extended.hbrBackground = wndClass->hbrBackground;
    extended.lpszMenuName = wndClass->lpszMenuName;
    extended.lpszClassName = wndClass->lpszClassName;
    return RegisterClassExA(&extended);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowTable& table = WindowTable::Instance();
    const win32layer::WindowClass* windowClass = table.FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    for (HWND handle : table.Handles()) {
        // A class in use by any window in the table cannot be removed. Class names compare
        // ignoring case.
        if (win32layer::EqualsIgnoreCase(table.Find(handle)->className, windowClass->name)) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    return table.RemoveClass(className) ? TRUE : FALSE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    WindowTable& table = WindowTable::Instance();
    const win32layer::WindowClass* windowClass = table.FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // HWND_MESSAGE makes a message-only window: WS_CHILD is ignored, and the window gets neither a
    // parent nor an owner.
    const bool messageOnly = parent == HWND_MESSAGE;
    const bool child = (style & WS_CHILD) != 0 && !messageOnly;
    if (child && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // A non-null parent must be a local window; this failure sets no error code here.
    if (parent != nullptr && !messageOnly && WindowTable::Instance().FindLocal(parent) == nullptr) {
        return nullptr;
    }
    // x alone decides the default position, and y is overwritten along with it. Likewise, width
    // alone decides whether height is replaced. Children get 0 for both.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : kDefaultPosition;
        y = child ? 0 : kDefaultPosition;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kDefaultWidth;
        height = child ? 0 : kDefaultHeight;
    }

    auto created = std::make_unique<Window>();
    const WNDCLASSEXA& description = windowClass->description;
    created->className = windowClass->name;
    created->title = windowName != nullptr ? windowName : "";
    created->procedure = description.lpfnWndProc;
    // WS_VISIBLE is set by the showing after WM_CREATE.
    created->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    created->exStyle = exStyle;
    created->messageOnly = messageOnly;
    created->parent = child ? parent : nullptr;
    // A top-level window takes as owner whatever TopLevelOf returns for the parent argument.
    // Children and message-only windows have no owner.
    created->owner = child || messageOnly ? nullptr : table.TopLevelOf(parent);
    created->instance = instance;
    created->menu = child ? nullptr : menu;
    // For children the menu argument carries the control id that GetDlgCtrlID reads back.
    created->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    created->extraBytes.assign(static_cast<size_t>(description.cbWndExtra), 0);
    created->classStyle = description.style;
    created->background = description.hbrBackground;
    created->cursor = description.hCursor;
    created->icon = description.hIcon != nullptr ? description.hIcon : description.hIconSm;
    // The window is in the table before any hook or message runs, so handlers can already find it
    // by handle.
    const HWND handle = table.Add(std::move(created)).handle;

    CREATESTRUCTA create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;

    // The hooks come first: they may subclass the window or change where it goes.
    CBT_CREATEWNDA hookInfo{&create, HWND_TOP};
    // A nonzero hook result cancels creation, and the window is removed without any destroy
    // messages.
    if (HookChain::Instance().CallFirst(HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle),
                                        reinterpret_cast<LPARAM>(&hookInfo)) != 0) {
        table.Remove(handle);
        return nullptr;
    }
    // Each lookup after a call that can run outside code checks that the window still exists,
    // since that code may have destroyed it.
    Window* window = table.Find(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // As on Windows, only sizable and overlapped windows are held to the tracking limits.
    if (!messageOnly && ((style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0)) {
        ApplyTrackingLimits(handle, &create);
    }
    if ((window = table.Find(handle)) == nullptr) {
        return nullptr;
    }
    SetRectFromCreate(*window, create);

    // Creation is aborted through DestroyWindow if WM_NCCREATE returns 0 or WM_CREATE returns -1,
    // so the window still receives its destroy messages.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if ((window = table.Find(handle)) == nullptr) {
        return nullptr;  // destroyed by its own creation messages
    }
    // Only top-level windows that are not message-only are published to RemoteWindows.
    if (IsTopLevel(*window)) {
        RemoteWindows::Publish(*window);
    }
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(handle, SW_SHOW);
    }
    // WM_SIZE and WM_MOVE are sent after any showing, whether or not the window became visible.
    SendSizeAndMove(handle);
    // Returns NULL if any of the messages above destroyed the window.
    return IsWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND handle)
{
    WindowTable& table = WindowTable::Instance();
    Window* window = WindowTable::Instance().FindLocal(handle);
    // A repeated call while destruction is running returns TRUE and does nothing. This stops
    // recursion through WM_DESTROY handlers and through owned windows.
    if (window == nullptr || window->destroying) {
        return window != nullptr;
    }
    // A nonzero HCBT_DESTROYWND hook result vetoes the destruction.
    if (HookChain::Instance().CallFirst(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(handle), 0) != 0) {
        return FALSE;
    }
    if ((window = WindowTable::Instance().FindLocal(handle)) == nullptr || window->destroying) {
        return window != nullptr;
    }
    // The flag is set before any message is sent, so FindWindowA and FindInvalid skip the window
    // from here on.
    window->destroying = true;
    if (IsTopLevel(*window)) {
        RemoteWindows::Withdraw(*window);
        // Owned windows are destroyed first, while their owner still exists.
        for (HWND other : table.Handles()) {
            const Window* owned = table.Find(other);
            if (owned != nullptr && owned->owner == handle) {
                DestroyWindow(other);
            }
        }
    }
    // Activation, keyboard focus and mouse capture are released before WM_DESTROY, so no input
    // reaches a dying window.
    InputState::Instance().Deactivate(handle);
    win32layer::KeyboardFocus::Instance().WindowGoing(handle);
    win32layer::MouseCapture::Instance().WindowGoing(handle);
    if ((window = table.Find(handle)) != nullptr) {
        SdlVideo::Hide(*window);
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // Children go after the parent's WM_DESTROY and before its WM_NCDESTROY, so the parent gets
    // the first and the last message of the teardown.
    for (HWND child : table.Children(handle)) {
        DestroyWindow(child);
    }
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    if ((window = table.Find(handle)) != nullptr) {
        SdlVideo::Destroy(*window);
    }
    // Removing the timers with the window keeps Take from reporting a WM_TIMER for a handle that
    // no longer exists.
    win32layer::TimerList::Instance().RemoveWindow(handle);
    table.Remove(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle)
{
    // Remote windows sit in the table but are not windows of this process.
    Window* window = WindowTable::Instance().Find(handle);
    return window != nullptr && !window->remote;
}

BOOL WINAPI ShowWindow(HWND handle, int command)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    // Every command other than SW_HIDE shows the window, including the minimize and maximize
    // commands.
    const bool show = command != SW_HIDE;
    // When nothing changes, no message is sent; like every other path, this returns the previous
    // visibility.
    if (show == wasVisible) {
        return wasVisible ? TRUE : FALSE;
    }
    SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The WM_SHOWWINDOW handler may destroy the window.
    if ((window = WindowTable::Instance().Find(handle)) == nullptr) {
        return wasVisible ? TRUE : FALSE;
    }
    if (show) {
        window->style |= WS_VISIBLE;
        // Showing invalidates the whole client area with erase, so a WM_PAINT follows.
        win32layer::UpdateRegion::Invalidate(*window, nullptr, true);
    } else {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    if (IsTopLevel(*window)) {
        if (show) {
            SdlVideo::Show(*window);
            // Commands that ask not to activate leave the active window as it is.
            const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                                  command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
            if (activate) {
                InputState::Instance().Activate(handle);
            }
        } else {
            SdlVideo::Hide(*window);
            InputState::Instance().Deactivate(handle);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND handle)
{
    // Starts from a local window but follows parents through Find. The window counts as visible
    // only if it and every parent up to a top-level one have WS_VISIBLE. A parent missing from the
    // table ends the loop with FALSE.
    for (Window* window = WindowTable::Instance().FindLocal(handle); window != nullptr;
         window = WindowTable::Instance().Find(window->parent)) {
        if ((window->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
        if (window->parent == nullptr) {
            return TRUE;
        }
    }
    return FALSE;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName)
{
    // Local top-level windows are searched first, in TopLevelWindows order. Names compare ignoring
    // case, and a NULL argument matches anything. RemoteWindows is asked only when no local window
    // matches.
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->destroying || window->messageOnly) {
            continue;
        }
        if ((className == nullptr || win32layer::EqualsIgnoreCase(window->className, className)) &&
            (windowName == nullptr || win32layer::EqualsIgnoreCase(window->title, windowName))) {
            return window->handle;
        }
    }
    return RemoteWindows::Find(className, windowName);
}

int WINAPI GetWindowTextA(HWND handle, LPSTR text, int maxCount)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || text == nullptr || maxCount <= 0) {
        return 0;
    }
    // Copies at most maxCount - 1 characters and then terminates the string. For example, the
    // title "Hello" with maxCount 3 gives "He" and returns 2.
    const size_t count = std::min(window->title.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(text, window->title.data(), count);
    text[count] = '\0';
    return static_cast<int>(count);
}

int WINAPI GetWindowTextLengthA(HWND handle)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    return window != nullptr ? static_cast<int>(window->title.size()) : 0;
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->title = text != nullptr ? text : "";
    // For a top-level window the new title is also republished and passed on to its SDL window.
    if (IsTopLevel(*window)) {
        RemoteWindows::Publish(*window);
        SdlVideo::SetTitle(*window);
    }
    return TRUE;
}

}  // extern "C"
