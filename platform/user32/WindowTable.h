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

namespace win32layer {

struct WindowClass {
    std::string name;
    WNDCLASSA description{};
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    std::string title;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    bool destroying = false;

    // Proxy for a window of another process.
    bool remote = false;
    int remoteProcess = 0;
    uint64_t remoteHandle = 0;
};

class WindowTable {
public:
    static WindowTable& Instance();

    // Classes are named without regard to letter case, as on Windows.
    bool AddClass(const WNDCLASSA& description);
    bool RemoveClass(const char* name);
    const WindowClass* FindClass(const char* name) const;

    Window& Add(std::unique_ptr<Window> window);
    Window* Find(HWND handle);
    void Remove(HWND handle);

    // Local top-level windows, oldest first; proxies are not included.
    std::vector<Window*> TopLevelWindows();
    // Direct children of a window, oldest first.
    std::vector<HWND> Children(HWND parent);
    // The proxy for a remote window, made when it is first asked for.
    HWND ProxyFor(int process, uint64_t remoteHandle);

private:
    WindowTable() = default;

    std::vector<WindowClass> classes_;
    std::map<uintptr_t, std::unique_ptr<Window>> windows_;
    uintptr_t nextHandle_ = 0x10010;
};

}  // namespace win32layer
