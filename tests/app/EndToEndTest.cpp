/*
 * Runs the application from window creation to shutdown and checks, through the back-end call log
 * and the counters of a test state, how game states are pushed, drawn, given screens and popped.
 * CountingState is registered with the clone factory as "GSCounting" in each SetUp. States arrive
 * by posting "App.PushState" or "App.PopState" events, which the application handles in the event
 * step of a frame. PlayingApp drives one whole Run that ends itself after three passes. The other
 * tests take an already started app and call RunFrame or ProcessQueue themselves, and they pop
 * what they push so the alive count stays meaningful.
 */
#include "AppTestSupport.h"
#include "Common/core/CloneFactory.h"
#include "Common/services/EventQueue.h"
#include "framework/states/GUIGameState.h"
#include "Common/services/Environment.h"
#include "LogCapture.h"
#include "framework/assets/XAssetLoader.h"
#include "gui/components/Component.h"
#include "gui/components/GUIScreen.h"

#include <cstring>

namespace {

// A state that counts what is done to it and how many of it are alive.
class CountingState : public GUIGameState<XRenderer> {
public:
    // Each default construction takes the next number from made, so the first state built after
    // Forget is labelled "state 1" and the second "state 2"; the drawing tests match on those
    // labels.
    CountingState() : label("state " + std::to_string(++made)) { ++alive; }
    // Copies count as alive but take no new number from made.
    CountingState(const CountingState& other) : GUIGameState<XRenderer>(other) { ++alive; }
    ~CountingState() override { --alive; }
    ICloneAble* Clone() const override { return new CountingState(*this); }
    void Display(XRenderer* renderer) override
    {
        ++displays;
        renderer->PrintText(nullptr, 0, 0, label.c_str(), 0, 0.0f);
    }
    void Update(float) override { ++updates; }
    void Exit() override { ++exits; }

    // Factory function handed to CCloneFactory under "GSCounting".
    static ICloneAble* Make() { return new CountingState; }
    // Resets the per-test counters; alive is left as it is, so a state that outlives one test
    // still shows in the next.
    static void Forget() { displays = updates = exits = made = 0; }

    std::string label;

    // Constructions minus destructions; the tests expect 0 once every state has been popped or the
    // application has shut down.
    static inline int alive = 0;
    static inline int displays = 0;
    static inline int updates = 0;
    static inline int exits = 0;
    static inline int made = 0;
};

class EndToEndTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CCloneFactory::Instance().Register("GSCounting", &CountingState::Make, true);
        CountingState::Forget();
        // Drains events already queued, so the first frame of a test handles only what that test
        // posts.
        EventQueue::Instance().ProcessQueue();
    }
};

