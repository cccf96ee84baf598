/*
 * Drives the layer's message queue through MessageRecorder, whose windows log each message their
 * procedure receives. Tests compare that log and the queue's contents against the expected order:
 * sent messages run at once, posted ones queue in order, painting comes after them and WM_QUIT
 * comes last. Further tests cover filtering by window and range, the update-region rules behind
 * WM_PAINT, and activation and keyboard focus, including SDL focus events pushed into SDL's queue.
 * Character translation and waiting are also checked. Quit requests would outlive a test, so the
 * fixture drains the queue after each one.
 */
#include "MessageRecorder.h"
#include "PushedSdlEvents.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

namespace {

using testsupport::MessageRecorder;

class MessageLoop : public ::testing::Test {
protected:
    void TearDown() override
    {
        // No quit request may leak into the next test of the same process.
        MessageRecorder::PumpMessages();
    }
    MessageRecorder recorder;
};

TEST_F(MessageLoop, SentAtOncePostedThroughTheQueueQuitLast)
{
    const HWND window = recorder.Create("Loop", WS_OVERLAPPED);
    ASSERT_TRUE(PostMessageA(window, WM_USER + 1, 1, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 2, 2, 0));  // a thread message
    PostQuitMessage(5);
    // Creating a window already delivers messages, so the log is cleared to hold only what
    // follows.
    recorder.Clear();
    // SendMessageA calls the procedure directly, so WM_USER is logged before any of the three
    // queued entries is read.
    SendMessageA(window, WM_USER, 0, 0);
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{WM_USER});

    MSG msg;
    // PM_NOREMOVE only looks, so GetMessageA below takes the same WM_USER + 1.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.hwnd, window);
    // Dispatching hands the posted message to the window procedure, adding it to the log after the
    // sent one.
    DispatchMessageA(&msg);
    EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{WM_USER, WM_USER + 1}));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    // A thread message posted with a null window comes out with a null hwnd and is not dispatched
    // here.
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));

    // WM_QUIT stays for a look and goes when taken.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // GetMessageA returns FALSE for WM_QUIT and carries the PostQuitMessage code 5 in wParam.
    // After that the queue is empty.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoop, FilterByWindowAndRange)
{
    const HWND first = recorder.Create("First", WS_OVERLAPPED);
    const HWND second = recorder.Create("Second", WS_OVERLAPPED);
    PostMessageA(first, WM_USER, 0, 0);
    PostMessageA(second, WM_KEYDOWN, VK_SPACE, 0);
    MSG msg;
    // Filtering by the second window skips the first window's earlier WM_USER without removing it.
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    // The key range finds WM_KEYDOWN although WM_USER was posted first. Once it is taken the range
    // is empty, yet an unfiltered peek still finds the first window's WM_USER.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
}

