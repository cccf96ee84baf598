/*
 * Tests the console built into the application. It covers command lines and what they set or
 * print, the bounded line history, character editing, opening and closing with F11 through window
 * messages, drawing through the renderer, and the SwitchRenderer fallback. The tests reach console
 * state directly through lines_, shutdownRequested_ and ConsoleInput(), and read back-end calls
 * from the shared BackEndLog.
 */
#include "AppTestSupport.h"
#include "Common/services/Environment.h"

namespace {

using Osk::Gamebase::tXFrameEvent;

class ConsoleTest : public AppTest {};

// Copies the printed history into a vector so it compares directly with the expected lines.
std::vector<std::string> Lines(const TestApp& app) { return {app.lines_.begin(), app.lines_.end()}; }

struct CommandCase {
    std::string line;
    bool shutdown;
    std::string key;  // empty: no setting made
    std::string value;
    std::vector<std::string> printed;
};

TEST_F(ConsoleTest, Commands)
{
    const std::string longValue(9998, 'v');
    const std::string longLine = "k=" + longValue;
    // Only an exact lower-case quit asks for shutdown. key=value sets the variable and echoes it;
    // everything before = is the key, spaces included, and an empty key sets nothing. set and
    // reset both list the variables as key=value. The 10000-character line shows the echo cut to
    // kPrintBufferSize - 1 characters while the stored value stays whole.
    const CommandCase cases[] = {
        {"quit", true, "", "", {}},
        {"quit ", false, "", "", {}},
        {"Quit", false, "", "", {}},
        {"FX.Volume=40", false, "FX.Volume", "40", {"FX.Volume set to 40"}},
        {"=x", false, "", "", {}},
        {"set a=b", false, "set a", "b", {"set a set to b"}},
        {"set", false, "", "", {"FX.Volume=40", "set a=b"}},
        {"reset", false, "", "", {"FX.Volume=40", "set a=b"}},
        {"nothing", false, "", "", {}},
        {longLine, false, "k", longValue, {("k set to " + longValue).substr(0, Console::kPrintBufferSize - 1)}},
    };
    TestApp& app = App();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        app.lines_.clear();
        app.shutdownRequested_ = false;
        // The count before the line lets cases without a key prove that no variable was added.
        const size_t before = app.Values().size();
        app.ExecuteConsoleLine(c.line);
        EXPECT_EQ(app.shutdownRequested_, c.shutdown);
        if (c.key.empty()) {
            EXPECT_EQ(app.Values().size(), before);
        } else {
            EXPECT_EQ(app.GetVar(c.key), c.value);
        }
        EXPECT_EQ(Lines(app), c.printed);
    }
    // FX.Volume set through the console is what EffectVolume returns.
    EXPECT_EQ(app.EffectVolume(), 40u);
}

TEST_F(ConsoleTest, TheOldestLineGoesWithTheFiftieth)
{
    TestApp& app = App();
    app.lines_.clear();
    for (int i = 1; i <= 50; ++i) {
        app.Print("line %d", i);
    }
    ASSERT_EQ(app.lines_.size(), 49u);
    EXPECT_EQ(app.lines_.front(), "line 2");
    EXPECT_EQ(app.lines_.back(), "line 50");
}

TEST_F(ConsoleTest, LineEditingAndEnter)
{
    TestApp& app = App();
    app.Listen();
    // 8 deletes the last character and does nothing on an empty line; 1 is dropped while 127 stays
    // as text.
    const unsigned char typed[] = {'x', 8, 8, 8, 'q', 'u', 1, 127, 'i', 't'};
    for (const unsigned char c : typed) {
        app.ConsoleCharacter(c);
    }
    EXPECT_EQ(app.ConsoleInput(), std::string("qu\x7Fit"));
    app.ConsoleCharacter(8);
    app.ConsoleCharacter(8);
    app.ConsoleCharacter(8);
    app.ConsoleCharacter('i');
    app.ConsoleCharacter('t');
    EXPECT_EQ(app.ConsoleInput(), "quit");
    // 13 runs the line, which here requests shutdown, and empties the input.
    app.ConsoleCharacter(13);
    EXPECT_TRUE(app.shutdownRequested_);
    EXPECT_EQ(app.ConsoleInput(), "");
    // Listen made the application a frame-event listener of itself; it is removed so it is not
    // left registered.
    app.Framework::RemoveListener(static_cast<EventListener<tXFrameEvent>*>(&app));
}

