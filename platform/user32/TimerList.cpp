/*
 * Keeps the thread's window timers and thread timers in one vector, and answers the message queue
 * by scanning it. Set adds a timer or restarts one, keyed by window and id, and draws fresh ids
 * for thread timers from a counter. Kill and RemoveWindow erase entries. Take picks the earliest
 * due timer that matches a filter and builds a WM_TIMER from it, restarting its interval only when
 * the message is removed. MillisecondsToNext and AnyDue tell a waiting caller how long it may
 * sleep. Pointers from Find point into the vector, so a later push_back or erase may invalidate
 * them.
 */
#include "TimerList.h"

#include "InputState.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <algorithm>

namespace win32layer {
namespace {

constexpr uint64_t kNanosecondsPerMs = 1000000;

}  // namespace

TimerList& TimerList::Instance()
{
    // The object is never deleted, so no destructor runs at exit while a window is still being
    // torn down.
    static TimerList* list = new TimerList;  // windows may be destroyed by statics at exit
    return *list;
}

TimerList::Timer* TimerList::Find(HWND window, UINT_PTR id)
{
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            return &timer;
        }
    }
    return nullptr;
}

UINT_PTR TimerList::NewThreadId()
{
    // Thread timers share the id space of the NULL window only.
    while (nextThreadId_ == 0 || Find(nullptr, nextThreadId_) != nullptr) {
        ++nextThreadId_;
    }
    return nextThreadId_++;
}

UINT_PTR TimerList::Set(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure)
{
    // An elapse of 0, or anything below the minimum, becomes USER_TIMER_MINIMUM, and anything
    // larger than the maximum becomes USER_TIMER_MAXIMUM.
    const UINT interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    // For the NULL window, a known id restarts that thread timer. Id 0 or an unknown id gets a
    // fresh id instead, so the caller's id is kept only when a thread timer already has it.
    if (window == nullptr && (id == 0 || Find(nullptr, id) == nullptr)) {
        id = NewThreadId();
    }
    Timer* timer = Find(window, id);
    if (timer == nullptr) {
        timers_.push_back(Timer{});
        timer = &timers_.back();
        timer->window = window;
        timer->id = id;
    }
    // kNanosecondsPerMs is uint64_t, so the product is formed in 64 bits and cannot overflow for
    // any UINT interval.
    timer->intervalNs = interval * kNanosecondsPerMs;
    // Setting an existing timer again restarts its countdown from now and replaces its procedure.
    timer->dueNs = ClockNanoseconds() + timer->intervalNs;
    timer->procedure = procedure;
    // A window's timer 0 exists all the same: success is never 0.
    return id != 0 ? id : 1;
}

bool TimerList::Kill(HWND window, UINT_PTR id)
{
    // At most one timer matches, because Set never adds a second entry for the same window and id.
    // The NULL window and each window have separate id spaces.
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    if (it == timers_.end()) {
        return false;
    }
    timers_.erase(it);
    return true;
}

void TimerList::RemoveWindow(HWND window)
{
    // Drops every timer of the window, with no count returned.
    std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

bool TimerList::Take(MSG* msg, HWND window, bool remove)
{
    // The clock is read once, so every timer is compared with the same instant. The comparison is
    // strict, so ties go to the first entry in vector order. For example, with now at 6 and timers
    // due at 5 and 3, the one due at 3 is taken.
    const uint64_t now = ClockNanoseconds();
    Timer* due = nullptr;
    for (Timer& timer : timers_) {
        if (timer.dueNs <= now && (window == nullptr || timer.window == window) &&
            (due == nullptr || timer.dueNs < due->dueNs)) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return false;
    }
    *msg = MSG{};
    msg->hwnd = due->window;
    msg->message = WM_TIMER;
    msg->wParam = due->id;
    // The dispatcher finds the procedure here; it is null for timers set without one.
    msg->lParam = reinterpret_cast<LPARAM>(due->procedure);
    msg->time = GetTickCount();
    msg->pt = InputState::Instance().Cursor();
    // With remove false the timer stays due, so the next call finds it again.
    if (remove) {
        // Missed intervals are not made up: one WM_TIMER, then a full interval.
        due->dueNs = now + due->intervalNs;
    }
    return true;
}

// True only once some timer's due time has passed. With no timers MillisecondsToNext gives -1, so
// AnyDue is false.
bool TimerList::AnyDue() { return MillisecondsToNext() == 0; }

int TimerList::MillisecondsToNext()
{
    if (timers_.empty()) {
        return -1;
    }
    const uint64_t now = ClockNanoseconds();
    uint64_t next = UINT64_MAX;
    for (const Timer& timer : timers_) {
        // The minimum runs over the timers of every window, unlike the filtered search in Take.
        next = std::min(next, timer.dueNs);
    }
    if (next <= now) {
        return 0;
    }
    // Rounds up, so a caller that sleeps this long does not wake just early. For example, 1.5 ms
    // left gives (1500000 + 999999) / 1000000 = 2.
    const uint64_t ms = (next - now + kNanosecondsPerMs - 1) / kNanosecondsPerMs;
    // The cap keeps the value inside int before the cast.
    return static_cast<int>(std::min<uint64_t>(ms, USER_TIMER_MAXIMUM));
}

bool TimerList::IsProcedureOf(HWND window, UINT_PTR id, TIMERPROC procedure) const
{
    for (const Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            // The first match decides, and Set keeps at most one entry per window and id.
            return timer.procedure == procedure;
        }
    }
    return false;
}

}  // namespace win32layer
