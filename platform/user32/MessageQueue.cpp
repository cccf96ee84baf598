/*
 * Keeps the thread's posted messages, its pending quit request and its WM_COPYDATA payloads behind
 * one mutex, and hands them out in a fixed order in Take. Copy data is delivered first, then the
 * first posted message that passes the filter, then WM_QUIT, then a WM_PAINT built from
 * UpdateRegion, then a due timer from TimerList. Post and AddIncoming both notify the condition
 * variable and wake SdlVideo, because Wait blocks on display events while the display runs and on
 * the condition variable otherwise.
 */
#include "MessageQueue.h"

#include "InputState.h"
#include "ScriptedInput.h"
#include "TimerList.h"
#include "UpdateRegion.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

#include <algorithm>
#include <chrono>

namespace win32layer {
namespace {

bool PassesRange(UINT message, UINT filterMin, UINT filterMax)
{
    // Both bounds zero means no filter; otherwise the range is inclusive, and a minimum above the
    // maximum lets nothing through.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Passes(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    // A null window passes messages for every window, including thread messages posted with a null
    // hwnd.
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    return PassesRange(msg.message, filterMin, filterMax);
}

}  // namespace

MessageQueue& MessageQueue::Instance()
{
    static MessageQueue* queue = new MessageQueue;  // used by the listener thread until exit
    return *queue;
}

void MessageQueue::Post(const MSG& msg)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(msg);
        arrived_.notify_all();
    }
    // Woken outside the lock, because Wait may be blocked in SdlVideo::WaitForEvent rather than on
    // the condition variable.
    SdlVideo::Wake();
}

void MessageQueue::PostFirst(const MSG& msg)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // No notify and no wake: the message is simply seen by the next Take.
    posted_.push_front(msg);
}

void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Only one quit is kept; a second call before it is read replaces the exit code.
    quitPending_ = true;
    quitCode_ = exitCode;
    arrived_.notify_all();
}

void MessageQueue::AddIncoming(IncomingCopyData&& incoming)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(incoming));
        arrived_.notify_all();
    }
    SdlVideo::Wake();
}

void MessageQueue::DeliverIncoming()
{
    for (;;) {
        IncomingCopyData incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (incoming_.empty()) {
                return;
            }
            // One record is moved out under the lock and sent without it, so the window procedure
            // can post, and the listener can add more, while it runs.
            incoming = std::move(incoming_.front());
            incoming_.pop_front();
        }
        // A target destroyed since the record arrived drops the record without a message.
        if (IsWindow(incoming.target)) {
            incoming.data.push_back('\0');  // the receiver may treat the data as text
            COPYDATASTRUCT record{};
            record.dwData = incoming.dwData;
            // The size leaves out the terminator added above: 5 bytes received are reported as
            // cbData 5 over a 6-byte buffer.
            record.cbData = static_cast<DWORD>(incoming.data.size() - 1);
            record.lpData = incoming.data.data();
            SendMessageA(incoming.target, WM_COPYDATA, incoming.wParam, reinterpret_cast<LPARAM>(&record));
            ScriptedInput::Instance().MessageArrived();
        }
    }
}

bool MessageQueue::Take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    DeliverIncoming();
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With remove false the loop ends on the first match through the !found test; with remove
        // true the break keeps the erased iterator from being advanced.
        for (auto it = posted_.begin(); it != posted_.end() && !found; ++it) {
            if (Passes(*it, window, filterMin, filterMax)) {
                *msg = *it;
                found = true;
                if (remove) {
                    posted_.erase(it);
                    break;
                }
            }
        }
        // WM_QUIT waits until no posted message is left at all, not merely none that passes the
        // filter, and it is returned whatever the window and range filters say. Peeking without
        // remove leaves it pending.
        if (!found && quitPending_ && posted_.empty()) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(quitCode_);
            msg->time = GetTickCount();
            if (remove) {
                quitPending_ = false;
            }
            return true;
        }
    }
    if (found) {
        if (remove) {
            InputState::Instance().NoteMessageRead(*msg);
        }
        return true;
    }
    // WM_PAINT is never queued or removed: the same window is reported on each call until its
    // region is validated.
    if (PassesRange(WM_PAINT, filterMin, filterMax)) {
        if (const HWND invalid = UpdateRegion::FindInvalid(window)) {
            *msg = MSG{};
            msg->hwnd = invalid;
            msg->message = WM_PAINT;
            msg->time = GetTickCount();
            return true;
        }
    }
    return PassesRange(WM_TIMER, filterMin, filterMax) && TimerList::Instance().Take(msg, window, remove);
}

bool MessageQueue::HasWaiting()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!posted_.empty() || !incoming_.empty() || quitPending_) {
            return true;
        }
    }
    return UpdateRegion::FindInvalid(nullptr) != nullptr || TimerList::Instance().AnyDue();
}

void MessageQueue::Wait(int timeoutMs)
{
    // A timer coming due ends the wait; one already due but filtered out by
    // the reader still lets a millisecond pass.
    const int toTimer = TimerList::Instance().MillisecondsToNext();
    if (toTimer >= 0) {
        // A due timer shortens the wait: with timeoutMs 100 and the next timer 30 ms away, the
        // wait is 30. A timer already due gives 1, so one the reader filters out does not spin the
        // loop.
        timeoutMs = std::min(timeoutMs, std::max(toTimer, 1));
    }
    if (SdlVideo::Running()) {
        SdlVideo::WaitForEvent(timeoutMs);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Checked under the lock so a post made after the caller's Take is not slept through. An early
    // or spurious return does no harm because callers loop.
    if (posted_.empty() && incoming_.empty() && !quitPending_) {
        arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    }
}

}  // namespace win32layer
