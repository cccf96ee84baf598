/*
 * Tests window and thread timers of the win32 layer on a test clock that only the test moves, so
 * due times are exact. The fixture switches to that clock before creating its window and back to
 * the system clock after killing the thread timers it set; RecordTimer logs timer procedure calls
 * into a global list. Tests set timers, advance the clock by multiples of kMs, and check which
 * WM_TIMER messages PeekMessageA, GetMessageA and MsgWaitForMultipleObjects report and what
 * DispatchMessageA calls.
 */
#include "MessageRecorder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::MessageRecorder;

// Clock amounts are in nanoseconds, a million per millisecond.
constexpr uint64_t kMs = 1000000;

// The arguments of one RecordTimer call, kept to compare with the dispatched message.
struct TimerCall {
    HWND window;
    UINT message;
    UINT_PTR id;
    DWORD time;
};

std::vector<TimerCall> timerCalls;

void CALLBACK RecordTimer(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    timerCalls.push_back(TimerCall{window, message, id, time});
}

// Timers on the test clock: nothing comes due until the test moves it.
class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test clock starts at 5000 ms and stands still until AdvanceTestClock moves it.
        win32layer::UseTestClock(5000 * kMs);
        timerCalls.clear();
        window_ = recorder_.Create("Timers", WS_OVERLAPPED);
        ASSERT_NE(window_, nullptr);
        MessageRecorder::PumpMessages();
    }

    void TearDown() override
    {
        // Thread timers belong to no window that could end them, so each one recorded by
        // ThreadTimer is killed here.
        for (UINT_PTR id : threadTimers_) {
            KillTimer(nullptr, id);
        }
        win32layer::UseSystemClock();
    }

    UINT_PTR ThreadTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure = nullptr)
    {
        // Records the id SetTimer gave back rather than the one asked for, since a thread timer
        // may get a new id.
        const UINT_PTR got = SetTimer(nullptr, id, elapse, procedure);
        threadTimers_.push_back(got);
        return got;
    }

    static bool PeekTimer(MSG* msg, HWND window = nullptr, UINT remove = PM_REMOVE)
    {
        // Filters to WM_TIMER alone so other queued messages do not answer.
        return PeekMessageA(msg, window, WM_TIMER, WM_TIMER, remove) != FALSE;
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    std::vector<UINT_PTR> threadTimers_;
};

TEST_F(Timers, ComesDueWithTheClockOncePerInterval)
{
    EXPECT_EQ(SetTimer(window_, 7, 50, nullptr), 7u);
    MSG msg;
    // 49 ms is one short of the 50 ms interval, so nothing is due yet.
    win32layer::AdvanceTestClock(49 * kMs);
    EXPECT_FALSE(PeekTimer(&msg));
    win32layer::AdvanceTestClock(1 * kMs);
    ASSERT_TRUE(PeekTimer(&msg, window_, PM_NOREMOVE));
    ASSERT_TRUE(PeekTimer(&msg));  // a look leaves it waiting
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 0);
    // msg.time matches GetTickCount, which still reads the due time since the clock has not moved.
    EXPECT_EQ(msg.time, GetTickCount());
    EXPECT_FALSE(PeekTimer(&msg));

    // Intervals missed are not made up: one message, then a full interval.
    win32layer::AdvanceTestClock(230 * kMs);
    // 230 ms spans four more intervals, yet only one message waits.
    EXPECT_TRUE(PeekTimer(&msg));
    EXPECT_FALSE(PeekTimer(&msg));
    win32layer::AdvanceTestClock(50 * kMs);
    EXPECT_TRUE(PeekTimer(&msg));

    // Dispatched, it reaches the window procedure.
    recorder_.Clear();
    DispatchMessageA(&msg);
    EXPECT_EQ(recorder_.Messages(), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(window_, 7));
}

