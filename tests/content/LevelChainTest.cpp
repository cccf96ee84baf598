// The level chain from "tutorial1a" to "done": every name leads to a level
// file in the program folder, no level comes twice, and every level keeps
// the rules the play state relies on: one player, a carrot goal equal to its
// carrots, lives and a master count of at least 1, a grid of at most 64 x 64
// and spawners with cells to spawn in. The title level places one player.
#include "../game/TestHost.h"
#include "Common/core/RandomGenerator.h"
#include "WorkingFolder.h"
#include "game/level/Level.h"
#include "game/objects/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelText {
    int players = 0;
    bool multiByte = false;  // a byte of 0x80 or above other than door 3's 0xA7
    int carrots = 0;
    int goal = -1;
    int lives = 0;
    int master = 0;
    int width = 0;
    int height = 0;
    bool emptySpawner = false;
};

// The file as the loader reads it: key lines and '#' map rows.
LevelText ReadLevel(const std::string& path)
{
    LevelText text;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line == "##") {
            continue;
        }
        if (line[0] == '#') {
            for (char c : line.substr(1)) {
                text.multiByte = text.multiByte || (static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) != 0xA7);
                text.players += c == 'P' ? 1 : 0;
                text.carrots += c == 'c' ? 1 : 0;
            }
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        std::vector<std::string> values;
        std::stringstream pieces(value);
        for (std::string piece; std::getline(pieces, piece, ',');) {
            values.push_back(piece);
        }
        if (key == "goal" && values.size() == 2 && values[0] == "pick") {
            text.goal = std::stoi(values[1]);
        } else if (key == "lives") {
            text.lives = std::stoi(value);
        } else if (key == "master") {
            text.master = std::stoi(value);
        } else if (key == "l" && values.size() == 2) {
            text.width = std::stoi(values[0]);
            text.height = std::stoi(values[1]);
        } else if (key == "o" && !values.empty() && values[0].rfind("carrot", 0) == 0) {
            ++text.carrots;
        } else if (key == "o" && !values.empty() && values[0].rfind("player", 0) == 0) {
            ++text.players;
        } else if (key == "spawner" && values.size() == 6) {
            text.emptySpawner = text.emptySpawner || std::stoi(values[2]) < std::stoi(values[1]) ||
                                std::stoi(values[4]) < std::stoi(values[3]);
        }
    }
    return text;
}

}  // namespace

TEST(LevelChainTest, TheChainRunsFromTheFirstTutorialToDoneThroughLevelsThatKeepTheRules)
{
    testsupport::WorkingFolder folder(TARNEL_BIN_DIR);
    ASSERT_TRUE(folder.Entered());
    std::set<std::string> seen;
    std::string name = "tutorial1a";
    while (name != "done") {
        SCOPED_TRACE(name);
        ASSERT_TRUE(seen.insert(name).second) << "the chain comes back to " << name;
        const LevelText text = ReadLevel("data/" + name + ".txt");
        Osk::RandomGenerator::Process().Reset();
        TestHost host;
        Level level(host);
        level.Load(name);
        ASSERT_GT(level.width, 0) << "data/" << name << ".txt does not load";
        EXPECT_EQ(text.players, 1);
        EXPECT_NE(level.player, nullptr);
        EXPECT_EQ(text.goal, text.carrots);
        EXPECT_GE(text.goal, 1);
        EXPECT_EQ(level.goal, text.goal);
        EXPECT_GE(level.lives, 1);
        EXPECT_GE(level.master, 1);
        EXPECT_LE(level.width, 64);
        EXPECT_LE(level.height, 64);
        EXPECT_FALSE(text.emptySpawner);
        EXPECT_FALSE(text.multiByte) << "map rows are single bytes: door 3 is 0xA7, not UTF-8";
        EXPECT_FALSE(level.name.empty());
        ASSERT_FALSE(level.next.empty());
        name = level.next;
    }
    EXPECT_GE(seen.size(), 12u);
}

TEST(LevelChainTest, TheTitleLevelPlacesOnePlayer)
{
    testsupport::WorkingFolder folder(TARNEL_BIN_DIR);
    ASSERT_TRUE(folder.Entered());
    EXPECT_EQ(ReadLevel("data/title.txt").players, 1);
    TestHost host;
    Level level(host);
    level.Load("title");
    EXPECT_GT(level.width, 0);
    EXPECT_NE(level.player, nullptr);
}

TEST(LevelChainTest, DoorThreeIsTheByteA7AndOpensWithSwitchThree)
{
    testsupport::WorkingFolder folder(TARNEL_BIN_DIR);
    ASSERT_TRUE(folder.Entered());
    TestHost host;
    Level level(host);
    level.Load("challenge3");
    int doors = 0, switches = 0;
    for (const auto& object : level.objects) {
        doors += object->kind == "door" && object->link == 3 ? 1 : 0;
        switches += object->kind == "switch" && object->link == 3 ? 1 : 0;
    }
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(switches, 1);
}
