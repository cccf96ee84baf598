// Installing, calling on and removing the thread's CBT hooks.
#include "HookChain.h"
#include "win32/kernel32.h"

using win32layer::HookChain;

extern "C" {

// Only WH_CBT hooks for the calling thread (threadId 0 or the current thread's id) are accepted;
// the module handle is ignored.
HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC procedure, HINSTANCE, DWORD threadId)
{
    if (idHook != WH_CBT) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (procedure == nullptr || (threadId != 0 && threadId != GetCurrentThreadId())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HookChain::Instance().Add(procedure);
}

// An unknown or stale handle continues after the hook that is running now.
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    return HookChain::Instance().CallNext(hook, code, wParam, lParam);
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook)
{
    if (!HookChain::Instance().Remove(hook)) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Always FALSE: no message filter hooks are ever called.
BOOL WINAPI CallMsgFilterA(MSG*, int) { return FALSE; }

}  // extern "C"
