// The process's window classes and windows. A window handle is a number of the
// table, never a pointer, so a stale handle is recognised instead of followed.
// Windows of other processes are represented by proxy entries (see
// RemoteWindows.h) that only carry where the real window lives.
#pragma once

#include "win32/user32.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace win32layer {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    // Names of the caller's description are not kept (its texts may not live on).
    WNDCLASSEXA description{};
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    std::string title;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;     // WS_CHILD windows only
    HWND owner = nullptr;      // a top-level window created with a parent handle
    bool messageOnly = false;  // created under HWND_MESSAGE: never shown
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;  // top-level windows; a child's menu handle is its id
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extraBytes;
    // What the window keeps of its class, which may be unregistered later.
    UINT classStyle = 0;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
    bool destroying = false;

    // Window rectangle: screen coordinates for a top-level window, client
    // coordinates of the parent for a child.
    RECT rect{};
    // The part of the client area to paint; empty when the window is valid.
    RECT update{};
    bool eraseBackground = false;
    // The window region of SetWindowRgn, in coordinates of the window
    // rectangle (frame included); without one the whole rectangle counts.
    bool hasRegion = false;
    std::vector<RECT> region;

    // A visible top-level window is an SDL window whose size is the client
    // area, and keeps the pixels GDI draws into (XRGB, client size).
    SDL_Window* sdlWindow = nullptr;
    std::vector<uint32_t> pixels;
    int pixelsWidth = 0;
    int pixelsHeight = 0;

    // Proxy for a window of another process.
    bool remote = false;
    int remoteProcess = 0;
    uint64_t remoteHandle = 0;
};

class WindowTable {
public:
    static WindowTable& Instance();

    // Classes are named without regard to letter case, as on Windows, or by
    // their atom (MAKEINTATOM). AddClass returns the new class's atom, or 0
    // when the name is taken.
    ATOM AddClass(const WNDCLASSEXA& description);
    bool RemoveClass(const char* name);
    const WindowClass* FindClass(const char* name) const;

    Window& Add(std::unique_ptr<Window> window);
    Window* Find(HWND handle);
    // A window of this process; NULL with ERROR_INVALID_WINDOW_HANDLE otherwise.
    Window* FindLocal(HWND handle);
    void Remove(HWND handle);

    // Local windows, oldest first; proxies are not included.
    std::vector<HWND> Handles() const;
    // Local top-level windows, oldest first; proxies are not included.
    std::vector<Window*> TopLevelWindows();
    // Direct children of a window, oldest first.
    std::vector<HWND> Children(HWND parent);
    // The window at the top of the parent chain (itself when top-level); NULL
    // for an unknown handle.
    HWND TopLevelOf(HWND handle);
    // Whether `ancestor` is `handle` or one of its parents.
    bool IsSelfOrAncestor(HWND ancestor, HWND handle);
    // The proxy for a remote window, made when it is first asked for.
    HWND ProxyFor(int process, uint64_t remoteHandle);

private:
    WindowTable() = default;

    std::vector<WindowClass> classes_;
    ATOM nextAtom_ = 0xC000;
    std::map<uintptr_t, std::unique_ptr<Window>> windows_;
    uintptr_t nextHandle_ = 0x10010;
};

}  // namespace win32layer