// The game's start: back-ends, activation, the first state by name.
class PlayingApp : public TestApp {
public:
    bool InitInstance() override
    {
        // Set before LoadPlugins; the test expects exactly one renderer Initialize with 800 by
        // 600.
        Frame().displayMode.Set(800, 600, 6, false);
        if (!LoadPlugins()) {
            return false;
        }
        // Activates the window; an inactive window runs no frame, so without this the run would
        // never reach its third pass.
        SendMessageA(WindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
        // Posted rather than pushed directly, so the state arrives in the event step of the first
        // pass, before that pass draws.
        EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
        return true;
    }
    // Closes the window in the third pass; its frame is still drawn.
    void UpdateFrame(float) override
    {
        // passes counts UpdateFrame calls; on the third the close message starts the shutdown, and
        // the test expects exactly three passes in all.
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
    // Run returns once the window is gone; the test expects 0.
    EXPECT_EQ(application->Run(), 0);

    const BackEndLog& log = BackEndLog::Instance();
    EXPECT_EQ(log.Count("Renderer.Initialize 800 600 32 0"), 1);
    EXPECT_EQ(application->passes, 3);
    // WM_PAINT may have drawn frames of its own before the state came.
    EXPECT_GE(log.Count("Renderer.EndFrame"), 3);
    // Every ended frame is presented once.
    EXPECT_EQ(log.Count("Renderer.Present - -"), log.Count("Renderer.EndFrame"));
    // The state was pushed in the first pass before its frame and drawn in each.
    EXPECT_EQ(CountingState::displays, 3);
    EXPECT_EQ(log.Count("Renderer.PrintText 0 0 00000000 state 1"), 3);
    // The state stays on the stack until shutdown, where it is exited once and deleted.
    EXPECT_EQ(CountingState::exits, 1);
    EXPECT_EQ(CountingState::alive, 0);
    EXPECT_FALSE(IsWindow(window));
    std::vector<std::string> tail;
    // Keeps the renderer shutdown and every Release in log order, to check that the renderer goes
    // down first and the input back-end is released last.
    for (const std::string& call : log.calls) {
        if (call == "Renderer.Shutdown" || call.find("Release") != std::string::npos) {
            tail.push_back(call);
        }
    }
    const std::vector<std::string> expected = {"Renderer.Shutdown", "Renderer.Release", "Sound.Release",
                                               "Music.Release", "Input.Release"};
    EXPECT_EQ(tail, expected);
    // Both plugin libraries are unloaded by the end of Run, before the application object itself
    // is destroyed.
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
    // An empty name pops the top state.
    EventQueue::Instance().PostEvent("App.PopState", "", 0, 0, 0, 0);
    app.RunFrame();
    // Popped in the event step, before that pass's drawing.
    EXPECT_EQ(CountingState::alive, 0);
    EXPECT_EQ(CountingState::displays, 1);
    // Later frames must neither draw nor update the popped state, so both counters are taken here
    // and compared two frames on.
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
    // Both pushes are handled in the same event step, so one frame draws both states, "state 1"
    // being the lower one.
    app.RunFrame();
    EXPECT_EQ(CountingState::displays, 2);
    std::vector<std::string> drawing;
    for (const std::string& call : Calls()) {
        if (call.find(" state ") != std::string::npos) {
            drawing.push_back(call);
        }
    }
    const std::vector<std::string> expected = {"Renderer.PrintText 0 0 00000000 state 1",
                                               "Renderer.PrintText 0 0 00000000 state 2"};
    EXPECT_EQ(drawing, expected);
    // Leaves no state alive for the next test.
    app.States().PopAllStates();
}

// Factory that yields no object, used to make the screen class unavailable.
ICloneAble* MakeNothing() { return nullptr; }
// Factory for a zero-sized GUIScreen, used to put the "Screen" class back.
ICloneAble* MakeScreen() { return new GUIScreen(0, 0, 0, 0, 0); }

TEST_F(EndToEndTest, WithoutAScreenClassAStateIsDrawnDirectly)
{
    TestApp& app = StartedApp();
    GUIComponentDisplayer& displayer = *app.Displayer();
    // With "Screen" making nothing, pushing a state cannot create its screen.
    displayer.Register("Screen", &MakeNothing, true);
    const size_t before = displayer.Children().size();
    LogCapture log;
    EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
    app.RunFrame();
    // Restored before any ASSERT below can end the test early, so later tests get working screens
    // again.
    displayer.Register("Screen", &MakeScreen, true);
    EXPECT_TRUE(log.Contains("[Error]Screen is not a registered GUI class (add GUIScreen to project!)"));
    ASSERT_EQ(app.States().States().size(), 1u);
    EXPECT_EQ(dynamic_cast<CountingState*>(app.States().States()[0])->screen, nullptr);
    // No screen was added to the displayer, and the state still drew itself once.
    EXPECT_EQ(displayer.Children().size(), before);
    EXPECT_EQ(CountingState::displays, 1);
    app.States().PopAllStates();
    EXPECT_EQ(CountingState::alive, 0);
}

TEST_F(EndToEndTest, APushedStateGetsAScreenOfTheDisplaySize)
{
    TestApp& app = StartedApp();
    GUIComponentDisplayer& displayer = *app.Displayer();
    EventQueue::Instance().PostEvent("App.PushState", "GSCounting", 0, 0, 0, 0);
    // Only the event queue is processed, so the state is pushed without a frame being drawn.
    EventQueue::Instance().ProcessQueue();
    ASSERT_EQ(app.States().States().size(), 1u);
    auto* const state = dynamic_cast<CountingState*>(app.States().States()[0]);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->screen, nullptr);
    ASSERT_FALSE(displayer.Children().empty());
    EXPECT_EQ(displayer.Children().back(), state->screen);
    EXPECT_EQ(state->screen->Width(), 800);
    EXPECT_EQ(state->screen->Height(), 600);
    // The screen carries the custom-display flag, through which its drawing goes to the state's
    // Display.
    EXPECT_NE(state->screen->Flags() & GUI::Component::kCustomDisplay, 0);
    // Its drawing is the state's.
    displayer.SetRenderer(app.Renderer());
    displayer.DisplayTopLevel(state->screen);
    EXPECT_EQ(CountingState::displays, 1);
    GUI::Component* const screen = state->screen;
    app.States().PopAllStates();
    EXPECT_TRUE(displayer.IsChild(screen));  // marked only, freed at the next safe point
    // EndFrame is where components marked for removal are actually taken out.
    displayer.EndFrame();
    EXPECT_FALSE(displayer.IsChild(screen));
}

// A state whose Init puts a screen of its own in place of the one made for it.
class OwnScreenState : public CountingState {
public:
    ICloneAble* Clone() const override { return new OwnScreenState(*this); }
    // Runs after the framework has made a screen for the state; the test below checks that the one
    // put here is kept instead.
    void Init() override
    {
        own = new GUIScreen(0, 0, 10, 10, 0);
        screen = own;
    }
    static ICloneAble* Make() { return new OwnScreenState; }
    GUI::Component* own = nullptr;
};

TEST_F(EndToEndTest, AScreenExchangedInInitTakesThePlaceOfTheMadeOne)
{
    TestApp& app = StartedApp();
    GUIComponentDisplayer& displayer = *app.Displayer();
    CCloneFactory::Instance().Register("GSOwnScreen", &OwnScreenState::Make, true);
    EventQueue::Instance().PostEvent("App.PushState", "GSOwnScreen", 0, 0, 0, 0);
    EventQueue::Instance().ProcessQueue();
    ASSERT_EQ(app.States().States().size(), 1u);
    auto* const state = dynamic_cast<OwnScreenState*>(app.States().States()[0]);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->screen, state->own);
    // The screen made for the state is no longer among the displayer's children; only own is.
    EXPECT_EQ(displayer.Children(), std::vector<GUI::Component*>{state->own});
    // The replacement gets the custom-display flag too, so it also draws through the state.
    EXPECT_NE(state->own->Flags() & GUI::Component::kCustomDisplay, 0);
    app.RunFrame();
    EXPECT_EQ(CountingState::displays, 1);
}

