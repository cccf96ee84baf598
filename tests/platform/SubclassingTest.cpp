/*
 * Tests how the window layer runs subclassed window procedures, window data slots, window
 * relations and the default procedure. Subclass procedures are chained by hand: SetWindowLongPtrA
 * with GWLP_WNDPROC returns the procedure it replaced, which goes into a global that the new
 * procedure passes messages on to through CallWindowProcA, so the last one set runs first. A CBT
 * hook subclasses at creation, and the MessageRecorder procedure at the chain's bottom records
 * what reaches it.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// Two subclass procedures that note themselves and pass on to what they replaced.
std::vector<std::string> calls;
WNDPROC replacedByFirst = nullptr;
WNDPROC replacedBySecond = nullptr;

LRESULT CALLBACK FirstSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        calls.push_back("first");
    }
    return CallWindowProcA(replacedByFirst, window, message, wParam, lParam);
}

LRESULT CALLBACK SecondSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER) {
        calls.push_back("second");
        if (wParam == 1) {
            return 77;  // handled here: the older procedures never see it
        }
    }
    return CallWindowProcA(replacedBySecond, window, message, wParam, lParam);
}

class Subclassing : public ::testing::Test {
protected:
    // The procedures write to globals, so each test starts with an empty call list.
    void SetUp() override { calls.clear(); }
    MessageRecorder recorder;
};

TEST_F(Subclassing, NewestProcedureFirstThenTheChainDown)
{
    const HWND window = recorder.Create("Sub", WS_OVERLAPPED);
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    replacedByFirst =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
    replacedBySecond =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
    EXPECT_EQ(replacedByFirst, original);
    // The second replacement gets FirstSubclass back, so the chain runs SecondSubclass, then
    // FirstSubclass, then the original.
    EXPECT_EQ(replacedBySecond, &FirstSubclass);

    recorder.Clear();
    SendMessageA(window, WM_USER, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    // The recorder at the chain's bottom sees WM_USER once, after both subclasses passed it on.
    EXPECT_EQ(recorder.Messages(), std::vector<UINT>{WM_USER});

    calls.clear();
    recorder.Clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // SecondSubclass returned 77 without passing on, so neither FirstSubclass nor the recorder saw
    // the message.
    EXPECT_TRUE(recorder.Messages().empty());

    // Putting the original back ends the subclassing.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    calls.clear();
    SendMessageA(window, WM_USER, 0, 0);
    // With the original restored, WM_USER goes straight to it.
    EXPECT_TRUE(calls.empty());
}

// Subclasses every window from inside the creation hook, as a window layer
// binds its objects before the first message.
std::vector<UINT> seenBySubclass;
WNDPROC replacedInHook = nullptr;

LRESULT CALLBACK HookedSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seenBySubclass.push_back(message);
    return CallWindowProcA(replacedInHook, window, message, wParam, lParam);
}

HHOOK creationHook = nullptr;
LRESULT CALLBACK SubclassingHook(int code, WPARAM wParam, LPARAM lParam)
{
    // At HCBT_CREATEWND the window exists but has had no message yet, so subclassing here catches
    // everything from WM_GETMINMAXINFO on; the replaced procedure is kept for HookedSubclass to
    // pass on to.
    if (code == HCBT_CREATEWND) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        replacedInHook = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookedSubclass)));
        // The hook may also change where the window goes.
        reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->cx = 222;
    }
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

TEST_F(Subclassing, HookSubclassingAtCreationSeesNcCreate)
{
    seenBySubclass.clear();
    creationHook = SetWindowsHookExA(WH_CBT, SubclassingHook, nullptr, GetCurrentThreadId());
    const HWND window = recorder.Create("Bound", WS_OVERLAPPED, nullptr, 0, 0, 300, 100);
    UnhookWindowsHookEx(creationHook);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(seenBySubclass.size(), 3u);
    EXPECT_EQ(seenBySubclass[0], static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(seenBySubclass[1], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(seenBySubclass[2], static_cast<UINT>(WM_CREATE));
    // Every message the subclass saw reached the class procedure too, in the same order.
    EXPECT_EQ(recorder.Messages(), seenBySubclass);  // passed on to the class procedure
    RECT rect;
    GetWindowRect(window, &rect);
    // Asked for 300 wide, the window is 222 wide because the hook rewrote cx in the create
    // structure.
    EXPECT_EQ(rect.right - rect.left, 222);
}

TEST(WindowData, Indices)
{
    MessageRecorder extra(0, 16);
    const HWND window = extra.Create("Data", WS_OVERLAPPED);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 0x1234567890), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0x1234567890);
    // Index 8 holds a full LONG_PTR and index 4 a LONG; a fresh slot reads 0, which the setters
    // return as the old value.
    EXPECT_EQ(SetWindowLongPtrA(window, 8, -5), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, 8), -5);
    EXPECT_EQ(SetWindowLongA(window, 4, 99), 0);
    EXPECT_EQ(GetWindowLongA(window, 4), 99);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), static_cast<LONG>(WS_OVERLAPPED));

    struct Refused {
        int index;
        bool pointerForm;
    };
    // Each refused read returns 0 with ERROR_INVALID_INDEX: a LONG_PTR at 12 or a LONG at 16 ends
    // past byte 16, -1 is no index, and the procedure and instance slots are refused through the
    // 32-bit GetWindowLongA.
    for (const Refused& refused : {Refused{12, true}, Refused{16, false}, Refused{-1, false},
                                   Refused{GWLP_WNDPROC, false}, Refused{GWLP_HINSTANCE, false}}) {
        // Cleared first so the check reads the error this call set.
        SetLastError(0);
        const LONG_PTR got =
            refused.pointerForm ? GetWindowLongPtrA(window, refused.index) : GetWindowLongA(window, refused.index);
        EXPECT_EQ(got, 0) << refused.index;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << refused.index;
    }
}

TEST_F(Subclassing, ParentsChildrenAndSiblings)
{
    const HWND top = recorder.Create("Top", WS_OVERLAPPED);
    const HWND first = recorder.Create("First", WS_CHILD, top, 0, 0, 10, 10, reinterpret_cast<HMENU>(101));
    const HWND second = recorder.Create("Second", WS_CHILD, top, 0, 0, 10, 10, reinterpret_cast<HMENU>(102));
    const HWND popup = recorder.Create("Popup", WS_POPUP, first);
    EXPECT_EQ(GetParent(first), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetParent(popup), top);  // owned by the child's top-level window
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    // The first child created is the first child found, and GW_HWNDNEXT walks siblings in creation
    // order, ending in null.
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetDlgCtrlID(second), 102);
    EXPECT_EQ(GetDlgCtrlID(top), 0);
    EXPECT_EQ(GetDlgItem(top, 101), first);
    EXPECT_EQ(GetWindowLongPtrA(first, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(popup));  // owned windows go with their owner
}

TEST_F(Subclassing, DefaultProcedureAnswers)
{
    const HWND window = recorder.Create("Defaults", WS_OVERLAPPEDWINDOW, nullptr, 100, 50, 300, 200);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT outer;
    GetWindowRect(window, &outer);
    struct HitCase {
        POINT at;
        LRESULT expected;
    };
    // A point 5 px into the client area is HTCLIENT; 50 px along and 6 px down the outer rect is
    // the caption; 1 px inside the left edge at 100 px down is border; 1 px past the right edge is
    // outside.
    for (const HitCase& hit :
         {HitCase{{client.x + 5, client.y + 5}, HTCLIENT}, HitCase{{outer.left + 50, outer.top + 6}, HTCAPTION},
          HitCase{{outer.left + 1, outer.top + 100}, HTBORDER},
          HitCase{{outer.right + 1, outer.top + 100}, HTNOWHERE}}) {
        EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(hit.at.x, hit.at.y)), hit.expected)
            << hit.at.x << "," << hit.at.y;
    }
    char text[16];
    // "Defaults" has 8 characters; with room for 4, WM_GETTEXT copies 3 and a terminator and
    // returns 3.
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0), 8);
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(text)), 3);
    EXPECT_STREQ(text, "Def");
    EXPECT_TRUE(DefWindowProcA(window, WM_NCCREATE, 0, 0));
    recorder.Clear();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // The default WM_CLOSE destroys the window, so the recorder sees the close and then both
    // destroy messages.
    EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

}  // namespace
