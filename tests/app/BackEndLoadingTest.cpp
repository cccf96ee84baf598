/*
 * Tests the Framework's loaders for the sound, music and input back-ends, and LoadPlugins and
 * ReleasePlugins over them, using libraries from the BackEndFolderTest folder. LoaderFramework
 * makes LoadRenderer succeed and exposes the library handles and names, so tests can see what
 * stays loaded and which defaults were chosen. Each case table loads one library and checks the
 * events heard, the returned object, the registered service and whether the library is still in
 * memory. It then loads nullptr to release it before the next case. TearDown calls ReleasePlugins
 * before removing the event recorder.
 */
#include "AppTestSupport.h"
#include "Common/services/Environment.h"
#include "framework/app/Framework.h"
#include "framework/input/XInput.h"
#include "framework/sound/XMusic.h"
#include "framework/sound/XSound.h"

namespace {

using Osk::Gamebase::tXFrameEvent;

class LoaderFramework : public Osk::Gamebase::Framework {
public:
    bool LoadRenderer(const char*) override { return true; }
    using Framework::inputLibrary_;
    using Framework::inputLibraryName_;
    using Framework::musicLibrary_;
    using Framework::musicLibraryName_;
    using Framework::soundLibrary_;
    using Framework::soundLibraryName_;
};

// Real: the library's object is in use; DoNothing: the load returned nullptr but a fallback object
// remains; None: no object at all.
enum class Outcome { Real, DoNothing, None };

// events is the exact list heard during the load; stillLoaded says whether the library remains in
// memory afterwards.
struct LoaderCase {
    const char* library;
    Outcome outcome;
    std::vector<int> events;
    bool stillLoaded;
};

class BackEndLoadingTest : public BackEndFolderTest {
protected:
    void SetUp() override
    {
        BackEndFolderTest::SetUp();
        framework.AddListener(&events);
    }
    void TearDown() override
    {
        framework.ReleasePlugins();
        framework.RemoveListener(&events);
        BackEndFolderTest::TearDown();
    }

    Osk::IService* Service(const char* name) const { return Osk::Service::Environment::Instance().GetService(name); }

    LoaderFramework framework;
    FrameEventRecorder events;
};

TEST_F(BackEndLoadingTest, SoundLoaderTable)
{
    // Every sound load here, failed or not, raises kSoundLoaded and leaves Sound() non-null.
    const LoaderCase cases[] = {
        {"Missing.dll", Outcome::DoNothing, {tXFrameEvent::kSoundLoaded}, false},
        {"NoInterface.dll", Outcome::DoNothing, {tXFrameEvent::kSoundLoaded}, false},
        {"BrimsaFails.dll", Outcome::DoNothing, {tXFrameEvent::kSoundLoaded}, false},
        {"Brimsa.dll", Outcome::Real, {tXFrameEvent::kSoundLoaded}, true},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.library);
        events.types.clear();
        XSound* const result = framework.LoadSoundPlugin(c.library);
        EXPECT_EQ(events.types, c.events);
        ASSERT_NE(framework.Sound(), nullptr);
        if (c.outcome == Outcome::Real) {
            EXPECT_EQ(result, framework.Sound());
            EXPECT_EQ(Service("Sound"), framework.Sound());
            EXPECT_NE(framework.soundLibrary_, nullptr);
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(Service("Sound"), nullptr);
            EXPECT_EQ(framework.soundLibrary_, nullptr);
        }
        EXPECT_EQ(IsLoaded(c.library), c.stillLoaded);
        // Loading nullptr releases the current library so each case starts from the same state.
        framework.LoadSoundPlugin(nullptr);
    }
    // Initialize with 16 runs only for the two libraries that have the interface, BrimsaFails and
    // Brimsa.
    EXPECT_EQ(BackEndLog::Instance().Count("Sound.Initialize 16"), 2);
    // The failing one was released before its library was freed, the good one when replaced.
    EXPECT_EQ(BackEndLog::Instance().Count("Sound.Release"), 2);
    EXPECT_FALSE(IsLoaded("Brimsa.dll"));
}