TEST_F(MessageLoop, PaintUntilValidated)
{
    const HWND window = recorder.Create("Paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MSG msg;
    // A window that is shown needs painting; WM_PAINT comes back until it is validated.
    for (int i = 0; i < 2; ++i) {
        // Removing WM_PAINT does not validate the window, so the same paint request comes back on
        // the second pass.
        ASSERT_TRUE(PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_REMOVE)) << i;
        EXPECT_EQ(msg.hwnd, window);
    }
    ValidateRect(window, nullptr);
    // ValidateRect with null empties the whole update region, so no WM_PAINT remains for any
    // window.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));

    // The default procedure validates what it is given to paint.
    InvalidateRect(window, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    // The recorder's procedure leaves WM_PAINT to default handling, which validates the window.
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));

    // Posted messages come before painting.
    InvalidateRect(window, nullptr, FALSE);
    PostMessageA(window, WM_USER, 0, 0);
    // The posted WM_USER comes before WM_PAINT even though the window was invalidated first.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // Removing this WM_PAINT does not validate the window, so the first UpdateWindow below still
    // finds it invalid.
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));

    // UpdateWindow paints at once, and only an invalid window.
    recorder.Clear();
    UpdateWindow(window);
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{WM_PAINT});
    recorder.Clear();
    // The first UpdateWindow's paint went to the default procedure, which left the window valid,
    // so this call sends nothing.
    UpdateWindow(window);
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(MessageLoop, HiddenWindowsAreNotPainted)
{
    const HWND window = recorder.Create("Hidden", WS_OVERLAPPED);
    // The window has an invalid region, but WM_PAINT is held back until it is shown.
    InvalidateRect(window, nullptr, TRUE);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(MessageLoop, PartialValidationKeepsTheRest)
{
    // A 100 by 100 popup at the origin, so the rectangles below are easy to trace in window
    // coordinates.
    const HWND window = recorder.Create("Part", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    ValidateRect(window, nullptr);
    const RECT invalid{10, 10, 50, 50};
    InvalidateRect(window, &invalid, FALSE);
    const RECT topBand{0, 0, 100, 30};
    // Removing the band from 0 to 30 out of the invalid square from 10 to 50 leaves rows 30 to 50.
    // The update box therefore has top 30 and bottom 50.
    ValidateRect(window, &topBand);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.top, 30);
    EXPECT_EQ(update.bottom, 50);
    const RECT inside{20, 35, 30, 40};  // cannot cut the rectangle
    ValidateRect(window, &inside);
    // A hole in the middle leaves the rest invalid, so an update rectangle is still reported.
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    const RECT all{0, 0, 100, 100};
    // Validating the whole client area empties the region, and GetUpdateRect then returns FALSE.
    ValidateRect(window, &all);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(MessageLoop, ActivationMovesBetweenWindows)
{
    const HWND first = recorder.Create("First", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Creating a visible overlapped window makes it the active one.
    EXPECT_EQ(GetActiveWindow(), first);
    recorder.Clear();
    const HWND second = recorder.Create("Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(GetActiveWindow(), second);
    std::vector<testsupport::RecordedMessage> activations;
    // Only WM_ACTIVATE entries are kept; the other creation messages in the log are not checked.
    for (const testsupport::RecordedMessage& entry : recorder.Received()) {
        if (entry.message == WM_ACTIVATE) {
            activations.push_back(entry);
        }
    }
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].window, first);
    // The old window is deactivated with WA_INACTIVE and an lParam naming the window taking over.
    // The new window gets WA_ACTIVE with an lParam naming the old one.
    EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
    EXPECT_EQ(activations[0].lParam, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(activations[1].window, second);
    EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
    EXPECT_EQ(activations[1].lParam, reinterpret_cast<LPARAM>(first));

    // SDL's focus changes arrive as activation.
    ValidateRect(first, nullptr);
    ValidateRect(second, nullptr);
    SDL_Window* sdlWindow = win32layer::SdlWindowOf(second);
    ASSERT_NE(sdlWindow, nullptr);
    recorder.Clear();
    const Uint32 windowId = SDL_GetWindowID(sdlWindow);
    // The event goes into SDL's queue, and only PumpMessages turns it into window messages.
    testsupport::PushSdlWindowEvent(windowId, SDL_WINDOWEVENT_FOCUS_LOST);
    MessageRecorder::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // The keyboard focus leaves with the activation and comes back with it.
    EXPECT_EQ(recorder.MessagesOf(second), (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(GetFocus(), nullptr);
    testsupport::PushSdlWindowEvent(windowId, SDL_WINDOWEVENT_FOCUS_GAINED);
    MessageRecorder::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), second);
    // Four entries are expected: the two from losing focus, then WM_ACTIVATE with WA_ACTIVE, then
    // WM_SETFOCUS, in that order.
    ASSERT_EQ(recorder.Received().size(), 4u);
    EXPECT_EQ(recorder.Received()[2].message, static_cast<UINT>(WM_ACTIVATE));
    EXPECT_EQ(LOWORD(recorder.Received()[2].wParam), WA_ACTIVE);
    EXPECT_EQ(recorder.Received()[3].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), second);

    // Hiding the active window leaves no window active; the first window does not take over.
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(MessageLoop, TranslatedCharactersComeNext)
{
    const HWND window = recorder.Create("Keys", WS_OVERLAPPED);
    struct TranslateCase {
        UINT keyMessage;
        WPARAM key;
        UINT charMessage;
        WPARAM character;
    };
    for (const TranslateCase& c :
         {TranslateCase{WM_KEYDOWN, VK_RETURN, WM_CHAR, 13}, TranslateCase{WM_KEYDOWN, VK_ESCAPE, WM_CHAR, 27},
          TranslateCase{WM_KEYDOWN, VK_BACK, WM_CHAR, 8}, TranslateCase{WM_KEYDOWN, VK_TAB, WM_CHAR, 9},
          TranslateCase{WM_SYSKEYDOWN, VK_RETURN, WM_SYSCHAR, 13}}) {
        // In the Win32 key-data layout, the low word holds a repeat count of 1 and bits 16 to 23
        // hold a scan code. The character message must carry this same lParam.
        const LPARAM lParam = 0x001C0001;
        PostMessageA(window, c.keyMessage, c.key, lParam);
        // The WM_USER queued after the key shows that the translated character is placed ahead of
        // messages already waiting.
        PostMessageA(window, WM_USER, 0, 0);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        // For these control keys TranslateMessage returns TRUE, having queued the character
        // message.
        EXPECT_TRUE(TranslateMessage(&msg));
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, c.charMessage) << c.key;
        EXPECT_EQ(msg.wParam, c.character) << c.key;
        EXPECT_EQ(msg.lParam, lParam);
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    }
    // Printable keys give no character here: typed text arrives by itself.
    PostMessageA(window, WM_KEYDOWN, 'A', 0x001E0001);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    TranslateMessage(&msg);
    // TranslateMessage queued nothing for the printable key.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoop, WaitingForMessages)
{
    const HWND window = recorder.Create("Wait", WS_OVERLAPPED);
    // With nothing queued and a zero timeout, the wait returns WAIT_TIMEOUT at once. Once a
    // message is queued, even INFINITE returns WAIT_OBJECT_0.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageA(window, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    HANDLE handle = nullptr;
    // A null handle in the array makes the wait fail with WAIT_FAILED rather than time out.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
    // A null MSG is not taken as a dialog message.
    EXPECT_FALSE(IsDialogMessageA(window, nullptr));
}

}  // namespace
