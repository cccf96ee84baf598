// shell32 of the stand-in layer: the shell link object's class and interface.
// The class is not registered (see ole32.h), so shortcut files cannot be made.
#pragma once

#include "win32/ole32.h"

struct _WIN32_FIND_DATAA;
struct _ITEMIDLIST;

// In its documented slot order.
struct IShellLinkA : IUnknown {
    virtual HRESULT GetPath(LPSTR file, int size, struct _WIN32_FIND_DATAA* data, DWORD flags) = 0;
    virtual HRESULT GetIDList(struct _ITEMIDLIST** list) = 0;
    virtual HRESULT SetIDList(const struct _ITEMIDLIST* list) = 0;
    virtual HRESULT GetDescription(LPSTR name, int size) = 0;
    virtual HRESULT SetDescription(LPCSTR name) = 0;
    virtual HRESULT GetWorkingDirectory(LPSTR folder, int size) = 0;
    virtual HRESULT SetWorkingDirectory(LPCSTR folder) = 0;
    virtual HRESULT GetArguments(LPSTR arguments, int size) = 0;
    virtual HRESULT SetArguments(LPCSTR arguments) = 0;
    virtual HRESULT GetHotkey(WORD* hotkey) = 0;
    virtual HRESULT SetHotkey(WORD hotkey) = 0;
    virtual HRESULT GetShowCmd(int* showCommand) = 0;
    virtual HRESULT SetShowCmd(int showCommand) = 0;
    virtual HRESULT GetIconLocation(LPSTR path, int size, int* index) = 0;
    virtual HRESULT SetIconLocation(LPCSTR path, int index) = 0;
    virtual HRESULT SetRelativePath(LPCSTR path, DWORD reserved) = 0;
    virtual HRESULT Resolve(HWND window, DWORD flags) = 0;
    virtual HRESULT SetPath(LPCSTR file) = 0;
};

extern "C" {
extern const CLSID CLSID_ShellLink;
extern const IID IID_IShellLinkA;
}
