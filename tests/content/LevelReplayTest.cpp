// Every level of content/levels is finished by its replay on the first
// attempt, through the real level simulation: the goal reached with every
// carrot picked and the first player still alive. TARNEL_REPLAY_TRACE=<level>
// prints that level's player position at every tick.
#include "Replay.h"

#include "../game/TestHost.h"
#include "Common/core/RandomGenerator.h"
#include "WorkingFolder.h"
#include "game/level/Level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> LevelNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TARNEL_CONTENT_DIR "/levels")) {
        if (entry.path().extension() == ".txt" && entry.path().stem() != "title") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(LevelReplayTest, EveryLevelIsFinishedByItsReplayOnTheFirstAttempt)
{
    testsupport::WorkingFolder folder(TARNEL_BIN_DIR);
    ASSERT_TRUE(folder.Entered());
    const std::vector<std::string> names = LevelNames();
    EXPECT_GE(names.size(), 12u);
    // Only the level whose name equals this value is traced; without it none are.
    const char* traced = std::getenv("TARNEL_REPLAY_TRACE");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string replayPath = TARNEL_CONTENT_DIR "/replays/" + name + ".replay";
        // Each level needs a replay of the same name.
        ASSERT_TRUE(std::filesystem::exists(replayPath)) << "no replay " << replayPath;
        Replay replay;
        std::string error;
        ASSERT_TRUE(replay.Parse(ReadText(replayPath), error)) << error;

        // The random generator is reset before each level, so a level starts from the same state
        // whichever levels ran before it.
        Osk::RandomGenerator::Process().Reset();
        TestHost host;
        Level level(host);
        level.Load(name);
        ASSERT_NE(level.player, nullptr) << "the level did not load or has no player";
        ASSERT_GE(level.goal, 1);
        const Replay::Outcome outcome = replay.Run(level, host, traced != nullptr && name == traced);
        EXPECT_TRUE(outcome.goalReached) << name << ": goal not reached: "
                                         << (outcome.playerDied ? "the player died" : "out of time") << " at tick "
                                         << outcome.ticks << ", player at (" << outcome.x << ", " << outcome.y << ", "
                                         << outcome.z << "), carrots " << outcome.picked << " of " << level.goal;
        EXPECT_EQ(outcome.picked, level.goal);
        // An attempt of 1 means the level was finished without a restart.
        EXPECT_EQ(level.attempt, 1);
    }
}

TEST(LevelReplayTest, ReplayLinesOutOfOrderOrUnknownAreRefused)
{
    // Only the first case is good: a comment line, ticks 0 then 30, and an end. The others have a
    // decreasing tick, an unknown action, a change other than press or release, a tick that is not
    // a number, and an end with no tick.
    const struct {
        const char* text;
        bool good;
    } cases[] = {
        {"# walk\n0 right press\n30 right release\nend 40\n", true},
        {"10 right press\n5 right release\n", false},
        {"0 fly press\n", false},
        {"0 right hold\n", false},
        {"x right press\n", false},
        {"end\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Replay replay;
        std::string error;
        EXPECT_EQ(replay.Parse(c.text, error), c.good) << error;
    }
}
