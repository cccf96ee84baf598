/*
 * Checks the caret calls against Win32 rules: a caret belongs to the calling thread and to the
 * window it was made for, starts hidden once, nests hide and show counts, and ends with
 * DestroyCaret or with its window. Each test gets two fresh windows from the recorder, and each
 * test ends by destroying whatever caret is left.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using testsupport::MessageRecorder;

class Carets : public ::testing::Test {
protected:
    void SetUp() override
    {
        first_ = recorder_.Create("First", WS_OVERLAPPEDWINDOW);
        second_ = recorder_.Create("Second", WS_OVERLAPPEDWINDOW);
    }
    // A test may leave its caret alive or may have ended it already, so the result is ignored.
    void TearDown() override { DestroyCaret(); }

    MessageRecorder recorder_;
    HWND first_ = nullptr;
    HWND second_ = nullptr;
};

TEST_F(Carets, NewCaretIsHiddenOnceAndCountsHides)
{
    ASSERT_TRUE(CreateCaret(first_, nullptr, 2, 14));
    EXPECT_TRUE(ShowCaret(first_));   // hidden once at creation
    EXPECT_FALSE(ShowCaret(first_));  // already shown
    // Hides nest: after these two hides the count is 2, so both shows below return TRUE and only
    // the third finds the caret already shown.
    EXPECT_TRUE(HideCaret(first_));
    EXPECT_TRUE(HideCaret(nullptr));  // the caret's own window
    EXPECT_TRUE(ShowCaret(nullptr));
    EXPECT_TRUE(ShowCaret(first_));
    EXPECT_FALSE(ShowCaret(first_));
}

TEST_F(Carets, OnlyTheOwnerHidesAndShows)
{
    ASSERT_TRUE(CreateCaret(first_, reinterpret_cast<HBITMAP>(1), 0, 0));
    SetLastError(0);
    // second_ does not own the caret, so both calls fail and leave its state alone.
    EXPECT_FALSE(ShowCaret(second_));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(HideCaret(second_));
    // A new caret replaces the thread's caret, whoever owned it.
    ASSERT_TRUE(CreateCaret(second_, nullptr, 1, 10));
    // first_ lost its caret to second_'s CreateCaret, so first_ can no longer show it. The new
    // caret starts hidden once, so second_ can show it.
    EXPECT_FALSE(ShowCaret(first_));
    EXPECT_TRUE(ShowCaret(second_));
}

TEST_F(Carets, PositionBelongsToTheThreadsCaret)
{
    POINT point{-1, -1};
    EXPECT_FALSE(SetCaretPos(3, 4));  // no caret yet
    EXPECT_FALSE(GetCaretPos(&point));
    // A new caret starts at 0,0, and the position is kept as given, negative values included.
    ASSERT_TRUE(CreateCaret(first_, nullptr, 2, 14));
    ASSERT_TRUE(GetCaretPos(&point));
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    ASSERT_TRUE(SetCaretPos(30, -4));
    ASSERT_TRUE(GetCaretPos(&point));
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, -4);
    EXPECT_FALSE(GetCaretPos(nullptr));

    // Another thread has no caret of its own.
    bool otherSet = true;
    bool otherHid = true;
    // The worker thread made no caret, so both calls fail even though the main thread still has
    // one.
    std::thread other([&] {
        otherSet = SetCaretPos(1, 1) != FALSE;
        otherHid = HideCaret(nullptr) != FALSE;
    });
    other.join();
    EXPECT_FALSE(otherSet);
    EXPECT_FALSE(otherHid);
}

TEST_F(Carets, DestroyingTheCaretOrItsWindowEndsIt)
{
    ASSERT_TRUE(CreateCaret(first_, nullptr, 2, 14));
    EXPECT_TRUE(DestroyCaret());
    // The second destroy finds no caret and fails.
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(ShowCaret(first_));

    const HWND passing = recorder_.Create("Passing", WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(CreateCaret(passing, nullptr, 2, 14));
    // Destroying the owning window ends the caret with it, so neither call after it finds a caret.
    DestroyWindow(passing);
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(DestroyCaret());
}

TEST_F(Carets, CreationNeedsAWindowAndAReadableBitmap)
{
    EXPECT_FALSE(CreateCaret(nullptr, nullptr, 2, 14));
    SetLastError(0);
    // 0x1234 names no bitmap, so creation fails with ERROR_INVALID_PARAMETER. A bitmap made by
    // CreateBitmap is accepted and can be deleted once the caret exists.
    EXPECT_FALSE(CreateCaret(first_, reinterpret_cast<HBITMAP>(0x1234), 0, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    HBITMAP bitmap = CreateBitmap(3, 9, 1, 1, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(CreateCaret(first_, bitmap, 0, 0));
    DeleteObject(bitmap);
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
}

}  // namespace
