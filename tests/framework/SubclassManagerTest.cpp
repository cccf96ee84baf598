/*
 * Tests the SubclassManager window-procedure chain on a real window created by MessageRecorder.
 * The fixture swaps the window's procedure for a static one that passes every message to the
 * manager. The manager runs named handlers from newest to oldest, and each handler either answers
 * or calls CallNext to go one step older. The oldest handler, "MainApp", calls the saved
 * procedure, so the recorder sees and answers the message. The tests cover order, replacement by
 * name, stopping early, removals and re-adds during nested dispatch, the DefWindowProcA fallback,
 * and CallNext with no dispatch under way.
 */
#include "framework/app/SubclassManager.h"

#include "LogCapture.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// Both test messages are WM_USER or above, so the message >= kFirst filter in Hook logs only these
// two.
constexpr UINT kFirst = WM_USER;
constexpr UINT kSecond = WM_USER + 1;

// A named handler that notes the test messages it sees ("name@0" for kFirst,
// "name@1" for kSecond), then runs its own body or passes the message on.
struct Hook {
    std::string name;
    std::vector<std::string>* log;
    SubclassManager* manager;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> body;

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message >= kFirst) {
            log->push_back(name + "@" + std::to_string(message - kFirst));
        }
        if (body) {
            return body(window, message, wParam, lParam);
        }
        // Without a body the hook passes the message on, and the manager decides what runs next.
        return manager->CallNext(window, message, wParam, lParam);
    }

    // The delegate binds this object, so a Hook must outlive its registration; the tests keep
    // their hooks as locals for the whole test.
    ISubclassManager::Handler Bound() { return ISubclassManager::Handler::Bind(this, &Hook::OnMessage); }
};

// A recorder window subclassed the way the application does it: its procedure
// gives every message to the manager, and the handler "MainApp" calls the
// procedure the window had before.
class SubclassManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = recorder.Create("abcde", WS_OVERLAPPEDWINDOW);
        // The distinct answers 77 and 78 show whether a reply came from the original procedure or
        // from somewhere else.
        recorder.Answer(kFirst, 77);
        recorder.Answer(kSecond, 78);
        active = &manager;
        // SetWindowLongPtrA returns the previous procedure. It is kept so that MainApp can call it
        // and TearDown can put it back.
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ThroughManager)));
        // Cleared after setup so that RecordedCount counts only the messages sent by the test
        // itself.
        recorder.Clear();
    }
    void TearDown() override
    {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        active = nullptr;
    }

    static LRESULT CALLBACK ThroughManager(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // A static procedure has no this, so it reaches the manager through the static active
        // pointer set in SetUp.
        return active->CallHandlers(window, message, wParam, lParam);
    }

    Hook MakeHook(const std::string& name) { return Hook{name, &log, &manager, nullptr}; }

    // The oldest handler: the window's own procedure, which passes nothing on.
    void AddMainApp()
    {
        // The lambda captures this and reads original at call time, which is after SetUp has
        // stored it.
        mainApp.body = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return CallWindowProcA(original, w, m, wp, lp); };
        manager.AddHandler("MainApp", mainApp.Bound());
    }

    size_t RecordedCount(UINT message) const
    {
        size_t count = 0;
        for (UINT seen : recorder.MessagesOf(window)) {
            count += seen == message ? 1 : 0;
        }
        return count;
    }

    static inline SubclassManager* active = nullptr;
    MessageRecorder recorder;
    HWND window = nullptr;
    WNDPROC original = nullptr;
    SubclassManager manager;
    std::vector<std::string> log;
    Hook mainApp = MakeHook("MainApp");
};

TEST_F(SubclassManagerTest, MessagesRunFromTheNewestHandlerDownToMainApp)
{
    AddMainApp();
    Hook input = MakeHook("XInput");
    manager.AddHandler("XInput", input.Bound());

    EXPECT_EQ(SendMessageA(window, kFirst, 0, 0), 77);
    // Newest first: XInput passes the message on, then MainApp hands it to the recorder, which
    // answers 77 and records it once.
    EXPECT_EQ(log, (std::vector<std::string>{"XInput@0", "MainApp@0"}));
    EXPECT_EQ(RecordedCount(kFirst), 1u);
}

