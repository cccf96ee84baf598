// Window classes, creation and destruction, lookup by title, window texts and
// the default window procedure.
#include "MessageQueue.h"
#include "RemoteWindows.h"
#include "WindowTable.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <algorithm>
#include <cstring>

using win32layer::RemoteWindows;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

bool IsTopLevel(const Window& window)
{
    return window.parent == nullptr && (window.style & WS_CHILD) == 0;
}

Window* LocalWindow(HWND handle)
{
    Window* window = WindowTable::Instance().Find(handle);
    if (window == nullptr || window->remote) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return window;
}

}  // namespace

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass)
{
    static ATOM nextAtom = 0xC000;
    if (wndClass == nullptr || wndClass->lpszClassName == nullptr || wndClass->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!WindowTable::Instance().AddClass(*wndClass)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return nextAtom++;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (!WindowTable::Instance().RemoveClass(className)) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    WindowTable& table = WindowTable::Instance();
    const win32layer::WindowClass* windowClass = table.FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (parent != nullptr && parent != HWND_MESSAGE && LocalWindow(parent) == nullptr) {
        return nullptr;
    }
    auto created = std::make_unique<Window>();
    created->className = windowClass->name;
    created->title = windowName != nullptr ? windowName : "";
    created->procedure = windowClass->description.lpfnWndProc;
    created->style = style;
    created->exStyle = exStyle;
    created->parent = parent == HWND_MESSAGE ? nullptr : parent;
    created->instance = instance;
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
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    Window* window = table.Find(handle);
    if (window == nullptr) {
        return nullptr;  // destroyed by its own creation messages
    }
    if (IsTopLevel(*window) && parent != HWND_MESSAGE) {
        RemoteWindows::Publish(*window);
    }
    return handle;
}

BOOL WINAPI DestroyWindow(HWND handle)
{
    WindowTable& table = WindowTable::Instance();
    Window* window = LocalWindow(handle);
    if (window == nullptr || window->destroying) {
        return window != nullptr;
    }
    window->destroying = true;
    if (IsTopLevel(*window)) {
        RemoteWindows::Withdraw(*window);
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    for (HWND child : table.Children(handle)) {
        DestroyWindow(child);
    }
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    table.Remove(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle)
{
    Window* window = WindowTable::Instance().Find(handle);
    return window != nullptr && !window->remote;
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName)
{
    for (Window* window : WindowTable::Instance().TopLevelWindows()) {
        if (window->destroying) {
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
    Window* window = LocalWindow(handle);
    if (window == nullptr || text == nullptr || maxCount <= 0) {
        return 0;
    }
    const size_t count = std::min(window->title.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(text, window->title.data(), count);
    text[count] = '\0';
    return static_cast<int>(count);
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text)
{
    Window* window = LocalWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->title = text != nullptr ? text : "";
    if (IsTopLevel(*window)) {
        RemoteWindows::Publish(*window);
    }
    return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    default:
        return 0;
    }
}

}  // extern "C"