TEST_F(ConsoleTest, F11OpensAndClosesAndReleasesTheInput)
{
    TestApp& app = StartedApp();
    SendMessageA(app.WindowHandle(), WM_KEYDOWN, VK_F11, 0);
    EXPECT_TRUE(app.IsConsoleOpen());
    SendMessageA(app.WindowHandle(), WM_CHAR, 'a', 0);
    EXPECT_EQ(app.ConsoleInput(), "a");
    SendMessageA(app.WindowHandle(), WM_KEYDOWN, VK_F11, 0);
    EXPECT_FALSE(app.IsConsoleOpen());
    SendMessageA(app.WindowHandle(), WM_CHAR, 'b', 0);
    EXPECT_EQ(app.ConsoleInput(), "a");
    // Opening the console releases the input back-end and closing it initialises it again;
    // characters reach the console only while it is open.
    const std::vector<std::string> expected = {"Input.Release", "Input.Initialize"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ConsoleTest, DrawingThroughTheRendererSkipsTheFirstFrame)
{
    TestApp& app = StartedApp();
    app.lines_.clear();
    app.Print("older");
    app.Print("newer");
    app.ConsoleCharacter('a');
    app.DrawConsole();
    // The first draw only fetches the default font and prints nothing.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Renderer.DefaultFont"});
    BackEndLog::Instance().calls.clear();
    app.DrawConsole();
    const std::vector<std::string> expected = {"Renderer.SetRenderMode 3", "Renderer.PrintText 4 570 FFFFFFFF newer",
                                               "Renderer.PrintText 4 556 FFFFFFFF older",
                                               "Renderer.PrintText 4 465 FFFFFFFF a_"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ConsoleTest, SwitchRendererToALibraryThatFailsLoadsTheOldOneAgain)
{
    // A renderer whose Initialize fails, a missing file and a name with a path.
    const char* const failing[] = {"VexlorFails.dll", "Missing.dll", "../Vexlor.dll"};
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 800, 600, "Tarnel", 0, 0, 0));
    app.Frame().displayMode.format = 6;  // as the game sets it: X8R8G8B8
    ASSERT_TRUE(app.LoadPlugins());
    FrameEventRecorder events;
    app.AddListener(&events);
    for (const char* name : failing) {
        SCOPED_TRACE(name);
        BackEndLog::Instance().calls.clear();
        app.lines_.clear();
        app.ExecuteConsoleLine(std::string("SwitchRenderer ") + name);
        ASSERT_NE(app.Renderer(), nullptr);
        EXPECT_EQ(Osk::Service::Environment::Instance().GetService("Renderer"), app.Renderer());
        // Each attempt shuts the current renderer down first and ends by starting the old one
        // again at 800 by 600 with 32 bits.
        EXPECT_EQ(Calls().front(), "Renderer.Shutdown");
        EXPECT_EQ(Calls().back(), "Renderer.Initialize 800 600 32 0");
        EXPECT_EQ(Lines(app), std::vector<std::string>{std::string("Renderer ") + name +
                                                       " could not be started, Vexlor.dll is loaded again"});
        // The failing library is not left loaded after the fallback.
        EXPECT_FALSE(IsLoaded("VexlorFails.dll"));
    }
    BackEndLog::Instance().calls.clear();
    events.types.clear();
    // Switching to the library already in use succeeds: the old renderer is shut down and
    // released, and the new one is started.
    app.ExecuteConsoleLine("SwitchRenderer Vexlor.dll");
    const std::vector<std::string> expected = {"Renderer.Shutdown", "Renderer.Release",
                                               "Renderer.Initialize 800 600 32 0"};
    EXPECT_EQ(Calls(), expected);
    // Loaded, then started: the split textures are made anew after the second.
    EXPECT_EQ(events.types, std::vector<int>(2, tXFrameEvent::kRendererChanged));
    app.RemoveListener(&events);
}

}  // namespace
