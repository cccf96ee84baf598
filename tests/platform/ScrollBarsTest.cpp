/*
 * Checks the scroll bar state the layer keeps for each window and each of its two bars, using
 * windows made by MessageRecorder. A range and a position are stored per bar; changing the range
 * shows or hides the bar through the WS_HSCROLL and WS_VSCROLL style bits. Failures return 0 or
 * FALSE and set a last error, which the tests clear first with SetLastError(0).
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::MessageRecorder;

class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both windows are created fresh for each test: one without scroll styles and one with
        // WS_VSCROLL.
        plain_ = recorder_.Create("Plain", WS_OVERLAPPEDWINDOW);
        scrolled_ = recorder_.Create("Scrolled", WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    }

    // Reads the style bits that the scroll calls change.
    LONG Style(HWND window) const { return GetWindowLongA(window, GWL_STYLE); }

    MessageRecorder recorder_;
    HWND plain_ = nullptr;
    HWND scrolled_ = nullptr;
};

TEST_F(ScrollBars, StartingRangesFollowTheStyle)
{
    // Only a bar present in the style starts with the range 0 to 100; every other bar starts at 0
    // to 0 with position 0.
    int minimum = -1;
    int maximum = -1;
    ASSERT_TRUE(GetScrollRange(scrolled_, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    ASSERT_TRUE(GetScrollRange(scrolled_, SB_HORZ, &minimum, &maximum));
    EXPECT_EQ(maximum, 0);
    ASSERT_TRUE(GetScrollRange(plain_, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(GetScrollPos(scrolled_, SB_VERT), 0);
}

TEST_F(ScrollBars, PositionIsClampedAndTheFormerOneReturned)
{
    struct Case {
        int asked;
        int kept;
    };
    ASSERT_TRUE(SetScrollRange(plain_, SB_HORZ, -10, 50, TRUE));
    int previous = 0;
    // Positions are clamped into -10..50, and each call returns the position held before it. For
    // example, asking for 51 keeps 50, and the next call then returns 50. INT_MIN and INT_MAX
    // clamp without overflow.
    for (const Case& c : {Case{20, 20}, Case{51, 50}, Case{-11, -10}, Case{INT_MIN, -10}, Case{INT_MAX, 50}}) {
        EXPECT_EQ(SetScrollPos(plain_, SB_HORZ, c.asked, TRUE), previous) << c.asked;
        EXPECT_EQ(GetScrollPos(plain_, SB_HORZ), c.kept) << c.asked;
        previous = c.kept;
    }
    // The other bar keeps its own state.
    EXPECT_EQ(GetScrollPos(plain_, SB_VERT), 0);
    // A new range moves the position into it.
    ASSERT_TRUE(SetScrollRange(plain_, SB_HORZ, 0, 30, FALSE));
    // The earlier position of 50 falls outside 0..30, so it is moved to 30.
    EXPECT_EQ(GetScrollPos(plain_, SB_HORZ), 30);
}

TEST_F(ScrollBars, RangeShowsAndHidesTheBar)
{
    ASSERT_TRUE(SetScrollRange(plain_, SB_HORZ, 0, 10, TRUE));
    EXPECT_NE(Style(plain_) & WS_HSCROLL, 0);
    EXPECT_EQ(Style(plain_) & WS_VSCROLL, 0);
    // An empty range, with minimum equal to maximum, hides the bar and moves the position into it.
    ASSERT_TRUE(SetScrollRange(plain_, SB_HORZ, 5, 5, TRUE));
    EXPECT_EQ(Style(plain_) & WS_HSCROLL, 0);
    EXPECT_EQ(GetScrollPos(plain_, SB_HORZ), 5);

    // The widest range allowed, and one beyond it.
    EXPECT_TRUE(SetScrollRange(plain_, SB_VERT, -1, INT_MAX - 1, TRUE));
    SetLastError(0);
    EXPECT_FALSE(SetScrollRange(plain_, SB_VERT, -2, INT_MAX, TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_SCROLLBAR_RANGE));
}

TEST_F(ScrollBars, ShowScrollBarSetsAndClearsTheStyle)
{
    ASSERT_TRUE(ShowScrollBar(plain_, SB_BOTH, TRUE));
    EXPECT_EQ(Style(plain_) & (WS_HSCROLL | WS_VSCROLL), LONG(WS_HSCROLL | WS_VSCROLL));
    ASSERT_TRUE(ShowScrollBar(plain_, SB_VERT, FALSE));
    EXPECT_EQ(Style(plain_) & (WS_HSCROLL | WS_VSCROLL), LONG(WS_HSCROLL));
    ASSERT_TRUE(ShowScrollBar(plain_, SB_HORZ, FALSE));
    EXPECT_EQ(Style(plain_) & (WS_HSCROLL | WS_VSCROLL), 0);
}

TEST_F(ScrollBars, EnableScrollBarReportsOnlyChanges)
{
    // The call returns TRUE only when an arrow state changes; with SB_BOTH, a change in either bar
    // is enough.
    EXPECT_FALSE(EnableScrollBar(scrolled_, SB_VERT, ESB_ENABLE_BOTH));  // already so
    EXPECT_TRUE(EnableScrollBar(scrolled_, SB_VERT, ESB_DISABLE_UP));
    EXPECT_FALSE(EnableScrollBar(scrolled_, SB_VERT, ESB_DISABLE_UP));
    EXPECT_TRUE(EnableScrollBar(scrolled_, SB_BOTH, ESB_DISABLE_UP));  // the horizontal bar changes
    // ESB_DISABLE_LTUP names the same state as ESB_DISABLE_UP, so nothing changes.
    EXPECT_FALSE(EnableScrollBar(scrolled_, SB_BOTH, ESB_DISABLE_LTUP));
    EXPECT_TRUE(EnableScrollBar(scrolled_, SB_HORZ, ESB_DISABLE_BOTH));
    SetLastError(0);
    // 4 is not a defined arrow state and is refused with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(EnableScrollBar(scrolled_, SB_HORZ, 4));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(ScrollBars, OtherBarsAndMissingWindowsAreRefused)
{
    struct Case {
        HWND window;
        int bar;
        DWORD error;
    };
    const HWND gone = recorder_.Create("Gone", WS_OVERLAPPEDWINDOW);
    DestroyWindow(gone);
    int minimum = 0;
    int maximum = 0;
    // SB_CTL and unknown bar numbers give ERROR_INVALID_PARAMETER, and a destroyed or null window
    // gives ERROR_INVALID_WINDOW_HANDLE. Every scroll call fails for each of these.
    for (const Case& c :
         {Case{plain_, SB_CTL, ERROR_INVALID_PARAMETER}, Case{plain_, 7, ERROR_INVALID_PARAMETER},
          Case{gone, SB_VERT, ERROR_INVALID_WINDOW_HANDLE}, Case{nullptr, SB_VERT, ERROR_INVALID_WINDOW_HANDLE}}) {
        SetLastError(0);
        EXPECT_EQ(GetScrollPos(c.window, c.bar), 0);
        EXPECT_EQ(GetLastError(), c.error) << c.bar;
        EXPECT_EQ(SetScrollPos(c.window, c.bar, 3, TRUE), 0);
        EXPECT_FALSE(SetScrollRange(c.window, c.bar, 0, 3, TRUE));
        EXPECT_FALSE(GetScrollRange(c.window, c.bar, &minimum, &maximum));
        EXPECT_FALSE(ShowScrollBar(c.window, c.bar, TRUE));
        EXPECT_FALSE(EnableScrollBar(c.window, UINT(c.bar), ESB_DISABLE_BOTH));
    }
    // A null output pointer is refused.
    EXPECT_FALSE(GetScrollRange(plain_, SB_VERT, nullptr, &maximum));
}

}  // namespace
