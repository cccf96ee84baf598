/*
 * Tests the game's screen states: splash, main menu, options, play and closing screen, plus the
 * clone factory that builds them by name. RequestRecorder listens on the global EventQueue and
 * turns each of the four application events into a "name text" string. Tests compare these strings
 * with the requests they expect. Each test runs in a fresh temporary working folder whose data
 * subfolder holds the level files that the states load in Init. PlayState adds a CGSGame and
 * helpers that write a small floor level, remove the player and run the state for a span of
 * seconds.
 */
#include "UiFixture.h"

#include "Common/core/CloneFactory.h"
#include "Common/services/EventQueue.h"
#include "Common/services/IGlobalEventListener.h"
#include "game/objects/GameObject.h"
#include "game/objects/Player.h"
#include "game/states/CGSDone.h"
#include "game/states/CGSGame.h"
#include "game/states/CGSMenu.h"
#include "game/states/CGSOptions.h"
#include "game/states/CGSSplash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Records the state requests posted to the global queue as "name text".
class RequestRecorder : public IGlobalEventListener {
public:
    // Registers the four application event names and maps each returned id back to its name.
    RequestRecorder()
    {
        for (const char* name : {"App.ChangeState", "App.PushState", "App.PopState", "App.ShutDown"}) {
            names[EventQueue::Instance().RegisterEvent(name)] = name;
        }
        // The queue is processed before this recorder listens, so events queued before it existed
        // are not recorded.
        EventQueue::Instance().ProcessQueue();
        EventQueue::Instance().AddListener(this);
    }
    // The queue is a singleton outliving the recorder, so the listener must be removed before
    // destruction.
    ~RequestRecorder() override { EventQueue::Instance().RemoveListener(this); }
    void ProcessGlobalEvent(const GlobalEvent& event) override
    {
        // Events other than the four registered ids are ignored.
        const auto name = names.find(event.id);
        if (name != names.end()) {
            seen.push_back(name->second + (event.text.empty() ? "" : " " + event.text));
        }
    }
    std::vector<std::string> Take()
    {
        // Posted events are only delivered when the queue is processed, so this runs first; the
        // swap then returns the record and empties it.
        EventQueue::Instance().ProcessQueue();
        std::vector<std::string> taken;
        taken.swap(seen);
        return taken;
    }
    std::map<int32_t, std::string> names;
    std::vector<std::string> seen;
};