TEST_F(BackEndLoadingTest, MusicLoaderTable)
{
    const LoaderCase cases[] = {
        {"Missing.dll", Outcome::DoNothing, {tXFrameEvent::kMusicLoaded}, false},
        {"NoInterface.dll", Outcome::DoNothing, {tXFrameEvent::kMusicLoaded}, false},
        // Registered before Initialize, then unregistered again; no event.
        {"LumbreFails.dll", Outcome::DoNothing, {}, false},
        {"Lumbre.dll", Outcome::Real, {tXFrameEvent::kMusicLoaded}, true},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.library);
        events.types.clear();
        XMusic* const result = framework.LoadMusicPlugin(c.library);
        EXPECT_EQ(events.types, c.events);
        ASSERT_NE(framework.Music(), nullptr);
        if (c.outcome == Outcome::Real) {
            EXPECT_EQ(result, framework.Music());
            EXPECT_EQ(Service("Music"), framework.Music());
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(Service("Music"), nullptr);
            EXPECT_EQ(framework.musicLibrary_, nullptr);
        }
        EXPECT_EQ(IsLoaded(c.library), c.stillLoaded);
        framework.LoadMusicPlugin(nullptr);
    }
    // Released twice: the failing library's object, and the real one's when nullptr replaces it.
    EXPECT_EQ(BackEndLog::Instance().Count("Music.Release"), 2);
}

TEST_F(BackEndLoadingTest, InputLoaderTable)
{
    // A failed input load leaves no object and raises no event; only a successful one raises
    // kInputLoaded.
    const LoaderCase cases[] = {
        {"Missing.dll", Outcome::None, {}, false},
        {"NoInterface.dll", Outcome::None, {}, false},
        {"KettorFails.dll", Outcome::None, {}, false},
        {"Kettor.dll", Outcome::Real, {tXFrameEvent::kInputLoaded}, true},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.library);
        events.types.clear();
        Vantor::XInput* const result = framework.LoadInputPlugin(c.library);
        EXPECT_EQ(events.types, c.events);
        // In every case the returned pointer is what Input() now holds.
        EXPECT_EQ(result, framework.Input());
        if (c.outcome == Outcome::Real) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(Service("Input"), result);
        } else {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(Service("Input"), nullptr);
            EXPECT_EQ(framework.inputLibrary_, nullptr);
        }
        EXPECT_EQ(IsLoaded(c.library), c.stillLoaded);
        framework.LoadInputPlugin(nullptr);
    }
    EXPECT_EQ(BackEndLog::Instance().Count("Input.Release"), 2);
}

TEST_F(BackEndLoadingTest, LoadPluginsTakesTheDefaultNamesAndTheVolumes)
{
    // With both -f and -w given the display stays windowed; FullScreenOptionAlone shows /f by
    // itself switches to full screen.
    framework.ParseCommandLine("Tarnel -f -w");
    // The effect volume of 55 reaches Sound.SetVolume, while music gets 80 with nothing set here.
    framework.SetVarI("FX.Volume", 55);
    EXPECT_TRUE(framework.LoadPlugins());
    EXPECT_EQ(framework.soundLibraryName_, "Brimsa.dll");
    EXPECT_EQ(framework.inputLibraryName_, "Kettor.dll");
    EXPECT_EQ(framework.musicLibraryName_, "Lumbre.dll");
    EXPECT_FALSE(framework.Frame().displayMode.fullscreen);
    // Sound, input and music are all initialised before any volume is set.
    const std::vector<std::string> expected = {"Sound.Initialize 16", "Input.Initialize", "Music.Initialize",
                                               "Sound.SetVolume 55 1", "Music.SetVolume 80"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(BackEndLoadingTest, FullScreenOptionAlone)
{
    framework.ParseCommandLine("Tarnel /f");
    framework.LoadPlugins();
    EXPECT_TRUE(framework.Frame().displayMode.fullscreen);
}

TEST_F(BackEndLoadingTest, ReleasingTwiceReleasesOnce)
{
    framework.LoadPlugins();
    BackEndLog::Instance().calls.clear();
    framework.ReleasePlugins();
    // The second call adds nothing: each back-end is released once, in the order sound, music,
    // input.
    framework.ReleasePlugins();
    const std::vector<std::string> expected = {"Sound.Release", "Music.Release", "Input.Release"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(framework.Sound(), nullptr);
    EXPECT_EQ(framework.Music(), nullptr);
    EXPECT_EQ(framework.Input(), nullptr);
    EXPECT_EQ(Service("Sound"), nullptr);
    EXPECT_FALSE(IsLoaded("Brimsa.dll"));
    EXPECT_FALSE(IsLoaded("Kettor.dll"));
}

TEST_F(BackEndLoadingTest, ConfiguredNamesWithAPathLoadNothing)
{
    // Names carrying a directory part are refused: nothing is loaded and no service registered.
    framework.soundLibraryName_ = "../backends/Brimsa.dll";
    framework.inputLibraryName_ = "/tmp/Kettor.dll";
    framework.LoadPlugins();
    EXPECT_EQ(Service("Sound"), nullptr);
    EXPECT_EQ(framework.Input(), nullptr);
    EXPECT_FALSE(IsLoaded("Brimsa.dll"));
}

}  // namespace
