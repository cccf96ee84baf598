/*
 * Checks the frame loop's timing and per-frame work against a test clock that the tests move by
 * hand. Each frame starts from a reset timer, so the time the loop sees is exactly how far the
 * clock was moved. The application records how many fixed steps ran and the elapsed time each
 * variable step received. Further tests check the order of back-end calls in a frame, and what an
 * inactive window, a failed BeginFrame or an open console changes. They also cover screenshots on
 * a key and the software cursor.
 */
#include "AppTestSupport.h"
#include "Common/core/Timer.h"
#include "Common/io/AppPath.h"

namespace {

constexpr uint64_t kSecond = 1000000000ull;

class MainLoopTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The test clock starts at 100 seconds; TearDown returns to the system clock only after
        // the base class has torn down.
        win32layer::UseTestClock(100 * kSecond);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        win32layer::UseSystemClock();
    }

    // Both clocks and the elapsed reading start now; the next frame comes
    // `seconds` later.
    void FrameAfter(TestApp& app, double seconds)
    {
        app.ResetTimer();
        // Reads the elapsed timer once, so its next reading measures only the time advanced below.
        Timer(kTimerElapsed);
        // Seconds become whole nanoseconds, rounded: 0.049 gives 49000000.
        win32layer::AdvanceTestClock(static_cast<uint64_t>(seconds * 1e9 + 0.5));
        app.RunFrame();
    }
};

struct StepCase {
    double seconds;
    int steps;
    double backlogLeft;  // now minus the fixed clock after the frame
    float elapsed;
};

TEST_F(MainLoopTest, FixedStepsAndTheVariableStep)
{
    // 0.049 is less than one fixed step, so none runs and all of it is carried; 0.12 runs two and
    // carries the rest; 2.0 and 15.0 both stop at 25 steps and drop the backlog, and only the 15
    // second gap gives the variable step 0 elapsed.
    const StepCase cases[] = {
        {0.049, 0, 0.049, 0.049f},
        {0.12, 2, 0.12 - 2 * CXFrameApp::kFixedStep, 0.12f},
        {2.0, 25, 0.0, 2.0f},
        {15.0, 25, 0.0, 0.0f},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        TestApp& app = App();
        // The same app serves every case, so its counters are cleared each time.
        app.fixedSteps = 0;
        app.elapsed.clear();
        FrameAfter(app, c.seconds);
        EXPECT_EQ(app.fixedSteps, c.steps);
        // lastFixedTime_ is where the fixed clock stopped; its distance to now is the time carried
        // into the next frame.
        EXPECT_NEAR(Timer(kTimerAbsolute) - app.lastFixedTime_, c.backlogLeft, 1e-6);
        ASSERT_EQ(app.elapsed.size(), 1u);
        EXPECT_NEAR(app.elapsed[0], c.elapsed, 1e-6);
    }
}

TEST_F(MainLoopTest, TheRemainderCountsInTheNextFrame)
{
    TestApp& app = App();
    FrameAfter(app, 0.12);
    win32layer::AdvanceTestClock(31000000);  // 0.02 left + 0.031: one step
    app.RunFrame();
    EXPECT_EQ(app.fixedSteps, 3);
}

TEST_F(MainLoopTest, TheOpenConsoleStopsTheGameTime)
{
    TestApp& app = StartedApp();
    app.ToggleConsole();
    FrameAfter(app, 0.3);
    ASSERT_EQ(app.elapsed.size(), 1u);
    EXPECT_EQ(app.elapsed[0], 0.0f);
}

TEST_F(MainLoopTest, AnInactiveWindowRunsNoFrame)
{
    TestApp& app = StartedApp();
    // Marks the app inactive directly, without an activation message.
    app.active_ = false;
    app.ResetTimer();
    win32layer::AdvanceTestClock(kSecond);
    // A queued message gives RunPass something to handle; it still returns true, so the loop would
    // go on, yet no frame runs.
    PostMessageA(app.WindowHandle(), WM_USER, 0, 0);
    EXPECT_TRUE(app.RunPass());
    EXPECT_EQ(app.fixedSteps, 0);
    EXPECT_TRUE(app.elapsed.empty());
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.BeginFrame"), 0);
}

TEST_F(MainLoopTest, AFrameDrawsInOrder)
{
    TestApp& app = StartedApp();
    FrameAfter(app, 0.01);
    const std::vector<std::string> expected = {
        "Input.TaskRun",        "Renderer.BeginFrame",  "Renderer.StartDisplay 1 1", "Renderer.SetState 1 0 0",
        "Renderer.GetViewport", "Renderer.SetViewport", "Renderer.EndFrame",         "Renderer.Present - -"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(MainLoopTest, BeginFrameFalseSkipsTheRestOfTheDisplay)
{
    TestApp& app = StartedApp();
    app.ToggleConsole();
    BackEndLog::Instance().calls.clear();
    // Makes the back-end's BeginFrame fail; the console is open so that a frame would otherwise
    // draw it.
    BackEndLog::Instance().beginFrame = false;
    FrameAfter(app, 0.01);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.BeginFrame"), 1);
    for (const std::string& call : Calls()) {
        EXPECT_TRUE(call == "Renderer.BeginFrame" || call == "Input.TaskRun") << call;
    }
}

TEST_F(MainLoopTest, F3TwiceWritesTheFirstTwoScreenshots)
{
    TestApp& app = StartedApp();
    // Key 61 is pressed in the first and second frames only; the third presses nothing and must
    // not write a third file.
    BackEndLog::Instance().pressedKeys = {61};
    FrameAfter(app, 0.01);
    BackEndLog::Instance().pressedKeys = {61};
    FrameAfter(app, 0.01);
    FrameAfter(app, 0.01);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.SaveScreenshot " + AppPathText("shot1.tga")), 1);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.SaveScreenshot " + AppPathText("shot2.tga")), 1);
    // AppPathText gives the Windows form of the path, on drive Z.
    EXPECT_EQ(AppPathText("shot1.tga").substr(0, 3), "Z:\\");
}

TEST_F(MainLoopTest, F3WithoutARendererDoesNothing)
{
    TestApp& app = App();
    // Only the input back-end is loaded, so there is no renderer to take a screenshot.
    app.LoadInputPlugin("Kettor.dll");
    BackEndLog::Instance().pressedKeys = {61};
    FrameAfter(app, 0.01);
    EXPECT_EQ(BackEndLog::Instance().pressedKeys.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MainLoopTest, TheSoftwareCursorIsDrawnAtTheMouseLessTheHotspot)
{
    TestApp& app = StartedApp();
    TextureRecord texture;
    texture.format = 7;  // A8R8G8B8, with alpha
    texture.width = 16;
    texture.height = 16;
    TextureSection arrow;
    arrow.Set(&texture, 0, 0, -1, -1, 0);
    // Hotspot (2, 3); after this the app draws the cursor itself.
    app.SetMouseCursor(arrow, POINT{2, 3}, 0xFF00FF00);
    EXPECT_TRUE(app.softwareCursor_);
    FrameAfter(app, 0.01);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.SetRenderMode 3"), 1);
    // 8 17 is the mouse position less the hotspot (2, 3), drawn once in the frame in render mode
    // 3.
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.RenderTextureSection 8 17"), 1);
    // Once hidden, the next frame draws no cursor.
    app.ShowCursor(false);
    BackEndLog::Instance().calls.clear();
    FrameAfter(app, 0.01);
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.RenderTextureSection 8 17"), 0);
}

}  // namespace