// A working folder of its own with the level files of the test.
class GameStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembered so TearDown can restore the working directory before removing the folder.
        previous_ = std::filesystem::current_path();
        // The process id keeps folders of concurrent test runs apart.
        folder_ = std::filesystem::temp_directory_path() / ("tarnel-states-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_ / "data");
        // The states open levels by a relative data path, so the working directory must be this
        // folder.
        std::filesystem::current_path(folder_);
        // CGSMenu loads "title", so a default one exists for every test.
        WriteLevel("title", "l=3,3\n#ttt\n#tPt\n#ttt\n");
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    void WriteLevel(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a state reads it.
        std::ofstream(folder_ / "data" / (name + ".txt")) << text;
    }

    UiFixtureHost host;
    RequestRecorder requests;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(GameStates, SplashKeysOpenTheMenu)
{
    // Actions 4 and 5 are bound to 300 and 301, which the splash accepts alongside keys 1 and 57.
    host.bindings[4] = 300;
    host.bindings[5] = 301;
    CGSSplash splash;
    splash.Update(0.1f);
    // An update with no key posts nothing.
    EXPECT_TRUE(requests.Take().empty());
    for (const int key : {1, 57}) {
        host.input.PressKey(key);
        splash.Update(0.1f);
        EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSMenu"}, requests.Take()) << key;
    }
    for (const int vkey : {300, 301}) {
        host.input.Press(vkey);
        splash.Update(0.1f);
        EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSMenu"}, requests.Take()) << vkey;
    }
}

TEST_F(GameStates, MenuShortcutsAndConfirmPerEntry)
{
    CGSMenu menu;
    menu.Init();
    // Init starts the "title" music.
    EXPECT_EQ(std::vector<std::string>{"title"}, host.music);
    struct Case {
        int key;
        const char* request;
    };
    const std::vector<Case> shortcuts = {
        {1, "App.ShutDown"},
        {25, "App.ChangeState GSGame"},
        {32, "App.ChangeState GSDone"},
        {24, "App.PushState GSOptions( Menu=1 )"},
    };
    for (const Case& c : shortcuts) {
        host.input.PressKey(c.key);
        menu.Update(0.01f);
        EXPECT_EQ(std::vector<std::string>{c.request}, requests.Take()) << c.key;
        // A shortcut posts its request without moving the selection.
        EXPECT_EQ(0, menu.Menu().Selected());
    }
    // Confirm on each entry, reached with Down; then Up from "Play Game" wraps to "Quit".
    const std::vector<std::string> byEntry = {"App.ChangeState GSGame", "App.PushState GSOptions( Menu=1 )",
                                              "App.ShutDown"};
    for (size_t entry = 0; entry < byEntry.size(); ++entry) {
        host.input.PressKey(28);
        menu.Update(0.01f);
        EXPECT_EQ(std::vector<std::string>{byEntry[entry]}, requests.Take()) << entry;
        host.input.PressKey(208);
        menu.Update(0.01f);
    }
    EXPECT_EQ(0, menu.Menu().Selected());
    host.input.PressKey(200);
    menu.Update(0.01f);
    EXPECT_EQ(2, menu.Menu().Selected());
    // Two keys in one frame post both, in the order of the table.
    host.input.PressKey(32);
    host.input.PressKey(57);
    menu.Update(0.01f);
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSDone", "App.ShutDown"}), requests.Take());
}

TEST_F(GameStates, MenuPulseValues)
{
    CGSMenu menu;
    menu.Init();
    // The pulse clock is static and shared, so its value is restored at the end.
    const float start = CGSMenu::PulseClock();
    const float pi = 3.14159265f;
    struct Case {
        float clock;
        int value;
    };
    // The three cases fit 128 + 120 x sin(clock): 128, 248 and 8.
    for (const Case& c : {Case{0.0f, 128}, Case{pi / 2, 248}, Case{3 * pi / 2, 8}}) {
        CGSMenu::PulseClock() = c.clock;
        menu.Update(0.0f);
        EXPECT_EQ(c.value, CGSMenu::PulseValue()) << c.clock;
    }
    CGSMenu::PulseClock() = start;
}

TEST_F(GameStates, TitleLevelWithoutPlayerGetsADefaultCamera)
{
    WriteLevel("title", "l=2,2\n#..\n#..\n");
    CGSMenu menu;
    menu.Init();
    // With no player in the title level, the camera takes a fixed default, and Display still runs.
    EXPECT_FLOAT_EQ(-3.0f, menu.Scenery().target.y);
    EXPECT_FLOAT_EQ(4.0f, menu.Scenery().eye.y);
    EXPECT_FLOAT_EQ(4.0f, menu.Scenery().eye.z);
    menu.Display(&host.renderer);
}

TEST_F(GameStates, ClosingScreenCentresItsLinesAndReturnsToTheMenu)
{
    CGSDone done;
    done.Init();
    done.Display(&host.renderer);
    std::vector<std::string> texts;
    for (const std::string& line : host.renderer.drawn) {
        if (line.rfind("Text ", 0) == 0) {
            texts.push_back(line);
        }
    }
    const std::string first = "WELL DONE, that's all for now!";
    const std::string second = "That's all folks, hope you liked it!";
    const std::vector<std::string> expected = {
        "Text " + std::to_string((800 - 8 * static_cast<int>(first.size())) / 2) + " 95 " + first + " FFFFFFFF",
        "Text " + std::to_string((800 - 8 * static_cast<int>(second.size())) / 2) + " 140 " + second + " FFFFFFFF",
    };
    EXPECT_EQ(expected, texts);
    host.input.PressKey(1);
    host.input.PressKey(28);
    done.Update(0.1f);
    // Keys 1 and 28 pressed together each post a return to the menu.
    EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSMenu", "App.ChangeState GSMenu"}), requests.Take());
    // The closing screen requests no music.
    EXPECT_TRUE(host.music.empty());
}

// Collects the options menu's entry texts in order.
std::vector<std::string> Lines(CGSOptions& options)
{
    std::vector<std::string> lines;
    for (const auto& entry : options.Menu().Entries()) {
        lines.push_back(entry.text);
    }
    return lines;
}

TEST_F(GameStates, OptionsLinesFromTheMenuAndFromTheGame)
{
    for (uint32_t action = 0; action < 7; ++action) {
        // Binds actions 0 to 6 to keys 100 to 106 so each key line shows a known name.
        host.bindings[action] = 100 + action;
    }
    CGSOptions fromMenu;
    fromMenu.parameters["Menu"] = "1";
    fromMenu.Init();
    const std::vector<std::string> expected = {"Sound Volume 100%",  "Music Volume 80%",   "Move Left: Key100",
                                               "Move Right: Key101", "Move Up: Key102",    "Move Down: Key103",
                                               "Jump: Key104",       "Menu/Abort: Key105", "Restart Level: Key106",
                                               "Toggle Window Mode", "Back to Main Menu"};
    EXPECT_EQ(expected, Lines(fromMenu));
    CGSOptions fromGame;
    fromGame.Init();
    // Opened from the game, the list has one more line and starts with "Resume Game".
    ASSERT_EQ(12u, Lines(fromGame).size());
    EXPECT_EQ("Resume Game", Lines(fromGame)[0]);
}

TEST_F(GameStates, OptionsVolumeTable)
{
    CGSOptions options;
    options.parameters["Menu"] = "1";
    options.Init();
    options.Update(0.0f);
    host.input.PressKey(208);
    options.Update(0.0f);  // the music line
    struct Step {
        int key;
        uint32_t volume;
    };
    // Confirm 80 -> 90 -> 100 -> 0; Left at 0 stays; Right up to 100 and stays.
    const std::vector<Step> steps = {{28, 90}, {28, 100}, {28, 0}, {203, 0}, {205, 10}, {205, 20}, {75, 10}, {77, 20}};
    for (const Step& step : steps) {
        host.input.PressKey(step.key);
        options.Update(0.0f);
        EXPECT_EQ(step.volume, host.musicVolume) << step.key;
    }
    host.musicVolume = 100;
    const size_t sounds = host.sound.Played().size();
    host.input.PressKey(205);
    options.Update(0.0f);
    EXPECT_EQ(100u, host.musicVolume);
    // Right at 100 keeps the volume but still plays a sound.
    EXPECT_EQ(sounds + 1, host.sound.Played().size());
    EXPECT_EQ("Music Volume 100%", Lines(options)[1]);
}

TEST_F(GameStates, OptionsRebindAKey)
{
    host.bindings[4] = 104;
    host.bindings[5] = 105;
    CGSOptions options;
    options.parameters["Menu"] = "1";
    options.Init();
    options.Update(0.0f);
    for (int i = 0; i < 6; ++i) {  // down to "Jump" (list index 6)
        host.input.PressKey(208);
        options.Update(0.0f);
    }
    // The confirm key's own press is consumed and still held: not taken.
    host.input.PressKey(57);
    host.input.Hold(57, false);
    options.Update(0.0f);
    EXPECT_TRUE(options.WaitingForKey());
    // Confirming puts the line into its waiting form.
    EXPECT_EQ("Jump: Press Key", Lines(options)[6]);
    options.Update(0.0f);
    // The held confirm key is still not taken on the next update.
    EXPECT_TRUE(options.WaitingForKey());
    host.input.Free();
    // Escape is bound like any other key while waiting.
    host.input.Hold(1, true);
    options.Update(0.0f);
    EXPECT_FALSE(options.WaitingForKey());
    // The bound key is stored for action 4 and no state request is posted.
    EXPECT_EQ(1u, host.bindings[4]);
    EXPECT_EQ("Jump: Key1", Lines(options)[6]);
    EXPECT_TRUE(requests.Take().empty());
    host.input.Free();
    // The menu line comes back in its other form.
    host.input.PressKey(208);
    options.Update(0.0f);
    host.input.PressKey(28);
    options.Update(0.0f);
    host.input.Hold(77, true);
    options.Update(0.0f);
    EXPECT_EQ("Abort/Menu: Key77", Lines(options)[7]);
    EXPECT_EQ(77u, host.bindings[5]);
}

TEST_F(GameStates, RebindingShowsInThePlayStatesRestartBanner)
{
    WriteLevel("tutorial1a", "name=Press {jump} or {restart} {nothing}\nl=3,3\n#...\n#.P.\n#...\n");
    host.bindings[4] = 29;
    host.bindings[6] = 19;
    CGSGame game;
    game.Init();
    // The restart banner uses action 6's key and the title expands {jump} and {restart}, leaving
    // the unknown {nothing} as written.
    EXPECT_EQ("Key19 to restart", game.RestartBanner().Text());
    EXPECT_EQ("Press Key29 or Key19 {nothing}", game.TitleBanner().Text());
    host.bindings[6] = 33;
    // Resume rebuilds the restart banner from the new binding, while the title keeps the text it
    // was given at Init.
    game.Resume();
    EXPECT_EQ("Key33 to restart", game.RestartBanner().Text());
    EXPECT_EQ("Press Key29 or Key19 {nothing}", game.TitleBanner().Text());
}

TEST_F(GameStates, OptionsToggleWindowModeAndBack)
{
    CGSOptions options;
    options.parameters["Menu"] = "1";
    options.Init();
    options.Update(0.0f);
    host.input.PressKey(200);
    options.Update(0.0f);  // "Back to Main Menu"
    host.input.PressKey(200);
    options.Update(0.0f);  // "Toggle Window Mode"
    host.input.PressKey(205);
    options.Update(0.0f);
    host.input.PressKey(28);
    options.Update(0.0f);
    // Right and confirm each toggle the window mode once.
    EXPECT_EQ(2, host.toggles);
    host.input.PressKey(208);
    options.Update(0.0f);
    host.input.PressKey(28);
    options.Update(0.0f);
    // Going back from the menu-opened options pops the state and then changes to the menu.
    EXPECT_EQ((std::vector<std::string>{"App.PopState", "App.ChangeState GSMenu"}), requests.Take());
    host.input.PressKey(1);
    options.Update(0.0f);
    // Key 1 only pops the state.
    EXPECT_EQ(std::vector<std::string>{"App.PopState"}, requests.Take());
}

}  // namespace

