// Icons, menus and message boxes. There are no resources in the program file:
// the icon of resource id N is the picture "icons/N.bmp" in the program folder,
// and there are no menus.
#pragma once

#include "win32/gdi32/objects.h"
#include "win32/user32/windows.h"

// System icons (LoadIconA with no instance)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// WM_SETICON / WM_GETICON
#define ICON_SMALL 0
#define ICON_BIG 1

// MessageBoxA
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

typedef struct _ICONINFO {
    BOOL fIcon;  // FALSE for a cursor
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // monochrome: set bits are transparent (with black colour pixels)
    HBITMAP hbmColor;  // NULL for a monochrome icon
} ICONINFO, *PICONINFO;

extern "C" {
// A system icon, or the program's icon picture; NULL (ERROR_RESOURCE_NAME_NOT_FOUND)
// when there is none. A class or WM_SETICON icon becomes the SDL window's icon.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
// Icons from bitmaps: the icon keeps copies of them (the mask monochrome, the
// colour bitmap at 32 bits), so the caller still deletes its own. As a class
// or WM_SETICON icon such an icon is the SDL window's icon too, transparent
// where the mask is set.
HICON WINAPI CreateIconIndirect(PICONINFO info);
// New copies of a made icon's bitmaps, which the caller deletes. The system
// icons and the program's icon pictures keep no bitmaps: FALSE.
BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info);
// Frees a made icon; the system and program icons stay (TRUE).
BOOL WINAPI DestroyIcon(HICON icon);
// There are no menus: loading fails, destroying a NULL menu fails.
HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DestroyMenu(HMENU menu);
HMENU WINAPI GetMenu(HWND window);
// An SDL message box over the window when there is a display, otherwise the
// caption and text on standard error. Always IDOK.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
}
