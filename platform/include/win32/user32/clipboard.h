// ---- Clipboard -------------------------------------------------------------
// The clipboard: its text is the desktop's (through SDL, in UTF-8 there),
// every other format stays inside the process. The clipboard owns the
// global memory handed to SetClipboardData and frees it when the data is
// replaced or emptied; handles that GetClipboardData gives belong to it too.
// Text formats are made from one another on request, as on Windows: the last
// text set is the clipboard's text, CF_TEXT and CF_OEMTEXT in Latin-1 and
// CF_UNICODETEXT in UTF-16, with "\r\n" line ends.
#pragma once

#include "win32/kernel32/memory.h"
#include "win32/user32/windows.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

extern "C" {
// NULL opens it for the thread. Open already by another thread or window:
// FALSE (ERROR_ACCESS_DENIED); by the same one: TRUE.
BOOL WINAPI OpenClipboard(HWND window);
BOOL WINAPI CloseClipboard(void);
// Frees every format, the desktop's text included; the opening window
// becomes the owner.
BOOL WINAPI EmptyClipboard(void);
// NULL data (delayed rendering) is refused (ERROR_INVALID_PARAMETER), as is a
// text format whose block cannot be locked (ERROR_INVALID_HANDLE). A text
// block is read up to its first NUL or its end.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
// The calls below and CountClipboardFormats take the desktop's text first
// when another program changed it: the process's formats are then gone.
HANDLE WINAPI GetClipboardData(UINT format);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats(void);
// The window that emptied the clipboard last; NULL once another program
// took it.
HWND WINAPI GetClipboardOwner(void);
}
// ---- End of clipboard ------------------------------------------------------
