/*
 * Tests parenting, top-level enumeration, dialog tab order and show-state queries of the window
 * layer. WindowParents builds two visible top-level popups and a child of the first. Its tests
 * move the child with SetParent and check parent links, screen rectangles, EnumWindows listing,
 * whether the layer gives a window a display window, activation, and the error codes for loops and
 * unknown handles. DialogTabOrder builds five controls with mixed tab-stop, disabled and hidden
 * styles under a hidden dialog and walks them with GetNextDlgTabItem. A last test sets minimise
 * and maximise style bits and reads IsIconic and IsZoomed.
 */
#include "MessageRecorder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// EnumWindows callback: the LPARAM carries a pointer to the caller's vector, each window is
// appended to it, and returning TRUE lets the enumeration go on to the end.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Collects the whole EnumWindows list first, then searches it linearly; being listed is what these
// tests take as being top-level.
bool IsTopLevelListed(HWND window)
{
    std::vector<HWND> listed;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&listed));
    for (HWND entry : listed) {
        if (entry == window) {
            return true;
        }
    }
    return false;
}

class WindowParents : public ::testing::Test {
protected:
    void SetUp() override
    {
        first_ = recorder_.Create("First", WS_POPUP | WS_VISIBLE, nullptr, 100, 80, 320, 240);
        second_ = recorder_.Create("Second", WS_POPUP | WS_VISIBLE, nullptr, 500, 300, 320, 240);
        child_ = recorder_.Create("Child", WS_CHILD | WS_VISIBLE, first_, 10, 20, 50, 40);
        ASSERT_NE(child_, nullptr);
    }

