// Window and thread timers.
#include "TimerList.h"
#include "WindowTable.h"
#include "win32/kernel32.h"

using win32layer::TimerList;
using win32layer::WindowTable;

extern "C" {

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    // A handle that is not a local window fails with 0, while NULL goes on to become a thread
    // timer.
    if (window != nullptr && WindowTable::Instance().FindLocal(window) == nullptr) {
        return 0;
    }
    return TimerList::Instance().Set(window, id, elapse, procedure);
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id)
{
    if (window != nullptr && WindowTable::Instance().FindLocal(window) == nullptr) {
        return FALSE;
    }
    // No timer with that window and id is reported as ERROR_INVALID_PARAMETER.
    if (!TimerList::Instance().Kill(window, id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
