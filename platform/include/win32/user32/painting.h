// Painting windows: the update region and WM_PAINT, window device contexts,
// the drawing calls of user32 and the system colours.
#pragma once

#include "win32/gdi32.h"
#include "win32/user32/windows.h"

// DrawTextA
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800

// System colours (GetSysColor)
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

extern "C" {
// The update region is one rectangle of the client area. NULL stands for the
// whole client area; InvalidateRect with no window invalidates every window.
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when the window is invalid.
BOOL WINAPI UpdateWindow(HWND window);
// Sends WM_ERASEBKGND when asked for, validates the window and gives a DC
// clipped to the client area; EndPaint shows what was drawn.
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the client area's pixels; NULL stands for the screen, which keeps no
// pixels. ReleaseDC shows what was drawn in the window. Every call gives a DC
// of its own, to be given back with ReleaseDC.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);
// A brush of (HBRUSH)(COLOR_x + 1) fills with that system colour.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// One line of the layer's bitmap font; DT_CALCRECT only measures.
int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// Windows' default colours, from a fixed table (usable before main).
DWORD WINAPI GetSysColor(int index);
// There are no bitmap resources: NULL (ERROR_RESOURCE_NAME_NOT_FOUND).
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
}

// Window regions.
extern "C" {
// The window takes the region (in coordinates of its window rectangle, the
// frame included): the handle is no longer the caller's and is deleted from
// the GDI objects; NULL removes the region. Hit testing outside the region
// gives HTNOWHERE. 0 for an unknown window or region; the region then stays
// the caller's.
int WINAPI SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into `region` and returns its kind; ERROR when
// the window has none.
int WINAPI GetWindowRgn(HWND window, HRGN region);
}

// ---- Caret -------------------------------------------------------------------
// One caret per thread, owned by one window. The layer keeps its state
// (size, position, hide count) but draws no caret.
extern "C" {
// Replaces the thread's caret. Bitmap NULL makes a solid caret, (HBITMAP)1 a
// grey one; a width or height of 0 is the border's (1 pixel). Another bitmap
// gives the caret its size. The new caret is hidden once and stands at (0, 0).
BOOL WINAPI CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
// FALSE when the thread has no caret.
BOOL WINAPI DestroyCaret(void);
// Windows' hide count: each HideCaret needs one ShowCaret before the caret
// shows. NULL stands for the caret's own window; another window than its
// owner, or a thread without a caret, fails (ERROR_ACCESS_DENIED). ShowCaret
// of a caret already shown is FALSE.
BOOL WINAPI HideCaret(HWND window);
BOOL WINAPI ShowCaret(HWND window);
// Client coordinates of the owner; FALSE when the thread has no caret.
BOOL WINAPI SetCaretPos(int x, int y);
BOOL WINAPI GetCaretPos(LPPOINT point);
// Windows' default, 530 ms.
UINT WINAPI GetCaretBlinkTime(void);
}
// ---- End of caret --------------------------------------------------------------
