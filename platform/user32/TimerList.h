// The thread's timers. Nothing is posted when a timer comes due: the message
// queue asks for a due timer once nothing else is waiting, as Windows makes
// WM_TIMER. The layer's clock (ClockNanoseconds) decides, so a test clock
// drives timers without waiting. Used by the thread that owns the windows.
#pragma once

#include "win32/user32.h"

#include <cstdint>
#include <vector>

namespace win32layer {

class TimerList {
public:
    static TimerList& Instance();

    // SetTimer and KillTimer on a checked window (or NULL for the thread).
    UINT_PTR Set(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure);
    bool Kill(HWND window, UINT_PTR id);
    void RemoveWindow(HWND window);

    // The earliest due timer of the window (NULL: of any window), as
    // WM_TIMER; taking it (remove) starts its interval again.
    bool Take(MSG* msg, HWND window, bool remove);
    bool AnyDue();
    // Milliseconds until the next timer is due (rounded up, 0 when one is),
    // or -1 without timers.
    int MillisecondsToNext();
    // Whether `procedure` is the procedure of that timer now.
    bool IsProcedureOf(HWND window, UINT_PTR id, TIMERPROC procedure) const;

private:
    struct Timer {
        HWND window = nullptr;
        UINT_PTR id = 0;
        uint64_t intervalNs = 0;
        uint64_t dueNs = 0;
        TIMERPROC procedure = nullptr;
    };

    TimerList() = default;
    Timer* Find(HWND window, UINT_PTR id);
    UINT_PTR NewThreadId();

    std::vector<Timer> timers_;
    UINT_PTR nextThreadId_ = 1;
};

}  // namespace win32layer