TEST_F(Timers, ComeAfterPostedMessagesAndPainting)
{
    // Timers rank last: a posted message and the pending paint of a visible window come out first
    // even though the timer is already due.
    const HWND shown = recorder_.Create("Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(SetTimer(shown, 1, 10, nullptr), 0u);
    win32layer::AdvanceTestClock(10 * kMs);
    PostMessageA(shown, WM_USER, 0, 0);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Validating ends WM_PAINT; otherwise it would keep coming before the timer.
    ValidateRect(shown, nullptr);
    // GetMessageA gives the due timer instead of waiting.
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.hwnd, shown);
    // No second timer message waits while the clock stands still.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(shown);
}

TEST_F(Timers, MessageWaitEndsForADueTimer)
{
    ASSERT_NE(SetTimer(window_, 3, 20, nullptr), 0u);
    // A zero timeout returns WAIT_TIMEOUT before the timer is due and WAIT_OBJECT_0 once it is.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    win32layer::AdvanceTestClock(20 * kMs);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(Timers, FiltersByWindowAndRange)
{
    const HWND other = recorder_.Create("Other", WS_OVERLAPPED);
    ASSERT_NE(SetTimer(other, 1, 10, nullptr), 0u);
    win32layer::AdvanceTestClock(10 * kMs);
    MSG msg;
    EXPECT_FALSE(PeekTimer(&msg, window_));
    // The key range does not include WM_TIMER, so the due timer is not given.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    ASSERT_TRUE(PeekTimer(&msg, other));
    EXPECT_EQ(msg.hwnd, other);
}

TEST_F(Timers, SettingAnIdAgainReplacesAndRestartsIt)
{
    ASSERT_EQ(SetTimer(window_, 4, 100, nullptr), 4u);
    win32layer::AdvanceTestClock(60 * kMs);
    ASSERT_EQ(SetTimer(window_, 4, 30, RecordTimer), 4u);
    MSG msg;
    win32layer::AdvanceTestClock(29 * kMs);
    EXPECT_FALSE(PeekTimer(&msg));  // 89 ms after the first call: restarted, not the old 100 ms
    win32layer::AdvanceTestClock(1 * kMs);
    ASSERT_TRUE(PeekTimer(&msg));
    // lParam carries the replacing procedure, so this is the new timer.
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(RecordTimer));
    EXPECT_FALSE(PeekTimer(&msg));  // one timer, not two
    EXPECT_TRUE(KillTimer(window_, 4));
}

TEST_F(Timers, IntervalsAreHeldToTheMinimum)
{
    // An elapse of 0 is raised to USER_TIMER_MINIMUM ms.
    ASSERT_NE(SetTimer(window_, 1, 0, nullptr), 0u);
    MSG msg;
    win32layer::AdvanceTestClock((USER_TIMER_MINIMUM - 1) * kMs);
    EXPECT_FALSE(PeekTimer(&msg));
    win32layer::AdvanceTestClock(1 * kMs);
    EXPECT_TRUE(PeekTimer(&msg));
    KillTimer(window_, 1);
}

TEST_F(Timers, AWindowsTimerZeroIsMadeAndReportedAsMade)
{
    // Id 0 is a valid window timer; SetTimer reports success with a nonzero result.
    EXPECT_NE(SetTimer(window_, 0, 10, nullptr), 0u);
    win32layer::AdvanceTestClock(10 * kMs);
    MSG msg;
    ASSERT_TRUE(PeekTimer(&msg));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_TRUE(KillTimer(window_, 0));
}

