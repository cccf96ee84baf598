// Sending, posting, reading and translating messages.
#pragma once

#include "win32/kernel32/programs.h"
#include "win32/user32/windows.h"

#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define WHEEL_DELTA 120

// Key-message flags in the high word of lParam
#define KF_EXTENDED 0x0100
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000

// Mouse-message key bits in wParam
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// PeekMessage options
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Queue status bits (MsgWaitForMultipleObjects)
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_RAWINPUT 0x0400
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

typedef struct tagCOPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    LPVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

extern "C" {
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
// Both read, in this order: WM_COPYDATA from other processes (delivered to
// the window procedure inside the call), posted and input messages, WM_QUIT,
// then WM_PAINT for a window that is still invalid, then WM_TIMER for a due
// timer. GetMessageA sleeps until one of them (or an SDL event) arrives.
BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg);
// Puts WM_CHAR (WM_SYSCHAR with Alt) for the control characters of a key
// message first in the queue: Return 13, Backspace 8, Tab 9, Escape 27 and
// Ctrl with a letter 1 to 26. Typed text arrives as WM_CHAR by itself.
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
// There are no dialog boxes: no message is a dialog message.
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg);
// Waits without handles only: WAIT_OBJECT_0 once a message is waiting,
// WAIT_TIMEOUT when the time passed first.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                       DWORD wakeMask);
}

// Timers.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

typedef VOID(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

extern "C" {
// A timer of a window (ids per window; an existing id is replaced and starts
// again) or of the thread (NULL window: a new id unless `id` names one of the
// thread's timers). Intervals are held between USER_TIMER_MINIMUM and
// USER_TIMER_MAXIMUM. When it is due, GetMessageA and PeekMessageA give
// WM_TIMER (wParam the id, lParam the procedure) once nothing else, WM_PAINT
// included, is waiting; DispatchMessageA calls the procedure of a timer that
// still exists with the message's time instead of the window procedure. The
// layer's clock decides when a timer is due. Returns the id, 0 on failure.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
// FALSE (ERROR_INVALID_PARAMETER) for a timer that does not exist. A window's
// timers end with it.
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);
}
