// Keyboard and mouse state, virtual keys, the cursor and the input settings.
#pragma once

#include "win32/user32/windows.h"

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// '0' to '9' and 'A' to 'Z' are their own virtual keys.
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2

// MapVirtualKeyA
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3

// SystemParametersInfoA
#define SPI_GETKEYBOARDSPEED 0x000A
#define SPI_GETKEYBOARDDELAY 0x0016
#define SPI_GETWORKAREA 0x0030

// System cursors (LoadCursorA with no instance)
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)

extern "C" {
// High bit: the key is down now; low bit: it was pressed since the last call.
SHORT WINAPI GetAsyncKeyState(int virtualKey);
// The state as of the last key message read from the queue; high bit down,
// low bit toggled (Caps Lock, Num Lock ...).
SHORT WINAPI GetKeyState(int virtualKey);
UINT WINAPI MapVirtualKeyA(UINT code, UINT mapType);
HWND WINAPI GetActiveWindow(void);
HWND WINAPI GetFocus(void);

BOOL WINAPI GetCursorPos(LPPOINT point);
BOOL WINAPI SetCursorPos(int x, int y);
// The display counter: the cursor shows while it is 0 or more.
int WINAPI ShowCursor(BOOL show);
// NULL hides the cursor; returns the former one.
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI GetCursor(void);
// System cursors only; there are no cursor resources.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
// Holds the cursor in a screen rectangle; NULL frees it.
BOOL WINAPI ClipCursor(const RECT* rect);
BOOL WINAPI GetClipCursor(LPRECT rect);

// The keyboard delay (0 to 3) and speed (0 to 31) as Windows' defaults give
// them, and the work area (the screen).
BOOL WINAPI SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
}

// Keyboard focus and mouse capture.
extern "C" {
// The focus window of the thread gets the key messages. WM_KILLFOCUS goes to
// the window losing the focus and WM_SETFOCUS to the one gaining it, each
// with the other in wParam; a window of an inactive top-level window
// activates that first. NULL takes the focus away. Returns the former focus
// window; NULL for a disabled or unknown window, leaving the focus as it is.
HWND WINAPI SetFocus(HWND window);
// Mouse messages go to the capture window, wherever the pointer is, in its
// client coordinates. WM_CAPTURECHANGED (lParam the new capture window) goes
// to the window losing the capture. SetCapture returns the former capture
// window.
HWND WINAPI SetCapture(HWND window);
HWND WINAPI GetCapture(void);
BOOL WINAPI ReleaseCapture(void);
}