TEST_F(Timers, KillingStopsItAndUnknownTimersFail)
{
    ASSERT_NE(SetTimer(window_, 2, 10, nullptr), 0u);
    EXPECT_TRUE(KillTimer(window_, 2));
    win32layer::AdvanceTestClock(50 * kMs);
    MSG msg;
    EXPECT_FALSE(PeekTimer(&msg));

    struct Case {
        HWND window;
        UINT_PTR id;
        DWORD error;
    };
    const Case cases[] = {
        {window_, 2, ERROR_INVALID_PARAMETER},  // killed already
        {window_, 99, ERROR_INVALID_PARAMETER},
        {nullptr, 2, ERROR_INVALID_PARAMETER},  // the window's id is not a thread timer
        {reinterpret_cast<HWND>(0x7777), 2, ERROR_INVALID_WINDOW_HANDLE},
    };
    // Each failing kill must set its own error, so the error is cleared before each.
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(KillTimer(c.window, c.id)) << c.id;
        EXPECT_EQ(GetLastError(), c.error) << c.id;
    }
    SetLastError(0);
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x7777), 1, 10, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Timers, ThreadTimersGetNewIdsUnlessOneIsNamed)
{
    const UINT_PTR first = ThreadTimer(0, 20, RecordTimer);
    const UINT_PTR second = ThreadTimer(0, 20, RecordTimer);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(ThreadTimer(first, 40, RecordTimer), first);  // an existing one is replaced
    // Adding 1000 to both ids gives one larger than either, so it is not in use.
    const UINT_PTR unknown = first + second + 1000;
    EXPECT_NE(ThreadTimer(unknown, 20, RecordTimer), unknown);  // an unknown id is not taken
    // Ids of windows are their own.
    EXPECT_EQ(SetTimer(window_, first, 20, nullptr), first);
    EXPECT_TRUE(KillTimer(window_, first));
    EXPECT_TRUE(KillTimer(nullptr, first));
}

TEST_F(Timers, DispatchCallsTheProcedureOfALiveTimerWithTheMessageTime)
{
    const UINT_PTR id = ThreadTimer(0, 15, RecordTimer);
    ASSERT_EQ(SetTimer(window_, 9, 15, RecordTimer), 9u);
    win32layer::AdvanceTestClock(15 * kMs);
    recorder_.Clear();
    MSG msg;
    std::vector<MSG> taken;
    while (PeekTimer(&msg)) {
        taken.push_back(msg);
    }
    ASSERT_EQ(taken.size(), 2u);
    win32layer::AdvanceTestClock(3 * kMs);  // the call carries the message's time, not the clock's
    for (const MSG& timer : taken) {
        DispatchMessageA(&timer);
    }
    ASSERT_EQ(timerCalls.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(timerCalls[i].window, taken[i].hwnd);
        EXPECT_EQ(timerCalls[i].message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(timerCalls[i].id, taken[i].wParam);
        EXPECT_EQ(timerCalls[i].time, taken[i].time);
    }
    // The two timers came due together, so their order is not fixed.
    EXPECT_TRUE((timerCalls[0].id == id && timerCalls[1].id == 9u) ||
                (timerCalls[0].id == 9u && timerCalls[1].id == id));
    EXPECT_TRUE(recorder_.Messages().empty()) << "the procedure replaces the window procedure";

    // A WM_TIMER that names a procedure of no live timer calls nothing.
    KillTimer(window_, 9);
    timerCalls.clear();
    // Dispatching the killed window timer's message, and one with an id no timer has, must call no
    // procedure.
    DispatchMessageA(&taken[taken[0].hwnd == window_ ? 0 : 1]);
    MSG forged = taken[0];
    forged.hwnd = window_;
    forged.wParam = 1234;
    DispatchMessageA(&forged);
    EXPECT_TRUE(timerCalls.empty());
}

TEST_F(Timers, EndWithTheirWindow)
{
    const HWND doomed = recorder_.Create("Doomed", WS_OVERLAPPED);
    ASSERT_NE(SetTimer(doomed, 1, 10, nullptr), 0u);
    // Destroying the window removes its timer, so it neither queues a message nor ends a wait.
    DestroyWindow(doomed);
    win32layer::AdvanceTestClock(10 * kMs);
    MSG msg;
    EXPECT_FALSE(PeekTimer(&msg));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
}

}  // namespace
