// Icons, menus and message boxes.
#include "CursorIconTable.h"
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <cstdio>

using win32layer::CursorIconTable;

extern "C" {

// Only integer resource ids are looked up: a null instance selects the system icons, any other the
// program's. A name given as a string, or an id with no icon, returns NULL with
// ERROR_RESOURCE_NAME_NOT_FOUND.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name)
{
    HICON icon = nullptr;
    if (IS_INTRESOURCE(name)) {
        const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
        icon = instance == nullptr ? CursorIconTable::Instance().SystemIcon(id)
                                   : CursorIconTable::Instance().ProgramIcon(id);
    }
    if (icon == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    return icon;
}

// No menu resource is loaded; every call fails with ERROR_RESOURCE_NAME_NOT_FOUND.
HMENU WINAPI LoadMenuA(HINSTANCE, LPCSTR)
{
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI DestroyMenu(HMENU)
{
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
}

HMENU WINAPI GetMenu(HWND handle)
{
    const win32layer::Window* window = win32layer::WindowTable::Instance().FindLocal(handle);
    // Only a window without a parent reports its menu; child windows and handles that are not
    // local give NULL.
    return window != nullptr && window->parent == nullptr ? window->menu : nullptr;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const std::string body = win32layer::Latin1ToUtf8(text != nullptr ? text : "");
    const std::string title = win32layer::Latin1ToUtf8(caption != nullptr ? caption : "Error");
    // IDOK is returned whatever buttons type asks for. Without a display, or when SDL cannot show
    // the box, the text goes to standard error as "caption: text".
    if (win32layer::SdlVideo::HasDisplay() && win32layer::SdlVideo::ShowMessageBox(type, title, body, owner)) {
        return IDOK;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    return IDOK;
}

}  // extern "C"
