#include "AppTestSupport.h"
#include "Common/core/CloneFactory.h"
#include "Common/services/EventQueue.h"
#include "framework/states/GUIGameState.h"

namespace {

// A state that counts what is done to it and how many of it are alive.
class CountingState : public GUIGameState<XRenderer> {
public:
    CountingState() { ++alive; }
    CountingState(const CountingState& other) : GUIGameState<XRenderer>(other) { ++alive; }
    ~CountingState() override { --alive; }
    ICloneAble* Clone() const override { return new CountingState(*this); }
    void Display(XRenderer* renderer) override
    {
        ++displays;
        renderer->SetRenderMode(6);
    }
    void Update(float) override { ++updates; }
    void Exit() override { ++exits; }

    static ICloneAble* Make() { return new CountingState; }
    static void Forget() { displays = updates = exits = 0; }

    static inline int alive = 0;
    static inline int displays = 0;
    static inline int updates = 0;
    static inline int exits = 0;
};

class EndToEndTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CCloneFactory::Instance().Register("GSCounting", &CountingState::Make, true);
        CountingState::Forget();
        EventQueue::Instance().ProcessQueue();
    }
};

// The game's start: back-ends, activation, the first state by name.
class PlayingApp : public TestApp {
public:
    bool InitInstance() override
    {
        Frame().displayMode.Set(800, 600, 6, false);
        if (!LoadPlugins()) {
            return false;
        }
        SendMessageA(WindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
        EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
        return true;
    }
    // Closes the window in the third pass; its frame is still drawn.
    void UpdateFrame(float) override
    {
        if (++passes == 3) {
            SendMessageA(WindowHandle(), WM_CLOSE, 0, 0);
        }
    }

    int passes = 0;
};

TEST_F(EndToEndTest, ARunDrawsThreeFramesOfAStateAndShutsDownInOrder)
{
    auto application = std::make_unique<PlayingApp>();
    ASSERT_TRUE(application->Create(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, 800, 600, "Tarnel", 0, 106, 0));
    HWND const window = application->WindowHandle();
    ASSERT_NE(win32layer::SdlWindowOf(window), nullptr);
    EXPECT_EQ(application->Run(), 0);

    const BackEndLog& log = BackEndLog::Instance();
    EXPECT_EQ(log.Count("Renderer.Initialize 800 600 32 0"), 1);
    EXPECT_EQ(application->passes, 3);
    // WM_PAINT may have drawn frames of its own before the state came.
    EXPECT_GE(log.Count("Renderer.EndFrame"), 3);
    EXPECT_EQ(log.Count("Renderer.Present - -"), log.Count("Renderer.EndFrame"));
    // The state was pushed in the first pass before its frame and drawn in each.
    EXPECT_EQ(CountingState::displays, 3);
    EXPECT_EQ(log.Count("Renderer.SetRenderMode 6"), 3);
    EXPECT_EQ(CountingState::exits, 1);
    EXPECT_EQ(CountingState::alive, 0);
    EXPECT_FALSE(IsWindow(window));
    std::vector<std::string> tail;
    for (const std::string& call : log.calls) {
        if (call == "Renderer.Shutdown" || call.find("Release") != std::string::npos) {
            tail.push_back(call);
        }
    }
    const std::vector<std::string> expected = {"Renderer.Shutdown", "Renderer.Release", "Sound.Release",
                                               "Music.Release", "Input.Release"};
    EXPECT_EQ(tail, expected);
    EXPECT_FALSE(IsLoaded("Vexlor.dll"));
    EXPECT_FALSE(IsLoaded("Kettor.dll"));
    application.reset();
}

TEST_F(EndToEndTest, APoppedStateIsNeverCalledAgain)
{
    TestApp& app = StartedApp();
    EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
    app.RunFrame();
    EXPECT_EQ(CountingState::alive, 1);
    EXPECT_EQ(CountingState::displays, 1);
    EventQueue::Instance().PostEvent("App.PopState", "", 0, 0, 0, 0);
    app.RunFrame();
    // Popped in the event step, before that pass's drawing.
    EXPECT_EQ(CountingState::alive, 0);
    EXPECT_EQ(CountingState::displays, 1);
    const int updates = CountingState::updates;
    app.RunFrame();
    app.RunFrame();
    EXPECT_EQ(CountingState::displays, 1);
    EXPECT_EQ(CountingState::updates, updates);
}

TEST_F(EndToEndTest, StatesAreDrawnFromTheBottomUp)
{
    TestApp& app = StartedApp();
    EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
    EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
    app.RunFrame();
    EXPECT_EQ(CountingState::displays, 2);
    std::vector<std::string> drawing;
    for (const std::string& call : Calls()) {
        if (call == "Renderer.SetViewport" || call == "Renderer.SetRenderMode 6") {
            drawing.push_back(call);
        }
    }
    const std::vector<std::string> expected = {"Renderer.SetViewport", "Renderer.SetRenderMode 6",
                                               "Renderer.SetViewport", "Renderer.SetRenderMode 6",
                                               "Renderer.SetViewport"};
    EXPECT_EQ(drawing, expected);
    app.States().PopAllStates();
}

}  // namespace
