// shell32 of the stand-in layer: the shell link object's class and interface,
// and the folder-browse dialog. The class is not registered (see ole32.h), so
// shortcut files cannot be made; there is no folder dialog, so browsing ends
// as when the user cancels.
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

typedef struct _ITEMIDLIST ITEMIDLIST, *LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int(CALLBACK* BFFCALLBACK)(HWND window, UINT message, LPARAM lParam, LPARAM data);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002

typedef struct _browseinfoA {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName;  // MAX_PATH characters
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
} BROWSEINFOA, *LPBROWSEINFOA;

extern "C" {
// NULL, as when the user cancels: no folder dialog exists.
LPITEMIDLIST WINAPI SHBrowseForFolderA(LPBROWSEINFOA info);
// No item list exists to be named: FALSE, the path empty.
BOOL WINAPI SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);
// The process's task allocator (the C allocator).
HRESULT WINAPI SHGetMalloc(IMalloc** allocator);
}

// ---- Files dropped on windows ----------------------------------------------
// Files dropped from the desktop on a window that accepts them (WS_EX_ACCEPTFILES)
// arrive as one WM_DROPFILES with an HDROP: a moveable global block holding a
// DROPFILES record and the files' Windows paths ("Z:\..." in Latin-1), each
// ending with a NUL and the list with another. Files of one drop come
// together; a path without a Latin-1 form is left out. Drops go to the
// top-level window the desktop names, never to its children.
WIN32_DECLARE_HANDLE(HDROP);

typedef struct _DROPFILES {
    DWORD pFiles;  // offset of the file list from the record's start
    POINT pt;      // the drop point, in client coordinates
    BOOL fNC;      // dropped outside the client area
    BOOL fWide;    // the list is UTF-16
} DROPFILES, *LPDROPFILES;

extern "C" {
// Sets or clears WS_EX_ACCEPTFILES.
void WINAPI DragAcceptFiles(HWND window, BOOL accept);
// 0xFFFFFFFF: the number of files. A null buffer: the length of the file's
// path without its NUL. Otherwise the path cut to size - 1 characters and a
// NUL; the characters copied. 0 for a handle that is no drop or a file it
// does not hold. A block made by the caller is read only within its size.
UINT WINAPI DragQueryFileA(HDROP drop, UINT file, LPSTR path, UINT size);
// The drop point; TRUE when it lies in the client area.
BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point);
// Frees the drop's block.
void WINAPI DragFinish(HDROP drop);
}
// ---- End of files dropped on windows ---------------------------------------
