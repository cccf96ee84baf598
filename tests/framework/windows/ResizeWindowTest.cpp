/*
 * Tests the anchoring layout of CResizeWndImpl over CWnd, which moves, stretches or scales
 * registered children when the parent's client area changes size. It also tests the CApp
 * application shell. AnchorLayout creates a frameless parent through the window object and adds
 * children made by the MessageRecorder, each with a set of flags. It then resizes the parent with
 * SetWindowPos and reads each child's rectangle back in parent client coordinates. The SimpleApp
 * tests cover centred creation, the run loop, quitting with a code and a failed InitInstance.
 */
#include "MessageRecorder.h"
#include "framework/windows/CApp.h"
#include "framework/windows/CResizeWndImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;
using ResizeWnd = CResizeWndImpl<CWnd>;

// Rectangles compared as text, so a failure shows both.
std::string Text(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

// One table row. `flags` go to AddChild unchanged, `initial` is the child's rectangle in parent
// client coordinates, and `expected` is where the child must be once the client area is width x
// height.
struct Anchoring {
    const char* name;
    UINT flags;
    RECT initial;
    int width, height;  // the new client size
    RECT expected;
};

// Lets gtest name each instantiation by the row's name instead of printing the struct's bytes.
void PrintTo(const Anchoring& a, std::ostream* out) { *out << a.name; }

class AnchorLayout : public ::testing::TestWithParam<Anchoring> {
protected:
    // A frameless window, so its window and client sizes agree.
    HWND CreateParent(int width, int height)
    {
        // Placed away from the screen origin, so a missing ScreenToClient in ChildRect would show
        // up as a 50, 40 offset.
        const RECT rect{50, 40, 50 + width, 40 + height};
        EXPECT_TRUE(window.Create(MessageRecorder::kClassName, "Resize", WS_POPUP, rect, nullptr, nullptr, nullptr));
        return window.Handle();
    }

    HWND AddChild(const RECT& r, UINT flags)
    {
        // The child uses the recorder's class, so the messages it receives can be checked later.
        const HWND child =
            recorder.Create("Child", WS_CHILD, window.Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top);
        window.AddChild(child, flags);
        return child;
    }

    RECT ChildRect(HWND child)
    {
        RECT r{};
        GetWindowRect(child, &r);
        // GetWindowRect gives screen coordinates; converting them to the parent's client area
        // makes them comparable with the table.
        window.ScreenToClient(r);
        return r;
    }

    void Resize(int width, int height)
    {
        // SWP_NOMOVE keeps the position, so only the size changes; for this frameless window the
        // new size is also the new client size.
        SetWindowPos(window.Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }

    MessageRecorder recorder;
    ResizeWnd window;
};

TEST_P(AnchorLayout, ChildFollowsItsFlags)
{
    const Anchoring& a = GetParam();
    CreateParent(400, 300);
    // The initial client rectangle is taken at creation, before any child is added, and scaling
    // divides by it.
    EXPECT_EQ(Text(window.InitialClientRect()), Text(RECT{0, 0, 400, 300}));
    const HWND child = AddChild(a.initial, a.flags);
    Resize(a.width, a.height);
    EXPECT_EQ(Text(ChildRect(child)), Text(a.expected));
    EXPECT_EQ(Text(window.CurrentClientRect()), Text(RECT{0, 0, a.width, a.height}));
}

const RECT kChild{10, 20, 110, 70};

// Unless a row says otherwise, each row starts from kChild in a 400 x 300 area grown to 800 x 600.
// A move adds the growth to both edges (10 + 400 = 410), and a stretch adds it to the far edge
// only (110 + 400 = 510). Scaling multiplies by the ratio (110 x 800 / 400 = 220). With scaling, a
// move shifts the scaled rectangle (20 + 400 = 420), but a stretch sets the far edge from the
// unscaled one (110 + 400 = 510). Vertically in the truncation row, 5 x 451 / 300 = 7.5 gives 7,
// and 25 x 451 / 300 = 37.6 gives 37, so the bottom is 44.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorLayout,
    ::testing::Values(Anchoring{"none", 0, kChild, 800, 600, {10, 20, 110, 70}},
                      Anchoring{"move right", 0x4, kChild, 800, 600, {410, 20, 510, 70}},
                      Anchoring{"move down", 0x8, kChild, 800, 600, {10, 320, 110, 370}},
                      Anchoring{"scale horizontally", 0x10, kChild, 800, 600, {20, 20, 220, 70}},
                      Anchoring{"scale vertically", 0x20, kChild, 800, 600, {10, 40, 110, 140}},
                      Anchoring{"stretch right", 0x40, kChild, 800, 600, {10, 20, 510, 70}},
                      Anchoring{"stretch bottom", 0x80, kChild, 800, 600, {10, 20, 110, 370}},
                      Anchoring{"move both ways", 0xC, kChild, 800, 600, {410, 320, 510, 370}},
                      Anchoring{"scale both ways", 0x30, kChild, 800, 600, {20, 40, 220, 140}},
                      Anchoring{"stretch both ways", 0xC0, kChild, 800, 600, {10, 20, 510, 370}},
                      Anchoring{"scale then move right", 0x14, kChild, 800, 600, {420, 20, 620, 70}},
                      Anchoring{"scale then stretch", 0x50, kChild, 800, 600, {20, 20, 510, 70}},
                      // 601 x 7 / 400 = 10.5 and 601 x 33 / 400 = 49.6 are cut to 10 and 49.
                      Anchoring{"scale truncates", 0x30, RECT{7, 5, 40, 30}, 601, 451, {10, 7, 59, 44}},
                      Anchoring{"shrinking", 0xC, kChild, 300, 200, {-90, -80, 10, -30}}));

TEST_F(AnchorLayout, EmptyInitialClientAreaScalesNothing)
{
    // With a zero initial client area there is nothing to scale by, so the scaled child keeps
    // kChild. Stretching still adds the full growth: 110 + 800 = 910.
    CreateParent(0, 0);
    EXPECT_EQ(Text(window.InitialClientRect()), Text(RECT{0, 0, 0, 0}));
    const HWND scaled = AddChild(kChild, 0x30);
    const HWND stretched = AddChild(kChild, 0x40);
    Resize(800, 600);
    EXPECT_EQ(Text(ChildRect(scaled)), Text(kChild));
    EXPECT_EQ(Text(ChildRect(stretched)), Text(RECT{10, 20, 910, 70}));
}

TEST_F(AnchorLayout, SizesOfAllChildrenAreAppliedTogether)
{
    CreateParent(400, 300);
    const HWND first = AddChild(kChild, 0x4);
    const HWND second = AddChild(RECT{0, 0, 50, 50}, 0x80);
    // Drops the creation messages, so only those caused by the resize are compared.
    recorder.Clear();
    Resize(800, 600);
    EXPECT_EQ(Text(ChildRect(first)), Text(RECT{410, 20, 510, 70}));
    // The bottom edge is stretched by the 300 pixels of growth: 50 + 300 = 350.
    EXPECT_EQ(Text(ChildRect(second)), Text(RECT{0, 0, 50, 350}));
    // The moved child was not resized, the stretched one was.
    EXPECT_TRUE(recorder.MessagesOf(first) == std::vector<UINT>{WM_MOVE});
    EXPECT_TRUE(recorder.MessagesOf(second) == std::vector<UINT>{WM_SIZE});
}

// An application that notes its life and can stop itself on a message.
class TestApp : public CApp {
public:
    // The value InitInstance returns; a test sets it before Run.
    bool initResult = true;
    int exitCalls = 0;

    bool InitInstance() override { return initResult; }
    void ExitInstance() override { ++exitCalls; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A private message that ends the run with its wParam as the exit code, so a test can post
        // it before calling Run.
        if (message == WM_USER + 9) {
            Quit(int(wParam));
            return 0;
        }
        return CApp::WindowProc(message, wParam, lParam);
    }
};

class SimpleApp : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Unregistering the application's class and emptying the thread's queue keeps one test's
        // class and leftover messages from reaching the next test.
        UnregisterClassA("AppClass", GetModuleHandleA(nullptr));
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

TEST_F(SimpleApp, CreateCentresTheWindowOnTheScreenOnce)
{
    TestApp app;
    ASSERT_TRUE(app.Create(WS_POPUP, 321, 201, "Simple", 0));
    EXPECT_EQ(app.Instance(), GetModuleHandleA(nullptr));
    RECT rect{};
    app.GetWindowRect(rect);
    // The window is centred with integer division; on a 1920-pixel-wide screen, (1920 - 321) / 2 =
    // 799.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 321) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 201) / 2;
    EXPECT_EQ(Text(rect), Text(RECT{left, top, left + 321, top + 201}));
    EXPECT_EQ(app.GetWindowText(), "Simple");
    // A second Create on the same object fails while its first window exists.
    EXPECT_FALSE(app.Create(WS_POPUP, 100, 100, "Again", 0));
}

TEST_F(SimpleApp, RunPumpsUntilTheWindowIsGoneAndGivesTheExitCode)
{
    TestApp app;
    ASSERT_TRUE(app.Create(WS_POPUP, 200, 100, "Run", 0));
    const HWND window = app.Handle();
    // Posted before Run, so the loop finds it; Run then returns 7, calls ExitInstance once and
    // leaves no window behind.
    app.PostMessageA(WM_USER + 9, 7, 0);
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app.Handle(), nullptr);
}

TEST_F(SimpleApp, CloseDestroysTheWindowAndEndsTheRun)
{
    TestApp app;
    ASSERT_TRUE(app.Create(WS_POPUP, 200, 100, "Close", 0));
    // Closing destroys the window, which ends Run with code 0.
    app.PostMessageA(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Handle(), nullptr);
}

TEST_F(SimpleApp, FailedInitInstanceReturnsAtOnce)
{
    TestApp app;
    ASSERT_TRUE(app.Create(WS_POPUP, 200, 100, "Init", 0));
    app.initResult = false;
    // Quit before Run leaves code 4 for Run to return; because InitInstance fails, ExitInstance is
    // not called.
    app.Quit(4);
    EXPECT_EQ(app.Run(), 4);
    EXPECT_EQ(app.exitCalls, 0);
}

}  // namespace
