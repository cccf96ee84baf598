/*
 * Tests how the layer tracks keyboard focus and mouse capture, using a top-level window with two
 * child windows. Each test checks both the previous owner that a call returns and the
 * WM_KILLFOCUS, WM_SETFOCUS and WM_CAPTURECHANGED messages a MessageRecorder records. Input is
 * driven by pushing SDL events for the top-level window's SDL window and draining the queue with
 * TakeWaiting, which yields the MSG values the layer made of them. Each test starts with an empty
 * queue and an empty record, and TearDown releases any capture so it cannot carry over.
 */
#include "MessageRecorder.h"
#include "PushedSdlEvents.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

namespace {

using testsupport::MessageRecorder;
using testsupport::RecordedMessage;

// A shown top-level window with two children; SDL events pushed for its SDL
// window become the messages read from the queue.
class FocusAndCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Top-level window at (100, 80), 320 by 240. Its children sit at client positions (10, 20)
        // and (150, 20), each 100 by 50, and later tests rely on these for coordinates.
        top_ = recorder_.Create("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 80, 320, 240);
        ASSERT_NE(top_, nullptr);
        first_ = recorder_.Create("First", WS_CHILD | WS_VISIBLE, top_, 10, 20, 100, 50);
        second_ = recorder_.Create("Second", WS_CHILD | WS_VISIBLE, top_, 150, 20, 100, 50);
        // Pushed SDL events must carry this window's id to reach top_.
        SDL_Window* sdlWindow = win32layer::SdlWindowOf(top_);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        windowId_ = SDL_GetWindowID(sdlWindow);
        // Creating and showing windows queues and records messages of its own; draining and
        // clearing here leaves each test only its own.
        MessageRecorder::TakeWaiting();
        recorder_.Clear();
    }

    void TearDown() override
    {
        ReleaseCapture();
        MessageRecorder::TakeWaiting();
    }

    // A press followed by a release, so each call yields two queued key messages.
    void PushKey(SDL_Scancode scancode)
    {
        testsupport::PushSdlKey(windowId_, scancode, true);
        testsupport::PushSdlKey(windowId_, scancode, false);
    }

    void PushMotion(int x, int y) { testsupport::PushSdlMotion(windowId_, x, y); }

    // Left button only; type picks pressed or released.
    void PushButton(Uint32 type, int x, int y)
    {
        testsupport::PushSdlButton(windowId_, SDL_BUTTON_LEFT, type == SDL_MOUSEBUTTONDOWN, x, y);
    }

    // Filters the record to one message type, keeping order.
    std::vector<RecordedMessage> Received(UINT message) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& entry : recorder_.Received()) {
            if (entry.message == message) {
                found.push_back(entry);
            }
        }
        return found;
    }

    MessageRecorder recorder_;
    HWND top_ = nullptr;
    HWND first_ = nullptr;
    HWND second_ = nullptr;
    Uint32 windowId_ = 0;
};

TEST_F(FocusAndCapture, ActivationGivesTheFocusAndKeysFollowIt)
{
    EXPECT_EQ(GetFocus(), top_);  // the activated window took it
    // SetFocus returns the window that held the focus. WM_KILLFOCUS goes first to the old window
    // with the new one in wParam, then WM_SETFOCUS goes to the new window with the old one in
    // wParam.
    EXPECT_EQ(SetFocus(first_), top_);
    const std::vector<RecordedMessage>& got = recorder_.Received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, top_);
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(got[0].wParam, reinterpret_cast<WPARAM>(first_));
    EXPECT_EQ(got[1].window, first_);
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(got[1].wParam, reinterpret_cast<WPARAM>(top_));
    EXPECT_EQ(GetFocus(), first_);

    // Key messages go to the focus window, not to the active top-level window.
    PushKey(SDL_SCANCODE_A);
    std::vector<MSG> keys = MessageRecorder::TakeWaiting();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, first_);
    EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(keys[1].hwnd, first_);

    // The same window again changes nothing.
    recorder_.Clear();
    // Setting the focus window again returns it and sends no messages.
    EXPECT_EQ(SetFocus(first_), first_);
    EXPECT_TRUE(recorder_.Messages().empty());

    // Without a focus window keys go to the active window.
    EXPECT_EQ(SetFocus(nullptr), first_);
    ASSERT_EQ(recorder_.Messages(), std::vector<UINT>{WM_KILLFOCUS});
    // WM_KILLFOCUS carries 0 in wParam because no window gains the focus.
    EXPECT_EQ(recorder_.Received()[0].wParam, 0u);
    EXPECT_EQ(GetFocus(), nullptr);
    PushKey(SDL_SCANCODE_A);
    keys = MessageRecorder::TakeWaiting();
    ASSERT_EQ(keys.size(), 2u);
    // With no focus, keys go to top_, the active window.
    EXPECT_EQ(keys[0].hwnd, top_);
}

