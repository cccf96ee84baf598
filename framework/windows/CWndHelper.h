// The window layer's process-wide bookkeeping: which window object is bound to
// which window handle, the resource modules, the creating-window slot that the
// WH_CBT hook consults to bind a window object at its window's creation, the
// hook itself and the common window procedure of bound windows. Modules of
// one process share one helper, published through a named file mapping, and
// one creating-window slot, published through an environment variable.
#pragma once

#include "framework/windows/HandleList.h"

class CWnd;

class CWndHelper {
public:
    using HandleList = ::HandleList;

    // The process's helper, found or made (see the .cpp); null when it can be
    // neither found nor made.
    static CWndHelper* Instance();
    // The slot of the window object now being created, shared by the modules
    // of this process.
    static CWnd** CreatingWndSlot();

    static CWnd* Lookup(HWND window);
    static void Register(HWND window, CWnd* wnd);
    static void Unregister(HWND window);

    static HMODULE LoadResourceModule(const char* fileName);
    static BOOL FreeResourceModule(HMODULE module);
    // The newest resource module that holds the resource, then the program.
    static HMODULE FindResourceModule(LPCSTR name, LPCSTR type);

    // One message of the thread: 0 on WM_QUIT, -1 when reading failed,
    // otherwise 1 after the message was handled.
    static int PumpMessage();
    // Offers the message to the bound objects of its window and its parents.
    static bool PreTranslate(MSG* msg);

    static void InstallHook();
    static void RemoveHook();

    static LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Shutdown: closes this module's mapping handles and frees both lists.
    ~CWndHelper();

private:
    CWndHelper() = default;
    friend CWndHelper& ConstructModuleHelper();

    HandleList windows_;
    HandleList resourceModules_;
};
