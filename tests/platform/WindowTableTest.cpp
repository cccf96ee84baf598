/*
 * Tests the window layer's class table, window table and message delivery through one registered
 * class. Its procedure logs every message into the global received and answers WM_USER with wParam
 * + 1. SetUp clears the log and registers the class, and TearDown unregisters it, so each test
 * starts from an empty log and a single registration. The tests cover case-insensitive class and
 * title lookup, destruction, message order for a parent and child, SendMessage results, title
 * truncation, and posted messages and quit passing through GetMessage.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because a window procedure's signature carries no pointer to the fixture; the tests
// compare it with the expected message sequence.
std::vector<UINT> received;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    received.push_back(message);
    if (message == WM_USER) {
        // A distinct answer shows that the procedure ran: 41 gives 42 and 7 gives 8.
        return static_cast<LRESULT>(wParam + 1);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        received.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.lpszClassName = "TableTestClass";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    void TearDown() override { UnregisterClassA("TableTestClass", nullptr); }

    HWND Create(const char* title, HWND parent = nullptr)
    {
        // With a parent the window is a child, otherwise an overlapped top-level window; either
        // way it is 10 x 10 at the origin.
        return CreateWindowExA(0, "TableTestClass", title, parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent,
                               nullptr, nullptr, nullptr);
    }
};

TEST_F(WindowTable, SecondRegistrationOfAClassFailsInAnyLetterCase)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "tabletestCLASS";
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(WindowTable, UnknownClassCreatesNothing)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowTable, FindsByTitleWithoutRegardToCase)
{
    HWND window = Create("Lookup Title");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "LOOKUP title"), window);
    EXPECT_EQ(FindWindowA("tabletestclass", "lookup title"), window);
    EXPECT_EQ(FindWindowA("OtherClass", "Lookup Title"), nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "Lookup Title 2"), nullptr);
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(WindowTable, DestroyRemovesTheWindow)
{
    HWND window = Create("Short Lived");
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindWindowA(nullptr, "Short Lived"), nullptr);
    // On a destroyed handle a second destroy fails, and SendMessage returns 0 rather than the 2
    // the procedure would answer.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 0);
}

TEST_F(WindowTable, CreationAndDestructionMessagesInOrder)
{
    HWND parent = Create("Parent");
    HWND child = Create("Child", parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "Child"), nullptr);  // only top-level windows are found
    received.clear();
    DestroyWindow(parent);
    // Destroying the parent also destroys the child, and both windows get WM_DESTROY before either
    // gets WM_NCDESTROY.
    EXPECT_EQ(received, (std::vector<UINT>{WM_DESTROY, WM_DESTROY, WM_NCDESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTable, SendCallsTheProcedureAndReturnsItsResult)
{
    HWND window = Create("Sender");
    EXPECT_EQ(SendMessageA(window, WM_USER, 41, 0), 42);
    char title[4];
    // A 4-char buffer holds three characters and the terminating zero, so the title is cut to
    // "Sen" and the count excludes the zero.
    EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 3);
    EXPECT_STREQ(title, "Sen");
    DestroyWindow(window);
}

TEST_F(WindowTable, PostedMessagesAndQuitComeThroughTheQueue)
{
    HWND window = Create("Poster");
    ASSERT_TRUE(PostMessageA(window, WM_USER, 7, 0));
    PostQuitMessage(3);
    MSG msg;
    // The posted WM_USER comes out before the quit request. GetMessage returns FALSE only for
    // WM_QUIT, which carries the exit code in wParam.
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(DispatchMessageA(&msg), 8);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
    // The queue is empty afterwards, because GetMessage took the quit message out.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(window);
}

}  // namespace
