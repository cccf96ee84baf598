// The thin operations on scroll bars, the caret, the clipboard and dropped
// files act on the object's own window.
#include "MessageRecorder.h"
#include "framework/windows/CWnd.h"

#include <gtest/gtest.h>

namespace {

using testsupport::MessageRecorder;

TEST(CWndStateWrappers, ActOnTheOwnWindow)
{
    MessageRecorder recorder;
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(MessageRecorder::kClassName, "Wrappers", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr,
                           nullptr, nullptr));
    const HWND own = wnd.Handle();

    // Each wrapper call is checked through the raw handle, which shows it acted on this window.
    EXPECT_TRUE(wnd.SetScrollRange(SB_VERT, 0, 40));
    int minimum = -1;
    int maximum = -1;
    EXPECT_TRUE(GetScrollRange(own, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(maximum, 40);
    // The wrapper returns the former position 0, and 55 is clamped to the range maximum 40.
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 55), 0);
    EXPECT_EQ(GetScrollPos(own, SB_VERT), 40);
    EXPECT_TRUE(wnd.GetScrollRange(SB_VERT, minimum, maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_TRUE(wnd.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH));
    // The raw call returns FALSE because the arrows are already in the state the wrapper set.
    EXPECT_FALSE(EnableScrollBar(own, SB_VERT, ESB_DISABLE_BOTH));
    // With no second argument the bar is shown, which adds WS_HSCROLL to the style.
    EXPECT_TRUE(wnd.ShowScrollBar(SB_HORZ));
    EXPECT_NE(GetWindowLongA(own, GWL_STYLE) & WS_HSCROLL, 0);

    EXPECT_TRUE(wnd.CreateCaret(2, 12));
    EXPECT_TRUE(wnd.ShowCaret());
    EXPECT_TRUE(wnd.HideCaret());
    // ShowCaret on the own handle succeeds only because the wrapper created the caret for this
    // window.
    EXPECT_TRUE(ShowCaret(own));
    EXPECT_TRUE(CWnd::SetCaretPos(7, 8));
    POINT caret{};
    EXPECT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 7);
    EXPECT_TRUE(DestroyCaret());

    EXPECT_TRUE(wnd.OpenClipboard());
    EXPECT_TRUE(EmptyClipboard());
    // Emptying the clipboard makes the window that opened it the owner.
    EXPECT_EQ(GetClipboardOwner(), own);
    EXPECT_TRUE(CloseClipboard());

    // With no argument the window accepts dropped files.
    wnd.DragAcceptFiles();
    EXPECT_NE(GetWindowLongA(own, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    wnd.DragAcceptFiles(FALSE);
    EXPECT_EQ(GetWindowLongA(own, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

}  // namespace
