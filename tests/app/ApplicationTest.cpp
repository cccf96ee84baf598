/*
 * Tests the application object's life cycle through the shared AppTest fixture. The areas covered
 * are construction and destruction against the service registry and event queue, window creation,
 * and the Run loop with its ordered shutdown. They also cover writing the configuration, back-end
 * start-up failures, renderer loading and log arguments. Most tests use the fixture's App()
 * instance; others build their own TestApp, so registry checks see only what their scope creates.
 * Back-end calls are read from the shared BackEndLog through Calls() or Count, and log output from
 * a LogCapture made before the code it listens to. Run is steered through the onInit hook, which
 * each test sets to decide what start-up does.
 */
#include "AppTestSupport.h"
#include "Common/services/Environment.h"
#include "Common/services/EventQueue.h"
#include "LogCapture.h"

namespace {

using Osk::Gamebase::tXFrameEvent;

// Hears the service registry: "+Name" for each registration, "-Name" for
// each removal.
class RegistryRecorder {
public:
    // The listener stays added for the recorder's whole lifetime, so a test must create the
    // recorder before the objects whose registrations it should see.
    RegistryRecorder() : listener_(Osk::IEnvironment::Listener::Bind(this, &RegistryRecorder::Hear))
    {
        Osk::Service::Environment::Instance().AddListener(listener_);
    }
    // Removing the listener keeps the singleton environment from holding a callback bound to a
    // destroyed recorder.
    ~RegistryRecorder() { Osk::Service::Environment::Instance().RemoveListener(listener_); }

    std::vector<std::string> seen;

private:
    // Kinds other than registration and removal are ignored, and the third string and the service
    // pointer are not used.
    void Hear(uint32_t kind, const std::string& name, const std::string&, Osk::IService*)
    {
        if (kind == Osk::IEnvironment::kServiceRegistered) {
            seen.push_back("+" + name);
        } else if (kind == Osk::IEnvironment::kServiceRemoved) {
            seen.push_back("-" + name);
        }
    }
    Osk::IEnvironment::Listener listener_;
};

// The application's own events, in the order the ids are expected to rise.
const char* const kAppEvents[] = {"App.ChangeState", "App.PushState", "App.PopState", "App.PopAnyState",
                                  "App.ShutDown"};

TEST_F(AppTest, ConstructionRegistersTheServicesAndEventsAndDestructionRemovesThem)
{
    RegistryRecorder registry;
    {
        TestApp application;
        // Exactly these six services, in this order, are announced while the application is built.
        const std::vector<std::string> registered = {"+GlobalRegistry",  "+GlobalQueue", "+ImageLoader",
                                                     "+SubclassManager", "+Logger",      "+WindowFrame"};
        EXPECT_EQ(registry.seen, registered);
        Osk::IEnvironment& environment = Osk::Service::Environment::Instance();
        // The application is itself the GlobalRegistry service, so the cast to its LocalRegistry
        // base must give the pointer the environment returns.
        EXPECT_EQ(environment.GetService("GlobalRegistry"), static_cast<LocalRegistry*>(&application));
        EXPECT_EQ(environment.GetService("WindowFrame"), &application.Frame());
        int32_t previous = 0;
        for (const char* name : kAppEvents) {
            SCOPED_TRACE(name);
            const int32_t id = EventQueue::Instance().EventId(name);
            // Ids must grow strictly along kAppEvents; starting previous at 0 also demands every
            // id be positive, so an unknown event's -1 fails here.
            EXPECT_GT(id, previous);
            previous = id;
        }
        // Cleared before the scope ends so that only the destructor's removals remain to compare.
        registry.seen.clear();
    }
    const std::vector<std::string> removed = {"-GlobalRegistry",  "-GlobalQueue", "-ImageLoader",
                                              "-SubclassManager", "-Logger",      "-WindowFrame"};
    // Removal runs in the same order as registration, not the reverse.
    EXPECT_EQ(registry.seen, removed);
    for (const char* name : kAppEvents) {
        // Once the application is gone, each of its event names is unknown again, which EventId
        // reports as -1.
        EXPECT_EQ(EventQueue::Instance().EventId(name), -1) << name;
    }
}

TEST_F(AppTest, CreateMakesTheCentredWindowWithTheClientSize)
{
    TestApp& app = App();
    // The 800 by 600 given to Create is the client size, not the outer window size; the frame's
    // display mode takes the same numbers.
    ASSERT_TRUE(app.Create(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, 800, 600, "Tarnel", 0, 106, 0));
    RECT client = {};
    GetClientRect(app.WindowHandle(), &client);
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);
    EXPECT_EQ(app.Frame().displayMode.width, 800u);
    EXPECT_EQ(app.Frame().displayMode.height, 600u);
    // WS_CAPTION includes WS_DLGFRAME, so this only asks that some caption bit survives in the
    // created style.
    EXPECT_NE(GetWindowLongA(app.WindowHandle(), GWL_STYLE) & WS_CAPTION, 0);
    // The class exists now: a second application cannot register it.
    TestApp second;
    EXPECT_FALSE(second.Create(0, 100, 100, "Second", 0, 0, 0));
    // A failed Create leaves no window handle behind.
    EXPECT_EQ(second.WindowHandle(), nullptr);
}