TEST_F(FocusAndCapture, DisabledAndUnknownWindowsTakeNoFocus)
{
    SetFocus(second_);
    EnableWindow(first_, FALSE);
    recorder_.Clear();
    // A disabled child and a handle the layer never made must both fail, return nullptr and leave
    // the focus on second_.
    const HWND refused[] = {first_, reinterpret_cast<HWND>(0x7777)};
    for (HWND window : refused) {
        EXPECT_EQ(SetFocus(window), nullptr);
        EXPECT_EQ(GetFocus(), second_);
    }
    // Only the last error is checked, and it comes from the unknown handle, the last entry in the
    // array.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(recorder_.Messages().empty());
}

TEST_F(FocusAndCapture, FocusInAnInactiveWindowActivatesItFirst)
{
    // Creating a visible top-level window activates it and gives it the focus.
    const HWND other = recorder_.Create("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    recorder_.Clear();
    // Focusing a child of an inactive window first activates that child's top-level window; the
    // return is the old focus, other.
    EXPECT_EQ(SetFocus(second_), other);
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(GetFocus(), second_);
    EXPECT_EQ(recorder_.MessagesOf(second_), std::vector<UINT>{WM_SETFOCUS});
    // Activating the other window moves the focus there.
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), other);
    DestroyWindow(other);
}

TEST_F(FocusAndCapture, DestroyingTheFocusWindowClearsTheFocus)
{
    SetFocus(first_);
    recorder_.Clear();
    // Destroying the focus window leaves no focus and sends WM_KILLFOCUS before WM_DESTROY.
    DestroyWindow(first_);
    EXPECT_EQ(GetFocus(), nullptr);
    const std::vector<UINT> messages = recorder_.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], static_cast<UINT>(WM_KILLFOCUS));  // while the window still works
    EXPECT_EQ(messages[1], static_cast<UINT>(WM_DESTROY));
}

TEST_F(FocusAndCapture, CaptureMovesWithChangedMessagesAndIsReleased)
{
    EXPECT_EQ(GetCapture(), nullptr);
    // The first capture returns nullptr and sends nothing, since no window lost it.
    EXPECT_EQ(SetCapture(first_), nullptr);
    EXPECT_EQ(GetCapture(), first_);
    EXPECT_TRUE(recorder_.Messages().empty());
    // Taking the capture from first_ returns first_ and sends it WM_CAPTURECHANGED with the new
    // owner in lParam.
    EXPECT_EQ(SetCapture(second_), first_);
    std::vector<RecordedMessage> changed = Received(WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].window, first_);
    EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(second_));

    // An unknown handle is refused with nullptr, and the capture stays on second_.
    EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(0x7777)), nullptr);
    EXPECT_EQ(GetCapture(), second_);

    recorder_.Clear();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    changed = Received(WM_CAPTURECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].window, second_);
    // Releasing sends WM_CAPTURECHANGED to the old owner with lParam 0.
    EXPECT_EQ(changed[0].lParam, 0);
    EXPECT_TRUE(ReleaseCapture());  // nothing held: still fine
}

TEST_F(FocusAndCapture, CapturedMouseMessagesGoToTheCaptureWindowInItsCoordinates)
{
    SetCapture(first_);
    recorder_.Clear();
    PushMotion(5, 5);  // left of and above the child: outside it
    // (200, 30) lies inside second_, which spans x 150 to 249, yet the capture sends it to first_.
    PushButton(SDL_MOUSEBUTTONDOWN, 200, 30);
    PushButton(SDL_MOUSEBUTTONUP, 200, 30);
    const std::vector<MSG> got = MessageRecorder::TakeWaiting();
    ASSERT_EQ(got.size(), 3u);
    const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    // Positions are the top-level client coordinates less first_'s origin (10, 20): (5, 5) becomes
    // (-5, -15) and (200, 30) becomes (190, 10).
    const POINT positions[] = {{5 - 10, 5 - 20}, {200 - 10, 30 - 20}, {200 - 10, 30 - 20}};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].hwnd, first_) << i;
        EXPECT_EQ(got[i].message, messages[i]) << i;
        EXPECT_EQ(GET_X_LPARAM(got[i].lParam), positions[i].x) << i;
        EXPECT_EQ(GET_Y_LPARAM(got[i].lParam), positions[i].y) << i;
    }
    EXPECT_TRUE(Received(WM_SETCURSOR).empty()) << "a captured mouse sets no cursor";

    ReleaseCapture();
    // Once the capture is released, a motion at (5, 5), outside both children, goes to top_ in its
    // own coordinates.
    PushMotion(5, 5);
    const std::vector<MSG> free = MessageRecorder::TakeWaiting();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free[0].hwnd, top_);
    EXPECT_EQ(GET_X_LPARAM(free[0].lParam), 5);
}

TEST_F(FocusAndCapture, DestroyingTheCaptureWindowReleasesIt)
{
    SetCapture(second_);
    recorder_.Clear();
    // Destroying the capture window releases the capture, and WM_CAPTURECHANGED is the first
    // message recorded after it.
    DestroyWindow(second_);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_FALSE(recorder_.Messages().empty());
    EXPECT_EQ(recorder_.Messages().front(), static_cast<UINT>(WM_CAPTURECHANGED));
}

}  // namespace
