/*
 * Checks the window-region calls against Win32 behaviour. SetWindowRgn takes over the region
 * handle when it succeeds and leaves it with the caller when it fails. GetWindowRgn copies the
 * current region into a region the caller owns and reports its kind. WM_NCHITTEST answers
 * HTNOWHERE outside the region. Each test gets a fresh visible 200 x 100 popup at (100, 80) from a
 * MessageRecorder, plus an empty region that GetWindowRgn fills and TearDown deletes.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::MessageRecorder;

class WindowRegions : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("Shaped", WS_POPUP | WS_VISIBLE, nullptr, 100, 80, 200, 100);
        ASSERT_NE(window_, nullptr);
        // copy_ starts empty and only ever receives copies, since GetWindowRgn overwrites it, so
        // one handle serves every query in a test.
        copy_ = CreateRectRgn(0, 0, 0, 0);
    }

    void TearDown() override { DeleteObject(copy_); }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    HRGN copy_ = nullptr;
};

TEST_F(WindowRegions, TheWindowTakesTheRegionAndGivesCopies)
{
    EXPECT_EQ(GetWindowRgn(window_, copy_), ERROR) << "no region yet";
    const HRGN given = CreateRectRgn(0, 0, 50, 40);
    // Clearing the update area first lets the GetUpdateRect check below show that SetWindowRgn
    // with redraw TRUE invalidated the window.
    ValidateRect(window_, nullptr);
    EXPECT_NE(SetWindowRgn(window_, given, TRUE), 0);
    RECT box{};
    EXPECT_EQ(GetRgnBox(given, &box), ERROR) << "the handle is no longer the caller's";
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window_, &update, FALSE)) << "redrawn";

    EXPECT_EQ(GetWindowRgn(window_, copy_), SIMPLEREGION);
    EXPECT_EQ(GetRgnBox(copy_, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 50);
    EXPECT_EQ(box.bottom, 40);

    const HRGN twoParts = CreateRectRgn(0, 0, 10, 10);
    const HRGN second = CreateRectRgn(20, 20, 30, 30);
    // The union of two disjoint squares cannot be a single rectangle, so the copy of this region
    // reports COMPLEXREGION rather than SIMPLEREGION.
    CombineRgn(twoParts, twoParts, second, RGN_OR);
    DeleteObject(second);
    EXPECT_NE(SetWindowRgn(window_, twoParts, FALSE), 0);
    EXPECT_EQ(GetWindowRgn(window_, copy_), COMPLEXREGION);

    // Passing null removes the region, after which GetWindowRgn reports ERROR just as before any
    // region was set.
    EXPECT_NE(SetWindowRgn(window_, nullptr, FALSE), 0);
    EXPECT_EQ(GetWindowRgn(window_, copy_), ERROR);
}

TEST_F(WindowRegions, FailuresLeaveTheRegionWithTheCaller)
{
    const HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(0x7777), region, TRUE), 0);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(SetWindowRgn(window_, reinterpret_cast<HRGN>(0x7777), TRUE), 0);
    EXPECT_EQ(GetWindowRgn(window_, copy_), ERROR);
    EXPECT_NE(SetWindowRgn(window_, region, FALSE), 0);
    // A region is set now, so these fail only because the destination region or the window handle
    // is one no call created.
    EXPECT_EQ(GetWindowRgn(window_, reinterpret_cast<HRGN>(0x7777)), ERROR);
    EXPECT_EQ(GetWindowRgn(reinterpret_cast<HWND>(0x7777), copy_), ERROR);
}

TEST_F(WindowRegions, HitTestingOutsideTheRegionFindsNothing)
{
    SetWindowRgn(window_, CreateRectRgn(0, 0, 50, 40), FALSE);
    struct Case {
        int x;
        int y;
        LRESULT expected;
    };
    // Points are screen coordinates: window origin (100, 80) plus an offset. The region covers
    // offsets 0..49 by 0..39, so (49, 39) is the last point inside, (50, 10) lies just past its
    // right edge, and (150, 50) is in the window but outside the region.
    const Case cases[] = {
        {100 + 10, 80 + 10, HTCLIENT},
        {100 + 49, 80 + 39, HTCLIENT},
        {100 + 50, 80 + 10, HTNOWHERE},
        {100 + 150, 80 + 50, HTNOWHERE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefWindowProcA(window_, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.expected) << c.x << "," << c.y;
    }
    SetWindowRgn(window_, nullptr, FALSE);
    // (250, 130) is offset (150, 50), which is inside the 200 x 100 window but was outside the old
    // region, so HTCLIENT shows the region is gone.
    EXPECT_EQ(DefWindowProcA(window_, WM_NCHITTEST, 0, MAKELPARAM(250, 130)), HTCLIENT);
}

}  // namespace