// The application's InitInstance as the game's: the back-ends, then a
// shutdown request posted for the first pass.
bool StartAndPostShutDown(TestApp& app, intptr_t exitCode)
{
    // A failed back-end load ends start-up with false before anything is posted.
    if (!app.LoadPlugins()) {
        return false;
    }
    SendMessageA(app.WindowHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
    // The exit code travels as the event's first argument and becomes Run's return value.
    EventQueue::Instance().PostEvent("App.ShutDown", exitCode, 0, 0, 0);
    return true;
}

TEST_F(AppTest, AppShutDownMakesRunReturnItsCodeAfterTheOrderedShutdown)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU, 800, 600, "Tarnel", 0, 0, 0));
    FrameEventRecorder events;
    app.AddListener(&events);
    app.onInit = [](TestApp& a) { return StartAndPostShutDown(a, 3); };
    EXPECT_EQ(app.Run(), 3);
    // The application's exit path runs exactly once.
    EXPECT_EQ(app.exits, 1);
    const std::vector<std::string>& calls = Calls();
    // Gives the index of the first matching call, or calls.size() when it never happened; the
    // ASSERT below guards that case, since a missing call would otherwise compare as later than
    // any other.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    ASSERT_LT(at("Renderer.Shutdown"), static_cast<long>(calls.size()));
    // Required shutdown order: the renderer is shut down, then released, then sound, music and
    // input are released in turn.
    EXPECT_LT(at("Renderer.Shutdown"), at("Renderer.Release"));
    EXPECT_LT(at("Renderer.Release"), at("Sound.Release"));
    EXPECT_LT(at("Sound.Release"), at("Music.Release"));
    EXPECT_LT(at("Music.Release"), at("Input.Release"));
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Release"), 1);
    // Listeners hear exactly one kShutdown event.
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), tXFrameEvent::kShutdown), 1);
    // After Run the window is destroyed, the renderer pointer cleared and the AssetLoader service
    // gone.
    EXPECT_FALSE(IsWindow(app.WindowHandle()));
    EXPECT_EQ(app.Renderer(), nullptr);
    EXPECT_EQ(Osk::Service::Environment::Instance().GetService("AssetLoader"), nullptr);
    app.RemoveListener(&events);
}

TEST_F(AppTest, TheStartUpWritesTheConfiguration)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    const std::string file = CXFrameApp::UserDataPath("vantor.cfg");
    // Removed first so that the file's presence afterwards proves the start-up wrote it.
    DeleteFileA(file.c_str());
    app.onInit = [](TestApp& a) { return StartAndPostShutDown(a, 0); };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    // The default library names were put in place and saved.
    TestApp reader;
    // A fresh application reads the file back, so the names checked come from disk, not from the
    // running one.
    EXPECT_TRUE(reader.LoadSettingsFile(file));
    EXPECT_EQ(reader.rendererLibraryName_, "Vexlor.dll");
    EXPECT_EQ(reader.inputLibraryName_, "Kettor.dll");
    DeleteFileA(file.c_str());
}

TEST_F(AppTest, AFailedInitInstanceReleasesAndWritesNothing)
{
    TestApp& app = App();
    ASSERT_TRUE(app.Create(WS_VISIBLE, 320, 200, "Tarnel", 0, 0, 0));
    const std::string file = CXFrameApp::UserDataPath("vantor.cfg");
    DeleteFileA(file.c_str());
    // LoadPlugins is allowed to succeed and start-up is then reported as failed, so Run must undo
    // what was loaded.
    app.onInit = [](TestApp& a) {
        a.LoadPlugins();
        return false;
    };
    // A failed start-up makes Run return 0.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Renderer(), nullptr);
    EXPECT_EQ(app.Input(), nullptr);
    // A sound object remains after the release, but it is no longer registered as the Sound
    // service.
    ASSERT_NE(app.Sound(), nullptr);
    EXPECT_EQ(Osk::Service::Environment::Instance().GetService("Sound"), nullptr);
    // No configuration is written, the window stays open and the renderer library is unloaded.
    EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(IsWindow(app.WindowHandle()));
    EXPECT_FALSE(IsLoaded("Vexlor.dll"));
}

TEST_F(AppTest, RunWithoutAWindowEndsWithALogLine)
{
    LogCapture log;
    TestApp& app = App();
    bool started = false;
    app.onInit = [&started](TestApp&) {
        started = true;
        return true;
    };
    // Without a window Run returns 0 without calling onInit and only logs the error checked below.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(started);
    EXPECT_TRUE(log.Contains("[Error]XFrameApp::Run No main window, Create failed"));
}

