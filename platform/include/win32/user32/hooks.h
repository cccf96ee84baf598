// Window hooks. Only the CBT hook exists: it sees windows being created and
// destroyed before they receive any message.
#pragma once

#include "win32/user32/windows.h"

typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

#define WH_CBT 5

// CBT hook codes
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5

// lParam of HCBT_CREATEWND; the hook may change the creation values.
typedef struct tagCBT_CREATEWNDA {
    LPCREATESTRUCTA lpcs;
    HWND hwndInsertAfter;
} CBT_CREATEWNDA, *LPCBT_CREATEWNDA;

extern "C" {
// The newest hook is called first. threadId is 0 or the calling thread.
HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
// There are no message-filter hooks: no filter takes the message (FALSE).
BOOL WINAPI CallMsgFilterA(struct tagMSG* msg, int code);
}