namespace {

// The play state on fixture levels of a floor with the player in the middle.
class PlayState : public GameStates {
protected:
    // Prepends the given key lines to a 5 x 3 floor with the player in its middle.
    static std::string Level(const std::string& keys) { return keys + "l=5,3\n#ttttt\n#t P t\n#ttttt\n"; }
    // The player gone as if it had died.
    void KillPlayer() { game.CurrentLevel().player = nullptr; }
    void Run(float seconds, float step = 0.02f)
    {
        // The half-step margin stops float drift from adding or dropping a step: Run(0.9f) at 0.02
        // runs 45 updates.
        for (float t = 0.0f; t < seconds - step / 2; t += step) {
            game.Update(step);
        }
    }

    CGSGame game;
};

TEST_F(PlayState, LivesAndRespawnFlow)
{
    WriteLevel("tutorial1a", Level("lives=3\ngoal=pick,5\n"));
    game.Init();
    // Init starts the "ingame" music and fills the lives and carrot banners.
    EXPECT_EQ(std::vector<std::string>{"ingame"}, host.music);
    EXPECT_EQ("1/3", game.LivesBanner().Text());
    EXPECT_EQ("0/5", game.CarrotBanner().Text());
    for (const char* expected : {"2/3", "3/3"}) {
        KillPlayer();
        game.Update(0.02f);
        // The update that finds no player sets the respawn timer to one second.
        EXPECT_FLOAT_EQ(1.0f, game.RespawnTimer());
        Run(0.9f);
        EXPECT_EQ(nullptr, game.CurrentLevel().player);
        // The player is back after 1.1 s in all, and the lives banner counts the attempt.
        Run(0.2f);
        ASSERT_NE(nullptr, game.CurrentLevel().player);
        EXPECT_EQ(expected, game.LivesBanner().Text());
    }
    // The third death fails the level; the banner slides through and the level starts again.
    KillPlayer();
    game.Update(0.02f);
    // The third death fails the level and shows the failure banner at the right edge.
    EXPECT_TRUE(game.Failed());
    EXPECT_EQ("You failed!", game.FailureBanner().Text());
    EXPECT_EQ(800, game.FailureBanner().X());
    Run(0.7f);
    // After 0.7 s it is centred at (800 - FrameWidth) / 2.
    EXPECT_EQ((800 - game.FailureBanner().FrameWidth()) / 2, game.FailureBanner().X());
    Run(0.9f);
    // After 0.9 s more the level has started again with a fresh count and a player.
    EXPECT_FALSE(game.Failed());
    EXPECT_EQ("1/3", game.LivesBanner().Text());
    EXPECT_NE(nullptr, game.CurrentLevel().player);
}

TEST_F(PlayState, RatingByAttemptAndMaster)
{
    struct Case {
        int attempt;
        const char* rating;
    };
    // With master=2, the level is "Mastered!" on attempt 2 and "Completed!" on attempt 3.
    for (const Case& c : {Case{2, "Mastered!"}, Case{3, "Completed!"}}) {
        WriteLevel("tutorial1a", Level("lives=5\nmaster=2\ngoal=pick,1\nnext=second\n"));
        WriteLevel("second", Level("name=Second\n"));
        CGSGame state;
        state.Init();
        state.CurrentLevel().attempt = c.attempt;
        state.CurrentLevel().picked = 1;
        // picked = 1 meets goal=pick,1, so this one update finishes the level.
        state.Update(0.02f);
        EXPECT_TRUE(state.Finished());
        EXPECT_EQ(c.rating, state.RatingBanner().Text());
        // 80 updates of 0.02 s, 1.6 s in all, are enough for the next level to load.
        for (int i = 0; i < 80; ++i) {
            state.Update(0.02f);
        }
        EXPECT_EQ("second", state.LevelName()) << c.rating;
        EXPECT_EQ("Second", state.TitleBanner().Text());
    }
}

TEST_F(PlayState, LastLevelEndsWithTheClosingScreen)
{
    WriteLevel("tutorial1a", Level("goal=pick,1\nnext=done\n"));
    game.Init();
    game.CurrentLevel().picked = 1;
    // Finishing a level whose next is "done" posts a change to the closing screen after 1.6 s.
    Run(1.6f);
    EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSDone"}, requests.Take());
}

TEST_F(PlayState, NSkipsMenuOpensOptionsRestartReloads)
{
    WriteLevel("tutorial1a", Level("next=tutorial1b\n"));
    WriteLevel("tutorial1b", Level("name=B\nlives=3\nnext=done\n"));
    host.bindings[5] = 105;
    host.bindings[6] = 106;
    game.Init();
    host.input.PressKey(49);
    // Key 49 skips straight to the next level.
    game.Update(0.02f);
    EXPECT_EQ("tutorial1b", game.LevelName());
    host.input.Press(105);
    game.Update(0.02f);
    // Opened from the game, the options request carries no Menu parameter.
    EXPECT_EQ(std::vector<std::string>{"App.PushState GSOptions"}, requests.Take());
    KillPlayer();
    game.Update(0.02f);
    EXPECT_GT(game.RespawnTimer(), 0.0f);
    host.input.Press(106);
    game.Update(0.02f);
    // The restart key reloads the level while a respawn is pending, so the player is back at once.
    EXPECT_NE(nullptr, game.CurrentLevel().player);
    host.input.PressKey(49);
    game.Update(0.02f);
    // Skipping from a level whose next is "done" posts the closing screen.
    EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSDone"}, requests.Take());
}

TEST_F(PlayState, ExpandKeyNamesReplacesEveryPlaceholder)
{
    for (uint32_t action = 0; action < 6; ++action) {
        host.bindings[action] = 100 + action;
    }
    // Action 6 is unbound here, so {restart} gives Key0; {menu} takes action 5, unknown names are
    // kept and each repeat is replaced.
    EXPECT_EQ("Key100 Key101 Key102 Key103 Key104 Key0 Key105 {other} Key104",
              game.ExpandKeyNames("{left} {right} {up} {down} {jump} {restart} {menu} {other} {jump}"));
}

}  // namespace

namespace {

TEST_F(GameStates, FactoryMakesEveryScreenByName)
{
    for (const char* name : {"GSDone", "GSGame", "GSMenu", "GSOptions", "GSSplash"}) {
        // The factory returns an owned object, held in unique_ptr like its clone.
        std::unique_ptr<ICloneAble> made(CCloneFactory::Instance().Create(name));
        ASSERT_NE(nullptr, dynamic_cast<GameState*>(made.get())) << name;
        // Both the made object and its clone report the name they were created from.
        EXPECT_EQ(name, made->ClassName());
        std::unique_ptr<ICloneAble> copy(made->Clone());
        EXPECT_EQ(name, copy->ClassName());
    }
}

}  // namespace
