// The real program as a player uses it: started headless under the fixed
// frame clock, driven by scripted keys, checked by its exit code, the files it
// writes and the pictures it shows. Every picture is also kept as a PNG file
// in the build's "screens" folder to look at.
#include "GameRun.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames of the way from the splash into the first level: Space leaves the
// splash, Return picks "Play Game", the first level's first frame follows.
constexpr const char* kToTheFirstLevel = "10 Space down\n11 Space up\n40 Return down\n41 Return up\n";

// Reads a picture the run wrote beside the program and keeps it as a PNG.
Screenshot Shot(const GameRun& run, const std::string& name)
{
    Screenshot shot;
    EXPECT_TRUE(shot.Load(run.ProgramFile(name + ".tga"))) << name;
    std::filesystem::create_directories(TARNEL_SCREENS_DIR);
    EXPECT_TRUE(shot.SavePng(std::string(TARNEL_SCREENS_DIR) + "/" + name + ".png")) << name;
    return shot;
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A 32-bit little-endian value of "vantor.cfg": offset 14 + 8 * action is
// the action's key, 66 the effects' volume; the last four bytes are the full
// screen flag of the display mode.
uint32_t ConfigValue(const std::string& config, size_t offset)
{
    if (offset + 4 > config.size()) {
        ADD_FAILURE() << "vantor.cfg has " << config.size() << " bytes";
        return 0;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= uint32_t(static_cast<uint8_t>(config[offset + i])) << (8 * i);
    }
    return value;
}

constexpr size_t kJumpKeyOffset = 14 + 8 * 4;
constexpr size_t kEffectsVolumeOffset = 66;

// Not all black: a fair share of the picture is lit.
void ExpectLit(const Screenshot& shot, const std::string& name)
{
    ASSERT_EQ(800, shot.Width()) << name;
    ASSERT_EQ(600, shot.Height()) << name;
    EXPECT_GT(shot.CountBright(0, 0, 800, 600, 40), 800 * 600 / 20) << name;
}

TEST(TarnelRun, QuitFromTheMenuEndsWithZeroAndWritesTheConfiguration)
{
    GameRun run;
    ASSERT_EQ(0, run.Run("5 screenshot splash\n10 Space down\n11 Space up\n30 screenshot menu\n"
                         "40 Escape down\n41 Escape up\n"))
        << run.Output();
    EXPECT_NE("", run.FindInHome("vantor.cfg"));

    const Screenshot splash = Shot(run, "splash");
    ExpectLit(splash, "splash");
    const Screenshot menu = Shot(run, "menu");
    ExpectLit(menu, "menu");
    // The selected row "Play Game" is white text on the dark menu box:
    // bright pixels in its band, none above it. (The other rows pulse.)
    EXPECT_GT(menu.CountBright(330, 442, 470, 458, 180), 200);
    EXPECT_EQ(0, menu.CountBright(330, 420, 470, 436, 180));
    EXPECT_GT(menu.CountDifferent(splash, 0, 0, 800, 600, 30), 800 * 600 / 4);
}

TEST(TarnelRun, TheFirstLevelIsPlayedByItsReplayToCompletedAndTheNextLevelLoads)
{
    GameRun run;
    // tutorial1a's replay keys from its first tick: right for 100 ticks,
    // then down for 80; a tick is a frame at 20 ms.
    const std::string script = std::string(kToTheFirstLevel) +
                               "42 Right down\n50 screenshot level1_start\n142 Right up\n142 Down down\n"
                               "222 Down up\n"
                               "230 screenshot level1_completed\n"
                               "380 screenshot level2_start\n"
                               "400 quit\n";
    ASSERT_EQ(0, run.Run(script)) << run.Output();
    const Screenshot start = Shot(run, "level1_start");
    ExpectLit(start, "level1_start");
    const Screenshot completed = Shot(run, "level1_completed");
    // Every carrot picked: the counter changed, and the rating banner's
    // white text shows over the level.
    EXPECT_GT(completed.CountDifferent(start, 100, 10, 190, 50, 40), 50);
    EXPECT_GT(completed.CountBright(0, 290, 800, 335, 230), start.CountBright(0, 290, 800, 335, 230) + 300);
    const Screenshot next = Shot(run, "level2_start");
    ExpectLit(next, "level2_start");
    // The next level shows its own carrot count and title banner.
    EXPECT_GT(next.CountDifferent(start, 100, 10, 190, 50, 40), 50);
    EXPECT_GT(next.CountDifferent(start, 10, 560, 520, 592, 40), 200);
}

TEST(TarnelRun, OptionsAndClosingScreensShow)
{
    GameRun run;
    // O opens the options over the menu, D shows the closing screen.
    ASSERT_EQ(0, run.Run("10 Space down\n11 Space up\n30 o down\n31 o up\n50 screenshot options\n"
                         "60 Escape down\n61 Escape up\n80 d down\n81 d up\n100 screenshot closing\n"
                         "110 Escape down\n111 Escape up\n130 Escape down\n131 Escape up\n"))
        << run.Output();
    const Screenshot options = Shot(run, "options");
    const Screenshot closing = Shot(run, "closing");
    ExpectLit(closing, "closing");
    // The options' eleven rows: the selected first one white, the others
    // black text on the dimmed screen.
    EXPECT_GT(options.CountBright(300, 146, 500, 162, 180), 300);
    for (int row = 183; row <= 444; row += 29) {
        EXPECT_GT(options.CountDark(300, row - 8, 500, row + 8, 20), 200) << row;
    }
    // The closing screen's two lines of white text under the title bar.
    EXPECT_GT(closing.CountBright(150, 90, 650, 120, 230), 200);
    EXPECT_GT(closing.CountBright(150, 135, 650, 165, 230), 200);
}

TEST(TarnelRun, JumpReboundInTheOptionsIsKeptAndUsedByTheNextStart)
{
    GameRun run;
    // The options from the menu: the jump row is the seventh; Return waits
    // for a key, J is taken.
    std::string script = "10 Space down\n11 Space up\n30 o down\n31 o up\n";
    for (int i = 0; i < 6; ++i) {
        script += std::to_string(40 + 4 * i) + " Down down\n" + std::to_string(41 + 4 * i) + " Down up\n";
    }
    script += "70 Return down\n71 Return up\n80 j down\n81 j up\n90 screenshot options_rebound\n"
              "100 Escape down\n101 Escape up\n120 Escape down\n121 Escape up\n";
    ASSERT_EQ(0, run.Run(script)) << run.Output();
    Shot(run, "options_rebound");
    const std::string config = ReadText(run.FindInHome("vantor.cfg"));
    const uint32_t jump = ConfigValue(config, kJumpKeyOffset);
    EXPECT_NE(0x1Du, jump);
    EXPECT_NE(0u, jump);

    // The splash leaves on the jump key: J now, and Left Ctrl no more.
    ASSERT_EQ(0, run.Run("5 screenshot before_keys\n10 Left Ctrl down\n11 Left Ctrl up\n30 screenshot after_ctrl\n"
                         "40 j down\n41 j up\n60 screenshot after_j\n70 Escape down\n71 Escape up\n"))
        << run.Output();
    const Screenshot splash = Shot(run, "before_keys");
    const Screenshot afterCtrl = Shot(run, "after_ctrl");
    const Screenshot afterJ = Shot(run, "after_j");
    EXPECT_LT(afterCtrl.CountDifferent(splash, 0, 0, 800, 600, 30), 800 * 600 / 100) << "the splash left on Left Ctrl";
    EXPECT_GT(afterJ.CountDifferent(splash, 0, 0, 800, 600, 30), 800 * 600 / 4) << "the splash stayed on J";
    EXPECT_EQ(jump, ConfigValue(ReadText(run.FindInHome("vantor.cfg")), kJumpKeyOffset));
}

TEST(TarnelRun, F3WritesNumberedShotsBesideTheProgram)
{
    GameRun run;
    ASSERT_EQ(0, run.Run("10 Space down\n11 Space up\n20 F3 down\n21 F3 up\n30 F3 down\n31 F3 up\n"
                         "40 Escape down\n41 Escape up\n"))
        << run.Output();
    for (const char* name : {"shot1", "shot2"}) {
        ExpectLit(Shot(run, name), name);
    }
    EXPECT_FALSE(std::filesystem::exists(run.ProgramFile("shot3.tga")));
}

// An input script of keys pressed one after the other from a frame on, each
// down for one frame and up the next.
class KeyScript {
public:
    KeyScript(std::string start, int frame) : text_(std::move(start)), frame_(frame) {}

    void Key(const std::string& name)
    {
        Step(name + " down");
        ++frame_;
        Step(name + " up");
        ++frame_;
    }
    // Capitals with Left Shift held, ' ' as Space.
    void Type(const std::string& text)
    {
        for (const char c : text) {
            if (c >= 'A' && c <= 'Z') {
                Step("Left Shift down");
                ++frame_;
                Key(std::string(1, static_cast<char>(c - 'A' + 'a')));
                Step("Left Shift up");
                ++frame_;
            } else {
                Key(c == ' ' ? "Space" : std::string(1, c));
            }
        }
    }
    // A step at the current frame.
    void Step(const std::string& what) { text_ += std::to_string(frame_) + " " + what + "\n"; }
    void Skip(int frames) { frame_ += frames; }
    void SkipTo(int frame)
    {
        EXPECT_LE(frame_, frame) << "the script is longer than planned";
        frame_ = frame;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int frame_;
};

// The console over the menu: F11 opens it, F11 closes it, Escape in the menu
// quits.
constexpr const char* kToTheConsole = "10 Space down\n11 Space up\n20 F11 down\n21 F11 up\n";

void CloseConsoleAndQuit(KeyScript& script)
{
    script.Skip(5);
    script.Key("F11");
    script.Skip(10);
    script.Key("Escape");
}

TEST(TarnelRun, TheConsoleSetsTheEffectsVolume)
{
    GameRun run;
    KeyScript script(kToTheConsole, 25);
    script.Type("FX.Volume=40");
    script.Key("Return");
    script.Step("screenshot console");
    CloseConsoleAndQuit(script);
    ASSERT_EQ(0, run.Run(script.Text())) << run.Output();
    // The console's white lines over the menu, the last one at the bottom.
    EXPECT_GT(Shot(run, "console").CountBright(0, 565, 250, 590, 230), 50);
    EXPECT_EQ(40u, ConfigValue(ReadText(run.FindInHome("vantor.cfg")), kEffectsVolumeOffset));
}

// Another program sets the game's language through the settings channel
// while the game runs. The console's "set" listing shows what the settings
// hold: after the message it must be the listing a player gets by typing the
// same setting on the console.
TEST(TarnelRun, ALanguageSentByAnotherProgramReachesTheRunningGame)
{
    constexpr int kListingShown = 160;
    const auto script = [&](bool wait) {
        KeyScript keys(kToTheConsole, 25);
        keys.Type("set");
        keys.Key("Return");
        keys.Skip(5);
        keys.Step("screenshot language_before");
        keys.Skip(2);
        if (wait) {
            // The script and the game's clock stand still until the message.
            keys.Step("wait message");
            keys.Skip(1);
        } else {
            keys.Type("GUI.Language=7");
            keys.Key("Return");
        }
        keys.Type("set");
        keys.Key("Return");
        keys.SkipTo(kListingShown);
        keys.Step(wait ? "screenshot language_sent" : "screenshot language_typed");
        CloseConsoleAndQuit(keys);
        return keys.Text();
    };

    GameRun run;
    run.Start(script(true));
    ASSERT_TRUE(run.WaitForOutput("waits for a message from another program")) << run.Output();
    std::string answer;
    EXPECT_EQ(0, run.RunBeside(COPY_DATA_SENDER, {"Tarnel", "[set]GUI.Language=7"}, &answer)) << answer;
    EXPECT_NE(answer.find("answered 1"), std::string::npos) << answer;
    ASSERT_EQ(0, run.Finish()) << run.Output();

    GameRun typed;
    ASSERT_EQ(0, typed.Run(script(false))) << typed.Output();

    // Console lines are 14 pixels high, the last one's top 30 above the
    // bottom. Before: ... "FX.Volume=100", "Music.Volume=80"; after the
    // message a "GUI.Language=7" line between them. The last three lines are
    // compared below the descenders of the line above them.
    const Screenshot before = Shot(run, "language_before");
    const Screenshot sent = Shot(run, "language_sent");
    const Screenshot byHand = Shot(typed, "language_typed");
    EXPECT_GT(sent.CountDifferent(before, 0, 556, 300, 570, 60), 30) << "the listing did not change";
    EXPECT_EQ(0, sent.CountDifferent(byHand, 0, 545, 800, 600, 30)) << "the listings differ";
}

// Full screen is not kept in "vantor.cfg" and looks the same headless: the
// run shows that the game goes on drawing after each switch and ends well.
TEST(TarnelRun, AltEnterSwitchesToFullScreenAndBackWhileTheGameGoesOn)
{
    GameRun run;
    std::string script = "10 Space down\n11 Space up\n";
    for (int i = 0; i < 2; ++i) {
        const int frame = 20 + 20 * i;
        script += std::to_string(frame) + " Left Alt down\n" + std::to_string(frame + 1) + " Return down\n" +
                  std::to_string(frame + 2) + " Return up\n" + std::to_string(frame + 3) + " Left Alt up\n" +
                  std::to_string(frame + 10) + " screenshot fullscreen_" + std::to_string(i + 1) + "\n";
    }
    script += "60 Escape down\n61 Escape up\n";
    ASSERT_EQ(0, run.Run(script)) << run.Output();
    for (const char* name : {"fullscreen_1", "fullscreen_2"}) {
        const Screenshot shot = Shot(run, name);
        ExpectLit(shot, name);
        EXPECT_GT(shot.CountBright(330, 442, 470, 458, 180), 200) << name;
    }
}

TEST(TarnelRun, ADamagedConfigurationStartsWithDefaults)
{
    GameRun run;
    ASSERT_EQ(0, run.Run("10 Space down\n11 Space up\n30 Escape down\n31 Escape up\n")) << run.Output();
    const std::string path = run.FindInHome("vantor.cfg");
    const std::string good = ReadText(path);
    for (const std::string& damaged : {std::string("\x01\x02garbage"), good.substr(0, 20), std::string()}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        std::filesystem::remove(run.ProgramFile("damaged.tga"));
        // Left Ctrl is the default jump key, which leaves the splash.
        ASSERT_EQ(0, run.Run("10 Left Ctrl down\n11 Left Ctrl up\n30 screenshot damaged\n40 Escape down\n"
                             "41 Escape up\n"))
            << run.Output();
        const Screenshot menu = Shot(run, "damaged");
        EXPECT_GT(menu.CountBright(330, 442, 470, 458, 180), 40) << damaged.size();
        EXPECT_EQ(good, ReadText(path)) << damaged.size();
    }
}

// The run's own "data" folder in place of the build's: every level linked
// but those named in replaced, written with their given text, or left out
// when the text is empty.
void ReplaceLevels(const GameRun& run, const std::vector<std::pair<std::string, std::string>>& replaced)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(run.ProgramFolder()) / "data";
    fs::remove(data);
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(fs::path(TARNEL_BIN_DIR) / "data")) {
        fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    for (const auto& [name, text] : replaced) {
        fs::remove(data / (name + ".txt"));
        if (!text.empty()) {
            std::ofstream(data / (name + ".txt"), std::ios::binary) << text;
        }
    }
}

TEST(TarnelRun, TheThirdLevelShowsAtItsStart)
{
    GameRun run;
    // N goes on to the next level: the third is two presses from the first.
    ASSERT_EQ(0, run.Run(std::string(kToTheFirstLevel) +
                         "50 screenshot level1_start_again\n60 n down\n61 n up\n80 n down\n81 n up\n"
                         "100 screenshot level3_start\n110 quit\n"))
        << run.Output();
    const Screenshot first = Shot(run, "level1_start_again");
    const Screenshot third = Shot(run, "level3_start");
    ExpectLit(third, "level3_start");
    // Its own carrot count and title banner.
    EXPECT_GT(third.CountDifferent(first, 100, 10, 190, 50, 40), 50);
    EXPECT_GT(third.CountDifferent(first, 10, 560, 520, 592, 40), 200);
}

// A small level with one of every object kind round the player, in view
// from the start: the map's characters and the kinds only "o" lines place.
constexpr const char* kEveryObjectLevel =
    "name=Every object\nnext=done\nlives=3\nmaster=1\ngoal=pick,1\nl=10,8\n"
    "o=flower,1,1\no=rip,2,1\no=blood,3,1\no=spike,6,1\no=rotfire,7,1\no=arrowtrapl,8,6\no=arrowtrapr,1,6\n"
    "o=platform-s,8,1\no=arrowl,5,6\no=arrowr,4,6\no=playerdead,2,5\n"
    "#wwwwwwwwww\n"
    "#w        w\n"
    "#w c f s tw\n"
    "#w   P    w\n"
    "#w F Y 1 !w\n"
    "#w        w\n"
    "#w        w\n"
    "#wwwwwwwwww\n";

TEST(TarnelRun, ALevelWithEveryObjectKindShows)
{
    GameRun run;
    ReplaceLevels(run, {{"tutorial1a", kEveryObjectLevel}});
    ASSERT_EQ(0, run.Run(std::string(kToTheFirstLevel) + "50 screenshot every_object\n60 quit\n")) << run.Output();
    const Screenshot every = Shot(run, "every_object");
    ExpectLit(every, "every_object");

    GameRun plain;
    ReplaceLevels(plain, {{"tutorial1a", "name=Every object\nnext=done\nlives=3\nmaster=1\ngoal=pick,1\nl=10,8\n"
                                         "#wwwwwwwwww\n#w        w\n#w        w\n#w   P    w\n#w        w\n"
                                         "#w        w\n#w        w\n#wwwwwwwwww\n"}});
    ASSERT_EQ(0, plain.Run(std::string(kToTheFirstLevel) + "50 screenshot no_object\n60 quit\n")) << plain.Output();
    // The objects cover a good part of the floor the bare level shows.
    EXPECT_GT(every.CountDifferent(Shot(plain, "no_object"), 0, 60, 800, 540, 40), 800 * 480 / 20);
}

// Without its file the level stays empty: no floor and no player, so the
// play state's banners over black and "You failed!"; the game goes on and
// quits as usual.
TEST(TarnelRun, AMissingLevelFileStartsAnEmptyLevel)
{
    GameRun run;
    ReplaceLevels(run, {{"tutorial1a", ""}});
    ASSERT_EQ(0, run.Run(std::string(kToTheFirstLevel) + "50 screenshot missing_level\n60 quit\n")) << run.Output();
    const Screenshot missing = Shot(run, "missing_level");
    ASSERT_EQ(800, missing.Width());
    // The carrot counter, the failure banner and the restart banner show;
    // nothing of a level is drawn between them.
    EXPECT_GT(missing.CountBright(10, 10, 195, 65, 40), 1000);
    EXPECT_GT(missing.CountBright(520, 290, 770, 350, 230), 300);
    EXPECT_GT(missing.CountBright(600, 560, 760, 590, 200), 50);
    EXPECT_EQ(0, missing.CountBright(0, 80, 500, 540, 20));
}

}  // namespace