// renderer and input are the library names to try; result is what LoadPlugins must return, and box
// whether the single initialisation error box is shown.
struct StartUpCase {
    const char* renderer;
    const char* input;
    bool result;
    bool box;
};

TEST_F(AppTest, StartUpErrorBoxForAMissingRendererOrInput)
{
    // Missing or interface-less renderers and missing or failing input libraries show the box; a
    // renderer whose Initialize fails returns false with only a log line.
    const StartUpCase cases[] = {
        {"Vexlor.dll", "Kettor.dll", true, false},      {"Missing.dll", "Kettor.dll", false, true},
        {"NoInterface.dll", "Kettor.dll", false, true}, {"Vexlor.dll", "Missing.dll", false, true},
        {"Vexlor.dll", "KettorFails.dll", false, true}, {"VexlorFails.dll", "Kettor.dll", false, false},
    };
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " " + c.input);
        LogCapture log;
        TestApp application;
        application.rendererLibraryName_ = c.renderer;
        application.inputLibraryName_ = c.input;
        EXPECT_EQ(application.LoadPlugins(), c.result);
        if (c.box) {
            EXPECT_EQ(application.errorBoxes,
                      std::vector<std::string>{"Initialisation Error! An error occurred. Please rerun the setup."});
        } else {
            EXPECT_TRUE(application.errorBoxes.empty());
        }
        // The RenderClass failure line is logged only for VexlorFails.dll.
        EXPECT_EQ(log.Contains("RenderClass Initialize failed"), std::string(c.renderer) == "VexlorFails.dll");
        application.ReleasePlugins();
    }
}

TEST_F(AppTest, TheRendererStartsInTheDisplayModeOrTheDefault)
{
    {
        TestApp application;
        application.LoadPlugins();
        // With no display mode set the renderer starts at 640 by 480 with 16 bits.
        EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Initialize 640 480 16 0"), 1);
        application.ReleasePlugins();
    }
    // Cleared so the next count covers the second application's calls alone.
    BackEndLog::Instance().calls.clear();
    TestApp application;
    // Format 6 makes the renderer start with 32 bits, as the expected 800 600 32 line shows.
    application.Frame().displayMode.Set(800, 600, 6, false);
    application.LoadPlugins();
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Initialize 800 600 32 0"), 1);
    application.ReleasePlugins();
}

TEST_F(AppTest, LoadRendererTable)
{
    TestApp& app = App();
    FrameEventRecorder events;
    app.AddListener(&events);
    // A library that cannot be found, or that has no renderer interface, still returns true but
    // leaves no renderer.
    EXPECT_TRUE(app.LoadRenderer("Missing.dll"));
    EXPECT_EQ(app.Renderer(), nullptr);
    EXPECT_TRUE(app.LoadRenderer("NoInterface.dll"));
    EXPECT_EQ(app.Renderer(), nullptr);
    // The interface-less library is not kept loaded.
    EXPECT_FALSE(IsLoaded("NoInterface.dll"));
    EXPECT_TRUE(app.LoadRenderer("Vexlor.dll"));
    ASSERT_NE(app.Renderer(), nullptr);
    EXPECT_EQ(Osk::Service::Environment::Instance().GetService("Renderer"), app.Renderer());
    // LoadRenderer(nullptr) returns false and unloads the current renderer, removing its service
    // and its library.
    EXPECT_FALSE(app.LoadRenderer(nullptr));
    EXPECT_EQ(app.Renderer(), nullptr);
    EXPECT_EQ(Osk::Service::Environment::Instance().GetService("Renderer"), nullptr);
    EXPECT_FALSE(IsLoaded("Vexlor.dll"));
    // Each of the four calls, failed ones included, raises one kRendererChanged event.
    EXPECT_EQ(events.types, std::vector<int>(4, tXFrameEvent::kRendererChanged));
    // Loading does not initialise.
    EXPECT_EQ(BackEndLog::Instance().Count("Renderer.Initialize 640 480 16 0"), 0);
    app.RemoveListener(&events);
}

}  // namespace

namespace {

TEST_F(AppTest, LogArgumentsSwitchTheChannelsOn)
{
    TestApp& app = App();
    // /logtofile channels get both file and viewer output, /log channels viewer output only. The
    // token splits at spaces, so "f" after the comma is a separate argument, not a channel.
    app.ParseCommandLine("Tarnel /logtofile:Input.Full,Input.General /log: /log:Game, f");
    app.ApplyLogArguments();
    const DebugService& log = app.debugService_;
    EXPECT_TRUE(log.IsViewerOutput("Input.Full"));
    EXPECT_TRUE(log.IsFileOutput("Input.Full"));
    EXPECT_TRUE(log.IsFileOutput("Input.General"));
    EXPECT_TRUE(log.IsViewerOutput("Game"));
    EXPECT_FALSE(log.IsFileOutput("Game"));
    // The trailing comma names the empty channel.
    EXPECT_TRUE(log.IsViewerOutput(""));
    EXPECT_FALSE(log.IsViewerOutput("f"));
}

}  // namespace