TEST_F(SubclassManagerTest, AddingANameAgainReplacesItsDelegateInItsPlace)
{
    AddMainApp();
    Hook first = MakeHook("XInput");
    Hook second = MakeHook("XInput again");
    Hook other = MakeHook("Other");
    manager.AddHandler("XInput", first.Bound());
    manager.AddHandler("Other", other.Bound());
    // Adding a name again returns true and keeps that name's slot. XInput still comes after Other,
    // now with the second delegate.
    EXPECT_TRUE(manager.AddHandler("XInput", second.Bound()));

    SendMessageA(window, kFirst, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Other@0", "XInput again@0", "MainApp@0"}));
}

TEST_F(SubclassManagerTest, AHandlerThatKeepsTheMessageEndsTheChain)
{
    AddMainApp();
    Hook input = MakeHook("XInput");
    input.body = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 5; };
    manager.AddHandler("XInput", input.Bound());

    // XInput answers 5 without calling CallNext, so MainApp never runs and the recorder never
    // records kFirst.
    EXPECT_EQ(SendMessageA(window, kFirst, 0, 0), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"XInput@0"}));
    EXPECT_EQ(RecordedCount(kFirst), 0u);
}

// The handler removes itself and, while still in its call, causes a nested
// message: the nested dispatch starts at the front again and still finds it.
TEST_F(SubclassManagerTest, ARemovalDuringADispatchWaitsUntilTheOutermostReturns)
{
    AddMainApp();
    Hook input = MakeHook("XInput");
    input.body = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == kFirst) {
            EXPECT_TRUE(manager.RemoveHandler("XInput"));
            EXPECT_EQ(SendMessageA(w, kSecond, 0, 0), 78);
        }
        return manager.CallNext(w, m, wp, lp);
    };
    manager.AddHandler("XInput", input.Bound());

    EXPECT_EQ(SendMessageA(window, kFirst, 0, 0), 77);
    // The nested kSecond still visits XInput, because the removal waits for the outer dispatch to
    // finish. The inner chain completes before MainApp@0.
    EXPECT_EQ(log, (std::vector<std::string>{"XInput@0", "XInput@1", "MainApp@1", "MainApp@0"}));

    log.clear();
    SendMessageA(window, kFirst, 0, 0);
    // Once the outer dispatch has returned, the removal takes effect and only MainApp is left.
    EXPECT_EQ(log, (std::vector<std::string>{"MainApp@0"}));
}

// A handler removed and added again during one dispatch stays registered.
TEST_F(SubclassManagerTest, AddingAgainDuringADispatchWithdrawsAWaitingRemoval)
{
    AddMainApp();
    Hook input = MakeHook("XInput");
    Hook replacement = MakeHook("XInput new");
    input.body = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
        manager.RemoveHandler("XInput");
        manager.AddHandler("XInput", replacement.Bound());
        return manager.CallNext(w, m, wp, lp);
    };
    manager.AddHandler("XInput", input.Bound());

    SendMessageA(window, kFirst, 0, 0);
    SendMessageA(window, kFirst, 0, 0);
    // The first message reaches MainApp after the old delegate, and the second reaches the
    // replacement. This shows that the add withdrew the pending removal.
    EXPECT_EQ(log, (std::vector<std::string>{"XInput@0", "MainApp@0", "XInput new@0", "MainApp@0"}));
}

// WM_GETTEXTLENGTH answered by DefWindowProcA gives the title's length, 5.
TEST_F(SubclassManagerTest, PastTheLastHandlerAndWithoutHandlersDefWindowProcAAnswers)
{
    EXPECT_TRUE(manager.IsEmpty());
    // Removing a name that was never added still reports true.
    EXPECT_TRUE(manager.RemoveHandler("never added"));
    EXPECT_TRUE(manager.IsEmpty());
    // With no handlers, CallHandlers falls back to DefWindowProcA, which answers 5, the length of
    // the title "abcde".
    EXPECT_EQ(manager.CallHandlers(window, WM_GETTEXTLENGTH, 0, 0), 5);

    Hook last = MakeHook("Last");
    manager.AddHandler("Last", last.Bound());
    EXPECT_FALSE(manager.IsEmpty());
    // "Last" passes the message on with no older handler, so its CallNext falls through to
    // DefWindowProcA.
    EXPECT_EQ(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0), 5);
    EXPECT_EQ(SendMessageA(window, kFirst, 0, 0), 0);  // DefWindowProcA's answer, not the recorder's 77
    EXPECT_EQ(RecordedCount(kFirst), 0u);
}

TEST_F(SubclassManagerTest, CallNextOutsideAnyDispatchReportsAnErrorAndGivesZero)
{
    LogCapture capture;
    Hook input = MakeHook("XInput");
    manager.AddHandler("XInput", input.Bound());
    // Called outside any dispatch, the manager has no current handler. It logs the error and
    // returns 0.
    EXPECT_EQ(manager.CallNext(window, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(capture.Contains("[Error]SubclassManager: Ran out of current handlers! This should never happen!"));
}

}  // namespace