TEST_F(EndToEndTest, TheGUIsAssetsLoadedNotificationSetsTheDefaults)
{
    // One GUIComponent group naming a font and two edge sections that no loaded asset provides.
    static const char kProject[] = R"(<AssetProject>
  <AssetGroup Type="GUIComponent" Font="myfont" EdgeTop="top" EdgeBottomRight="corner">
    <Component Name="Panel"/>
  </AssetGroup>
</AssetProject>)";
    TestApp& app = App();
    ASSERT_TRUE(Vantor::Asset::XAssetLoader::Instance().LoadAssetProjectText(kProject, std::strlen(kProject)));
    ASSERT_TRUE(app.LoadAssets());
    LogCapture log;
    Osk::IEnvironment& registry = Osk::Service::Environment::Instance();
    // A notification for another name and a registration of "AssetsLoaded" are both ignored; only
    // kServiceNotified for "GUI" and "AssetsLoaded" makes the application apply the defaults.
    registry.NotifyListeners(Osk::IEnvironment::kServiceNotified, "GUI", "Other", nullptr);
    registry.NotifyListeners(Osk::IEnvironment::kServiceRegistered, "GUI", "AssetsLoaded", nullptr);
    EXPECT_TRUE(log.Lines().empty());
    registry.NotifyListeners(Osk::IEnvironment::kServiceNotified, "GUI", "AssetsLoaded", nullptr);
    const std::vector<std::string> expected = {"XFrameApp::Font Font myfont not found",
                                               "XFrameApp::Section Section (top) not found",
                                               "XFrameApp::Section Section (corner) not found"};
    // Each missing default is logged once, in the order font, top edge, corner.
    EXPECT_EQ(log.Lines(), expected);
    // With the font not found, the displayer keeps no default font.
    EXPECT_EQ(app.Displayer()->DefaultFont(), nullptr);
    app.ReleaseAssets();
}

}  // namespace