    // Screen rectangle of a window, returned by value so that assertions can read its fields
    // inline.
    static RECT WindowRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    MessageRecorder recorder_;
    HWND first_ = nullptr;
    HWND second_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(WindowParents, ChildMovesKeepingItsPositionInTheParent)
{
    // SetParent returns the former parent. The child keeps its offset (10, 20) inside its parent,
    // so its screen position follows the new parent: (500 + 10, 300 + 20).
    EXPECT_EQ(SetParent(child_, second_), first_);
    EXPECT_EQ(GetParent(child_), second_);
    EXPECT_EQ(GetWindow(second_, GW_CHILD), child_);
    EXPECT_EQ(GetWindow(first_, GW_CHILD), nullptr);
    const RECT rect = WindowRect(child_);
    EXPECT_EQ(rect.left, 500 + 10);
    EXPECT_EQ(rect.top, 300 + 20);
    EXPECT_EQ(rect.right - rect.left, 50);

    // It now goes with its new parent only.
    DestroyWindow(first_);
    // Destroying a window takes its children with it, so the child outlives its former parent but
    // not its current one.
    EXPECT_TRUE(IsWindow(child_));
    DestroyWindow(second_);
    EXPECT_FALSE(IsWindow(child_));
}

TEST_F(WindowParents, ChildBecomesTopLevelAndBack)
{
    // Detached, the child keeps the numbers (10, 20) of its old offset, now read as a screen
    // position.
    EXPECT_EQ(SetParent(child_, nullptr), first_);
    EXPECT_EQ(GetParent(child_), nullptr);
    EXPECT_TRUE(IsTopLevelListed(child_));
    const RECT rect = WindowRect(child_);
    EXPECT_EQ(rect.left, 10);  // the same numbers, now on the screen
    EXPECT_EQ(rect.top, 20);
    EXPECT_NE(win32layer::SdlWindowOf(child_), nullptr) << "a shown top-level window is on the display";

    // The former parent of a top-level window is none: NULL with no error.
    SetLastError(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetParent(child_, second_), nullptr);
    // The error was preset to a failure code, so only a SetParent that clears it to ERROR_SUCCESS
    // passes this check.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetParent(child_), second_);
    // Becoming a child again takes away both its display window and its place in the top-level
    // list.
    EXPECT_EQ(win32layer::SdlWindowOf(child_), nullptr);
    EXPECT_FALSE(IsTopLevelListed(child_));
}

TEST_F(WindowParents, ActiveTopLevelWindowBecomingAChildLosesActivation)
{
    SetActiveWindow(second_);
    ASSERT_EQ(GetActiveWindow(), second_);
    // second_ was top-level, so the former parent reported is null. Its old screen x of 500
    // becomes an offset inside first_, giving a screen x of 100 + 500.
    EXPECT_EQ(SetParent(second_, first_), nullptr);
    EXPECT_NE(GetActiveWindow(), second_);
    EXPECT_EQ(win32layer::SdlWindowOf(second_), nullptr);
    const RECT rect = WindowRect(second_);
    EXPECT_EQ(rect.left, 100 + 500);
}

TEST_F(WindowParents, RefusesLoopsAndUnknownWindows)
{
    const HWND grandChild = recorder_.Create("GrandChild", WS_CHILD, child_, 0, 0, 5, 5);
    struct Case {
        const char* name;
        HWND window;
        HWND parent;
        DWORD error;
    };
    // A window may not become a child of itself or of any of its descendants, which fails with
    // ERROR_INVALID_PARAMETER; an unknown window or parent fails with ERROR_INVALID_WINDOW_HANDLE
    // instead.
    const Case cases[] = {
        {"itself", first_, first_, ERROR_INVALID_PARAMETER},
        {"its child", first_, child_, ERROR_INVALID_PARAMETER},
        {"its grandchild", first_, grandChild, ERROR_INVALID_PARAMETER},
        {"unknown window", reinterpret_cast<HWND>(0x7777), first_, ERROR_INVALID_WINDOW_HANDLE},
        {"unknown parent", child_, reinterpret_cast<HWND>(0x7777), ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const Case& c : cases) {
        // Cleared before each call so that a code left by the previous case cannot satisfy this
        // case's check.
        SetLastError(0);
        EXPECT_EQ(SetParent(c.window, c.parent), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // None of the refused calls may have changed any parent link.
    EXPECT_EQ(GetParent(child_), first_);
    EXPECT_EQ(GetParent(grandChild), child_);
    EXPECT_EQ(GetParent(first_), nullptr);
}

// A dialog whose controls are, in creation order: a tab stop, a control
// without one, a disabled and a hidden tab stop, and a last tab stop.
class DialogTabOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_ = recorder_.Create("Dialog", WS_POPUP, nullptr, 0, 0, 200, 200);
        const DWORD shownStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        controls_[0] = recorder_.Create("A", shownStop, dialog_, 0, 0, 10, 10);
        controls_[1] = recorder_.Create("B", WS_CHILD | WS_VISIBLE, dialog_, 0, 0, 10, 10);
        controls_[2] = recorder_.Create("C", shownStop | WS_DISABLED, dialog_, 0, 0, 10, 10);
        controls_[3] = recorder_.Create("D", WS_CHILD | WS_TABSTOP, dialog_, 0, 0, 10, 10);
        controls_[4] = recorder_.Create("E", shownStop, dialog_, 0, 0, 10, 10);
    }

    MessageRecorder recorder_;
    HWND dialog_ = nullptr;
    HWND controls_[5] = {};
};

TEST_F(DialogTabOrder, NextAndPreviousTabStopsWrapRound)
{
    struct Case {
        int from;  // -1: no control
        BOOL previous;
        int expected;
    };
    // Only controls 0 and 4 are eligible: B lacks WS_TABSTOP, C is disabled and D is hidden. With
    // no start control, forward gives the first (0) and backward the last (4). From 0 either
    // direction reaches 4, and from 4 either reaches 0. From 1, forward skips 2 and 3 to reach 4
    // and backward reaches 0. From 3, forward reaches 4.
    const Case cases[] = {
        {-1, FALSE, 0}, {-1, TRUE, 4}, {0, FALSE, 4}, {4, FALSE, 0}, {0, TRUE, 4},
        {4, TRUE, 0},   {1, FALSE, 4}, {1, TRUE, 0},  {3, FALSE, 4},
    };
    for (const Case& c : cases) {
        const HWND from = c.from < 0 ? nullptr : controls_[c.from];
        EXPECT_EQ(GetNextDlgTabItem(dialog_, from, c.previous), controls_[c.expected])
            << "from " << c.from << (c.previous ? " back" : " on");
    }
}

TEST_F(DialogTabOrder, LoneTabStopFindsItselfAndNoneFindsNothing)
{
    // With E disabled, A is the only eligible stop, so the search from A wraps round to A itself
    // in both directions.
    EnableWindow(controls_[4], FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, controls_[0], FALSE), controls_[0]);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, controls_[0], TRUE), controls_[0]);
    // Now no control is eligible: a search from no control gives null, but a search from B gives B
    // itself.
    EnableWindow(controls_[0], FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, nullptr, FALSE), nullptr);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, controls_[1], FALSE), controls_[1]);
}

TEST_F(DialogTabOrder, ControlOfAnotherWindowAndUnknownDialogFail)
{
    // A top-level window of its own, not a control of dialog_, so the dialog refuses it as a
    // starting point.
    const HWND stranger = recorder_.Create("Stranger", WS_POPUP, nullptr, 0, 0, 10, 10);
    SetLastError(0);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, stranger, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetNextDlgTabItem(reinterpret_cast<HWND>(0x7777), nullptr, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(WindowShowState, MinimisedAndMaximisedFollowTheStyle)
{
    MessageRecorder recorder;
    const HWND window = recorder.Create("State", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Case {
        DWORD style;
        BOOL iconic;
        BOOL zoomed;
    };
    const Case cases[] = {
        {0, FALSE, FALSE},
        {WS_MINIMIZE, TRUE, FALSE},
        {WS_MAXIMIZE, FALSE, TRUE},
    };
    // Each case sets the original style plus at most one bit, so the bit from the previous case is
    // cleared again before the next check.
    const LONG base = GetWindowLongA(window, GWL_STYLE);
    for (const Case& c : cases) {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(base | c.style));
        EXPECT_EQ(IsIconic(window), c.iconic) << std::hex << c.style;
        EXPECT_EQ(IsZoomed(window), c.zoomed) << std::hex << c.style;
    }
    // For an unknown handle both queries answer FALSE.
    EXPECT_FALSE(IsIconic(reinterpret_cast<HWND>(0x7777)));
    EXPECT_FALSE(IsZoomed(reinterpret_cast<HWND>(0x7777)));
}

}  // namespace
