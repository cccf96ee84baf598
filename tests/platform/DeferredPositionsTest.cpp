/*
 * Tests deferred window positioning, top-level window enumeration and dialog templates. Each test
 * makes its windows through a MessageRecorder. RectIn turns a child's screen rectangle into its
 * parent's client coordinates so that positions can be compared with what was asked for. Batches
 * go Begin, then Defer for each window, then End, and the first test shows that nothing moves
 * until End.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// Converts both corners with ScreenToClient, so a child placed at 20,20 in the parent reads back
// as 20,20.
RECT RectIn(HWND parent, HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

TEST(DeferredPositions, RecordedPositionsApplyOnlyAtTheEnd)
{
    MessageRecorder recorder;
    const HWND parent = recorder.Create("Parent", WS_POPUP, nullptr, 0, 0, 400, 300);
    const HWND first = recorder.Create("First", WS_CHILD, parent, 0, 0, 10, 10);
    const HWND second = recorder.Create("Second", WS_CHILD, parent, 20, 20, 10, 10);
    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_NE(batch, nullptr);
    // DeferWindowPos returns the batch handle to keep using, so the batch is reassigned each time
    // and checked for null.
    batch = DeferWindowPos(batch, first, nullptr, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, second, nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(RectIn(parent, first).right, 10);  // nothing moved yet
    recorder.Clear();
    // End applies both records. first gets 5,6 and size 70x80, so 5,6,75,86. second keeps its
    // 20,20 under SWP_NOMOVE and grows to 30x40, so 20,20,50,60.
    EXPECT_TRUE(EndDeferWindowPos(batch));
    const RECT a = RectIn(parent, first);
    const RECT b = RectIn(parent, second);
    EXPECT_EQ(std::vector<LONG>({a.left, a.top, a.right, a.bottom}), std::vector<LONG>({5, 6, 75, 86}));
    EXPECT_EQ(std::vector<LONG>({b.left, b.top, b.right, b.bottom}), std::vector<LONG>({20, 20, 50, 60}));
    EXPECT_FALSE(EndDeferWindowPos(batch));  // already freed
}

TEST(DeferredPositions, AWindowThatIsGoneEndsTheBatch)
{
    MessageRecorder recorder;
    const HWND window = recorder.Create("Gone", WS_POPUP);
    DestroyWindow(window);
    HDWP batch = BeginDeferWindowPos(1);
    // Deferring a destroyed window fails and returns null, after which End fails on the batch. A
    // negative count is refused at Begin.
    EXPECT_EQ(DeferWindowPos(batch, window, nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(batch));
    EXPECT_EQ(BeginDeferWindowPos(-1), nullptr);
}

// Collects each window into the vector passed through the LPARAM and keeps going.
BOOL CALLBACK Collect(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Counts the call and returns FALSE, which stops the enumeration after the first window.
BOOL CALLBACK StopAtOnce(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return FALSE;
}

TEST(WindowList, TopLevelWindowsOldestFirstWithoutChildren)
{
    MessageRecorder recorder;
    const HWND older = recorder.Create("Older", WS_POPUP);
    const HWND child = recorder.Create("Child", WS_CHILD, older, 0, 0, 5, 5);
    const HWND newer = recorder.Create("Newer", WS_POPUP);
    std::vector<HWND> windows;
    // Only top-level windows appear, in creation order, so the child is absent and older comes
    // before newer.
    EXPECT_TRUE(EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows)));
    const auto olderAt = std::find(windows.begin(), windows.end(), older);
    const auto newerAt = std::find(windows.begin(), windows.end(), newer);
    ASSERT_NE(olderAt, windows.end());
    ASSERT_NE(newerAt, windows.end());
    EXPECT_LT(olderAt, newerAt);
    EXPECT_EQ(std::find(windows.begin(), windows.end(), child), windows.end());
    int calls = 0;
    // Stopping early makes EnumWindows return FALSE after exactly one callback.
    EXPECT_FALSE(EnumWindows(StopAtOnce, reinterpret_cast<LPARAM>(&calls)));
    EXPECT_EQ(calls, 1);
}

TEST(WindowList, DialogsFromTemplatesCannotBeMade)
{
    const char dialogTemplate[64] = {};
    // A zeroed template is refused, with ERROR_RESOURCE_TYPE_NOT_FOUND as the last error.
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, dialogTemplate, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

}  // namespace
