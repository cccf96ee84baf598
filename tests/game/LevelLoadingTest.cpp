/*
 * Loads level texts through the fixture and checks what the loader builds: grid size, tile stacks
 * per cell, units from row characters, key lines such as goal, lives, next and spawner, object
 * lines, hidden faces, solid tops, and the limits that make a load fail. In the texts used here,
 * "l=w,h" sets the grid, each "#" line is one row of the current layer starting at row 0, and "##"
 * starts the next layer. Cells are 32 pixels wide, so a unit in cell (cx, cy) lands at (cx * 32 +
 * 15, cy * 32 + 15). Every test reuses the fixture's single Level, so a case only sees a clean
 * level where Load itself resets it.
 */
#include "LevelFixture.h"

#include "LogCapture.h"
#include "TempFolder.h"
#include "WorkingFolder.h"

#include "game/objects/Door.h"
#include "game/objects/Player.h"
#include "game/objects/Switch.h"

namespace {

using LevelLoading = LevelFixture;

TEST_F(LevelLoading, RowsLayersAndLineEnds)
{
    // Expected stacks are written as Tiles returns them: bottom first, separated by spaces. cell01
    // is null where the grid has no row 1.
    struct Case {
        const char* text;
        int width, height;
        // cell (0, 0), (1, 0) and (0, 1) stacks
        const char* cell00;
        const char* cell10;
        const char* cell01;
    };
    // Each stack lists the base tile first and then one tile per layer. In the first case, row 0
    // "ww" puts a wall on both cells of row 0, and row 1's 'x' adds a Floor.Grass tile over the
    // base of (0, 1).
    const Case cases[] = {
        {"l=2,2\n#ww\n#x\n", 2, 2, "Floor.Grass Brick.Wall", "Floor.Grass Brick.Wall", "Floor.Grass Floor.Grass"},
        {"l=2,2\r\n#ww\r\n#x\r\n", 2, 2, "Floor.Grass Brick.Wall", "Floor.Grass Brick.Wall", "Floor.Grass Floor.Grass"},
        // The last row without a line end still counts.
        {"l=2,2\n#ww\n#x", 2, 2, "Floor.Grass Brick.Wall", "Floor.Grass Brick.Wall", "Floor.Grass Floor.Grass"},
        // A short row is extended with blanks, a long one cut.
        {"l=2,2\n#\n#xxxxx\n", 2, 2, "Floor.Grass", "Floor.Grass", "Floor.Grass Floor.Grass"},
        // A layer-1 row over a cell without a layer-0 tile puts "Empty" first.
        {"l=2,2\n#w\n#\n##\n#.h\n", 2, 2, "Floor.Grass Brick.Wall Water", "Floor.Grass Empty Sky", "Floor.Grass"},
        // Rows beyond the height are ignored; empty lines skipped.
        {"l=2,1\n\n#ww\n#xx\n", 2, 1, "Floor.Grass Brick.Wall", "Floor.Grass Brick.Wall", nullptr},
        // The base takes effect for cells filled after it.
        {"base=Water\nl=2,2\n#i#\n#W\n", 2, 2, "Water Empty.Barrier", "Water Column", "Water Brick.Wall.Trap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Load(c.text));
        EXPECT_EQ(level.width, c.width);
        EXPECT_EQ(level.height, c.height);
        EXPECT_EQ(Tiles(0, 0), c.cell00);
        EXPECT_EQ(Tiles(1, 0), c.cell10);
        if (c.cell01 != nullptr) {
            EXPECT_EQ(Tiles(0, 1), c.cell01);
        }
    }
}

TEST_F(LevelLoading, UnitCharacters)
{
    struct Case {
        char character;
        const char* kind;
        int link;
    };
    // Each character is placed at column 1 of row 1. The four door and four switch characters
    // carry link numbers 1 to 4; every other unit has link 0.
    const Case cases[] = {
        {'!', "door", 1},      {'"', "door", 2},   {'\xA7', "door", 3}, {'$', "door", 4},   {'1', "switch", 1},
        {'2', "switch", 2},    {'3', "switch", 3}, {'4', "switch", 4},  {'*', "flower", 0}, {'F', "fence", 0},
        {'P', "player", 0},    {'Y', "saw", 0},    {'c', "carrot", 0},  {'f', "fire", 0},   {'p', "platform", 0},
        {'s', "spiketrap", 0}, {'t', "tree", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The row "x" plus the character puts a Floor.Grass tile in (0, 1) and the unit in (1, 1),
        // which is pixel 47 on both axes; a 3 x 2 grid keeps both cells inside.
        ASSERT_TRUE(Load(std::string("l=3,2\n#\n#x") + c.character + "\n"));
        ASSERT_EQ(level.objects.size(), 1u);
        const GameObject& unit = *level.objects.front();
        EXPECT_EQ(unit.kind, c.kind);
        EXPECT_EQ(unit.link, c.link);
        EXPECT_EQ(unit.position.x, 47);
        EXPECT_EQ(unit.position.y, 47);
        // A platform floats in the middle of its layer, 0 * 32 + 15 = 15, while the other units
        // stand on the top of the tiles below them, here 0.
        EXPECT_EQ(unit.position.z, c.character == 'p' ? 15 : 0);
        // A unit character places no tile of its own.
        EXPECT_EQ(Tiles(1, 1), "Floor.Grass");
    }
}

TEST_F(LevelLoading, UnitsStandOnTheTilesReadSoFar)
{
    // Layer 0 holds a wall at column 0 and a carrot at column 1; layer 1 holds a carrot at column
    // 0 and a wall at column 1. The first carrot is read before the layer-1 wall above it exists,
    // so it stands at 0. The second stands on the layer-0 wall's top at 32.
    ASSERT_TRUE(Load("l=3,1\n#wc\n##\n#cw\n##\n#x\n"));
    const std::vector<GameObject*> carrots = All("carrot");
    ASSERT_EQ(carrots.size(), 2u);
    EXPECT_EQ(carrots[0]->position.z, 0);   // layer 0, on the base tile
    EXPECT_EQ(carrots[1]->position.z, 32);  // layer 1, on the layer-0 wall
    // A layer-1 platform floats in its layer.
    ASSERT_TRUE(Load("l=1,1\n#\n##\n#p\n"));
    // 47 is 1 * 32 + 15, the middle of layer 1, even though only the base lies below it.
    EXPECT_EQ(First("platform")->position.z, 47);
}

TEST_F(LevelLoading, FlowerPicturesComeFromTheGenerator)
{
    ASSERT_TRUE(Load("l=2,1\n#**\n"));
    // A fresh generator starts where SetUp put the process-wide one, so replaying it predicts each
    // flower's picture in load order. The test expects loading to draw exactly one number per
    // flower and nothing else.
    Osk::RandomGenerator expected;
    for (GameObject* flower : All("flower")) {
        EXPECT_EQ(flower->image, "Unit.Flower." + std::to_string(expected.Next() % 4 + 1));
    }
}

TEST_F(LevelLoading, PlayerAndStart)
{
    // Layer 0 has a wall at (0, 0), players at (0, 1) and (3, 1) and a wall at (2, 1). Layer 1 has
    // a player at (0, 0), read last and standing on the wall, which gives the start (15, 15, 32).
    ASSERT_TRUE(Load("l=4,2\n#w\n#P wP\n##\n#P\n"));
    const std::vector<GameObject*> players = All("player");
    ASSERT_EQ(players.size(), 3u);
    // The last 'P' read is the player; its place on the ground is the start.
    EXPECT_EQ(level.player, players.back());
    EXPECT_EQ(level.start.x, 15);
    EXPECT_EQ(level.start.y, 15);
    EXPECT_EQ(level.start.z, 32);
    // Each 'P' becomes a Player object; the check uses the first one read, which is not the
    // level's player.
    EXPECT_NE(dynamic_cast<Player*>(players.front()), nullptr);
}

TEST_F(LevelLoading, KeyLines)
{
    struct Case {
        const char* line;
        int goal, lives, master;
        const char* next;
        const char* name;
        size_t spawners;
    };
    // Value rules shown here: goal needs exactly "pick" and one number; lives takes the leading
    // digits, skipping a leading blank, and an empty value gives 0; next falls back to "done" for
    // a name with a comma; name keeps commas and blanks; keys match only in lower case and need
    // '='; spawner needs six values. The defaults are goal 0 and lives 1.
    const Case cases[] = {
        {"goal=pick,5", 5, 1, 0, "", "", 0},
        {"goal=eat,5", 0, 1, 0, "", "", 0},
        {"goal=pick", 0, 1, 0, "", "", 0},
        {"goal=pick,5,6", 0, 1, 0, "", "", 0},
        {"lives=3a", 0, 3, 0, "", "", 0},
        {"lives=", 0, 0, 0, "", "", 0},
        {"lives= 7", 0, 7, 0, "", "", 0},
        {"master=2", 0, 1, 2, "", "", 0},
        {"next=level2", 0, 1, 0, "level2", "", 0},
        {"next=a,b", 0, 1, 0, "done", "", 0},
        {"name=Der Anfang, zwei", 0, 1, 0, "", "Der Anfang, zwei", 0},
        {"name", 0, 1, 0, "", "", 0},
        {"Name=x", 0, 1, 0, "", "", 0},
        {"spawner=carrot,0,1,0,1,3", 0, 1, 0, "", "", 1},
        {"spawner=carrot,0,1,0,1", 0, 1, 0, "", "", 0},
        {"unknown=1,2", 0, 1, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // next and master survive a load (LoadReadsTheDataFolder depends on this), so they are
        // reset by hand to keep the cases apart.
        level.next.clear();
        level.master = 0;
        ASSERT_TRUE(Load(std::string("l=2,2\n") + c.line + "\n"));
        EXPECT_EQ(level.goal, c.goal);
        EXPECT_EQ(level.lives, c.lives);
        EXPECT_EQ(level.master, c.master);
        EXPECT_EQ(level.next, c.next);
        EXPECT_EQ(level.name, c.name);
        EXPECT_EQ(level.spawners.size(), c.spawners);
    }
}

TEST_F(LevelLoading, SpawnerValuesInFileOrder)
{
    // A spawner needs no grid line. The kind string is kept whole, suffix included.
    ASSERT_TRUE(Load("spawner=carrot-w,1,3,2,4,25\n"));
    ASSERT_EQ(level.spawners.size(), 1u);
    const Spawner& spawner = level.spawners.front();
    EXPECT_EQ(spawner.kind, "carrot-w");
    EXPECT_EQ(spawner.xmin, 1);
    EXPECT_EQ(spawner.xmax, 3);
    EXPECT_EQ(spawner.ymin, 2);
    EXPECT_EQ(spawner.ymax, 4);
    EXPECT_EQ(spawner.interval, 25);
    EXPECT_EQ(spawner.counter, 0);
}

TEST_F(LevelLoading, ObjectLines)
{
    struct Case {
        const char* line;
        bool placed;
        int x, y, z;
    };
    // On the 5 x 5 grid with a wall in (3, 4), cell (3, 4) gives x 3 * 32 + 15 = 111 and y 4 * 32
    // + 15 = 143, standing on the wall at 32. A third value puts the unit in the middle of that
    // layer, 2 * 32 + 15 = 79. Fewer than two cell values, or an unregistered kind, place nothing.
    const Case cases[] = {
        {"o=carrot,3,4", true, 111, 143, 32},
        {"o=carrot,3,4,2", true, 111, 143, 79},
        {"o=carrot,3", false, 0, 0, 0},
        {"o=cross,3,4", false, 0, 0, 0},
        // Off the grid a unit on the ground stands at 0.
        {"o=carrot,9,9", true, 303, 303, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Five rows put the wall at column 3 of row 4. The object line comes after the rows, so
        // the wall has already been read when the unit is placed.
        ASSERT_TRUE(Load(std::string("l=5,5\n#\n#\n#\n#\n#   w\n") + c.line + "\n"));
        ASSERT_EQ(level.objects.size(), c.placed ? 1u : 0u);
        if (c.placed) {
            const IntVector3& p = level.objects.front()->position;
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(p.z, c.z);
        }
    }
}

TEST_F(LevelLoading, SpawnUnitKindStrings)
{
    struct Case {
        const char* kind;
        int linkArgument;
        const char* expectedKind;  // null: nothing placed
        int link;
        float vx, vy;
        bool jumping, latching;
    };
    // Kind strings are a registered name plus '-'-separated parts. A number sets the link in place
    // of the argument, 'o' makes a switch latching, 'j' starts a jump with counter 12, and n, s,
    // w, e set a velocity whose size depends on the kind (0.5 for saw and platform, 1 for arrows).
    // 'q' and an empty part change nothing. An unregistered name places nothing.
    const Case cases[] = {
        {"switch-o-7", 0, "switch", 7, 0.0f, 0.0f, false, true},
        {"door--2", 5, "door", 2, 0.0f, 0.0f, false, false},
        {"door", 5, "door", 5, 0.0f, 0.0f, false, false},
        {"saw-q", 0, "saw", 0, 0.0f, 0.0f, false, false},
        {"saw-s", 0, "saw", 0, 0.0f, 0.5f, false, false},
        {"platform-n", 0, "platform", 0, 0.0f, -0.5f, false, false},
        {"arrowl-w", 0, "arrowl", 0, -1.0f, 0.0f, false, false},
        {"arrowr-e", 0, "arrowr", 0, 1.0f, 0.0f, false, false},
        {"carrot-j", 0, "carrot", 0, 0.0f, 0.0f, true, false},
        {"carrot-", 0, "carrot", 0, 0.0f, 0.0f, false, false},
        {"cross-w-3", 0, nullptr, 0, 0.0f, 0.0f, false, false},
        {"exit", 0, nullptr, 0, 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clear empties the objects between cases, so the null cases can check that nothing was
        // added.
        level.Clear();
        GameObject* unit = level.SpawnUnit(c.kind, 40, 50, 60, c.linkArgument);
        if (c.expectedKind == nullptr) {
            EXPECT_EQ(unit, nullptr);
            EXPECT_TRUE(level.objects.empty());
            continue;
        }
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->kind, c.expectedKind);
        EXPECT_EQ(unit->link, c.link);
        EXPECT_EQ(unit->vx, c.vx);
        EXPECT_EQ(unit->vy, c.vy);
        EXPECT_EQ(unit->jumping, c.jumping);
        EXPECT_EQ(unit->jumpCounter, c.jumping ? 12 : 0);
        Switch* sw = dynamic_cast<Switch*>(unit);
        if (sw != nullptr) {
            EXPECT_EQ(sw->latching, c.latching);
        }
        EXPECT_EQ(unit->position.x, 40);
        EXPECT_EQ(unit->position.z, 60);
    }
}

TEST_F(LevelLoading, SpawnUnitCopiesTheKind)
{
    // Each spawn copies the registered kind's pictures, flags and box into the new object and adds
    // it to objects, which makes four objects by the end.
    GameObject* trap = level.SpawnUnit("spiketrap", 0, 0, 0, 0);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->image, "Unit.Spike.1");
    EXPECT_EQ(trap->image2, "Unit.Spike.2");
    EXPECT_TRUE(trap->hasSecondImage);
    EXPECT_FALSE(trap->castsShadow);
    GameObject* arrow = level.SpawnUnit("arrowtrapr", 0, 0, 0, 0);
    EXPECT_TRUE(arrow->noGravity);
    EXPECT_FALSE(arrow->hasSecondImage);
    GameObject* body = level.SpawnUnit("playerblownup", 0, 0, 0, 0);
    EXPECT_EQ(body->box.X(), -23);
    EXPECT_EQ(body->box.SizeZ(), 46);
    EXPECT_TRUE(body->stopOnHit);
    EXPECT_FALSE(body->removeOnHit);
    EXPECT_TRUE(level.SpawnUnit("platform", 0, 0, 0, 0)->noGravity);
    EXPECT_EQ(level.objects.size(), 4u);
}

TEST_F(LevelLoading, HidesInnerFaces)
{
    // Column 0: wall on the base; column 1: barrier on the base; column 2:
    // the base alone, then a wall two layers up (a gap between).
    ASSERT_TRUE(Load("l=3,2\n#wi\n#\n##\n#\n#\n##\n#  w\n#\n"));
    const Level::TileStack& wallCell = level.Stack(0, 0);
    EXPECT_TRUE(wallCell[0].face[TileType::kTop].empty());
    EXPECT_TRUE(wallCell[1].face[TileType::kBottom].empty());
    EXPECT_FALSE(wallCell[1].face[TileType::kTop].empty());
    EXPECT_FALSE(wallCell[1].face[TileType::kLeft].empty());  // grid edge
    // Next to the see-through barrier the side face is hidden all the same.
    EXPECT_TRUE(wallCell[1].face[TileType::kRight].empty());
    // The row below holds "Empty" at index 1: the wall's front stays.
    EXPECT_FALSE(wallCell[1].face[TileType::kFront].empty());
    // Base tiles: neighbours hide the sides and the front, the grid's edges do not.
    EXPECT_TRUE(wallCell[0].face[TileType::kRight].empty());
    EXPECT_TRUE(wallCell[0].face[TileType::kFront].empty());
    EXPECT_FALSE(wallCell[0].face[TileType::kLeft].empty());
    EXPECT_FALSE(wallCell[0].face[TileType::kBottom].empty());
    // Row 1 is the grid's last row, so the base of (0, 1) has no neighbour on its front side and
    // keeps that face.
    EXPECT_FALSE(level.Stack(0, 1)[0].face[TileType::kFront].empty());
    // Under the see-through barrier the base keeps its top face.
    EXPECT_FALSE(level.Stack(1, 0)[0].face[TileType::kTop].empty());
    // Tiles that are not solid keep every face they have; "Empty" has none.
    const Level::TileStack& gapCell = level.Stack(2, 0);
    // Size 4 shows the gap is filled by non-solid Empty tiles at indices 1 and 2, so the faces
    // next to them stay.
    ASSERT_EQ(gapCell.size(), 4u);
    EXPECT_FALSE(gapCell[1].solid);
    EXPECT_FALSE(gapCell[0].face[TileType::kTop].empty());
    EXPECT_FALSE(gapCell[3].face[TileType::kBottom].empty());
}

TEST_F(LevelLoading, SolidTopAtEdges)
{
    ASSERT_TRUE(Load("l=3,1\n#w i\n##\n#w\n"));
    struct Case {
        int x, y, z, top;
    };
    // Column 0 has the base, a layer-0 wall and a layer-1 wall; column 1 has only the base; column
    // 2 has a barrier. The result is the highest solid top at or below z: at x 15, z 64 gives 64,
    // z 63 gives 32 and z 31 gives 0, and below the ground it is still 0. Pixel 95 is the last of
    // cell 2, and x -1, x 96 and y 32 lie outside the grid and give 0.
    const Case cases[] = {
        {15, 15, 1000, 64}, {15, 15, 64, 64},  {15, 15, 63, 32},   {15, 15, 31, 0},
        {15, 15, -5, 0},    {47, 15, 1000, 0}, {79, 15, 1000, 32}, {-1, 15, 1000, 0},
        {96, 15, 1000, 0},  {15, 32, 1000, 0}, {15, -1, 1000, 0},  {95, 31, 1000, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        EXPECT_EQ(level.SolidTopAt(c.x, c.y, c.z), c.top);
    }
}

TEST_F(LevelLoading, RefusedFilesLeaveTheLevelCleared)
{
    // "name=" plus kMaxLineLength letters is five characters over the limit. The accepted case
    // below fills exactly kMaxLineLength.
    const std::string longLine = "name=" + std::string(Level::kMaxLineLength, 'a') + "\n";
    std::string manyLayers = "l=1,1\n";
    // kMaxLayers "##" lines make layers 0 to kMaxLayers, one more than allowed. layersAtLimit uses
    // one separator fewer and stays within the limit.
    for (int i = 0; i < Level::kMaxLayers; ++i) {
        manyLayers += "##\n#w\n";
    }
    std::string layersAtLimit = "l=1,1\n";
    for (int i = 1; i < Level::kMaxLayers; ++i) {
        layersAtLimit += "##\n#w\n";
    }
    struct Case {
        std::string text;
        bool accepted;
        const char* logLine;
    };
    // A width of 1024 is accepted; a width of 0, a negative height and a width of 1025 are
    // refused.
    const Case cases[] = {
        {"l=0,5\n#P\n", false, "Level::Load Grid size refused"},
        {"l=5,-1\n#P\n", false, "Level::Load Grid size refused"},
        {"l=1025,1\n#P\n", false, "Level::Load Grid size refused"},
        {"l=1024,1\n#P\n", true, nullptr},
        {"#P\nl=2,2\n" + longLine, false, "Level::Load Line too long"},
        {"l=1,1\n#P\nname=" + std::string(Level::kMaxLineLength - 5, 'a') + "\n", true, nullptr},
        {manyLayers, false, "Level::Load Too many layers"},
        {layersAtLimit, true, nullptr},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        log.Clear();
        // Clear alone keeps the base (see ClearEmptiesTheLevel), so finding Floor.Grass after a
        // refusal shows that a failed load also restores the default base.
        level.base = "Wood";
        EXPECT_EQ(Load(c.text), c.accepted);
        if (c.accepted) {
            continue;
        }
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(level.width, 0);
        EXPECT_TRUE(level.cells.empty());
        EXPECT_TRUE(level.objects.empty());
        EXPECT_EQ(level.player, nullptr);
        EXPECT_EQ(level.base, "Floor.Grass");
        EXPECT_EQ(level.lives, 1);
    }
    ASSERT_TRUE(Load(layersAtLimit));
    // The stack holds the base plus one tile for each of the kMaxLayers layers.
    EXPECT_EQ(level.Stack(0, 0).size(), static_cast<size_t>(Level::kMaxLayers) + 1);
}

TEST_F(LevelLoading, TooManyTilesAreRefused)
{
    // The base tiles of 1024 x 512 cells reach the limit; one more row of
    // layer 1 is refused.
    static_assert(Level::kMaxTiles == 1024 * 512);
    // The height allows 1024 rows but only 512 are given. Their base tiles alone equal kMaxTiles,
    // and the blank layer-1 row pushes the count over.
    std::string text = "l=1024,1024\n";
    for (int row = 0; row < 512; ++row) {
        text += "#\n";
    }
    text += "##\n#\n";
    LogCapture log;
    EXPECT_FALSE(Load(text));
    EXPECT_TRUE(log.Contains("Level::Load Too many tiles"));
    EXPECT_TRUE(level.cells.empty());
}

TEST_F(LevelLoading, SpawnersWithAnEmptyRectangleAreSkipped)
{
    LogCapture log;
    // Bounds are inclusive. xmin 3 over xmax 2, and ymin 1 over ymax 0, are empty and skipped with
    // a log line, while 2,2,1,1 covers one cell and is kept.
    ASSERT_TRUE(Load("spawner=carrot,3,2,0,0,5\nspawner=carrot,0,0,1,0,5\nspawner=carrot,2,2,1,1,5\n"));
    ASSERT_EQ(level.spawners.size(), 1u);
    EXPECT_EQ(level.spawners.front().xmin, 2);
    EXPECT_TRUE(log.Contains("Level::Load Spawner (carrot,3,2,0,0,5) with an empty rectangle skipped"));
}

TEST_F(LevelLoading, NextNamesArePlainNames)
{
    struct Case {
        const char* value;
        bool plain;
    };
    // The plain names here use letters, digits, '_', '.' and '-'. "..", slashes, backslashes,
    // colons, blanks, the empty string and the byte-escaped name are refused.
    const Case cases[] = {
        {"tutorial1a", true}, {"done", true},   {"Level_2.b-c", true}, {"../secret", false}, {"a..b", false},
        {"sub/level", false}, {"C:\\x", false}, {"", false},           {"caf\xE9", false},   {"a b", false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Level::IsPlainName(c.value), c.plain);
        log.Clear();
        // A refused next value is logged and replaced by "done", so every case here ends with a
        // next name.
        ASSERT_TRUE(Load(std::string("next=") + c.value + "\n"));
        EXPECT_EQ(level.next, c.plain ? c.value : "done");
        EXPECT_EQ(log.Contains(std::string("Level::Load Next level (") + c.value + ") refused"), !c.plain);
    }
}

TEST_F(LevelLoading, LoadReadsTheDataFolder)
{
    testsupport::TempFolder folder;
    folder.MakeFolder("data");
    folder.WriteFile("data/first.txt", "l=2,1\nname=Erste\nnext=second\nmaster=3\n#Pw\n");
    folder.WriteFile("data/second.txt", "l=1,1\nname=Zweite\n#c\n");
    // The working folder is switched to the temporary one, since Load looks for "data/<name>.txt"
    // relative to it.
    testsupport::WorkingFolder inside(folder.Path());
    ASSERT_TRUE(inside.Entered());

    level.Load("first");
    EXPECT_EQ(level.name, "Erste");
    ASSERT_NE(level.player, nullptr);
    // In first.txt the row "Pw" puts the player in (0, 0) and a wall in (1, 0).
    EXPECT_EQ(Tiles(1, 0), "Floor.Grass Brick.Wall");
    // The second keeps the first one's next and master.
    level.Load("second");
    EXPECT_EQ(level.name, "Zweite");
    EXPECT_EQ(level.next, "second");
    EXPECT_EQ(level.master, 3);
    EXPECT_EQ(level.player, nullptr);
    EXPECT_EQ(level.objects.size(), 1u);

    // A missing file leaves the level cleared; a name that is not plain is
    // not looked for.
    LogCapture log;
    level.base = "Wood";
    // A missing file clears the level and restores the base, but logs nothing.
    level.Load("missing");
    EXPECT_TRUE(level.objects.empty());
    EXPECT_EQ(level.base, "Floor.Grass");
    EXPECT_TRUE(log.Lines().empty());
    // A name with ".." and '/' is refused with a log line, and the level is left without objects.
    level.Load("../data/first");
    EXPECT_TRUE(level.objects.empty());
    EXPECT_TRUE(log.Contains("Level::Load Level name (../data/first) refused"));
}

TEST_F(LevelLoading, WithoutAPlayerTheCameraLooksAtTheGridCentre)
{
    // A lone carrot gives no player, so the camera is aimed from the grid; the target's x, 4, is
    // half the width of 8.
    ASSERT_TRUE(Load("l=8,6\n#c\n"));
    EXPECT_EQ(level.player, nullptr);
    EXPECT_EQ(level.target.x, 4.0f);
    EXPECT_EQ(level.target.y, 0.0f);
    EXPECT_EQ(level.target.z, 0.0f);
    EXPECT_EQ(level.eye.y, 7.0f);
    EXPECT_EQ(level.eye.z, 4.0f);
}

TEST_F(LevelLoading, ClearEmptiesTheLevel)
{
    ASSERT_TRUE(
        Load("l=2,1\nname=A\nnext=b\nmaster=2\nlives=4\ngoal=pick,3\nbase=Wood\nspawner=carrot,0,0,0,0,1\n#P\n"));
    // Forget drops the renderer's earlier records, so destroyed lists only what Clear releases.
    // BuildMesh then makes the buffer that Clear must free.
    host.renderer.Forget();
    level.BuildMesh();
    const XRenderer::VertexBuffer buffer = level.vertexBuffer;
    ASSERT_NE(buffer, 0);
    level.picked = 2;
    // Old sound requests are dropped so the check below sees only what Clear asks for.
    host.sound.requests.clear();
    level.Clear();
    EXPECT_EQ(level.width, 0);
    EXPECT_TRUE(level.cells.empty() && level.spawners.empty() && level.objects.empty());
    // Clear resets the name, grid, goal, lives and attempt, but keeps next, master, base and
    // picked.
    EXPECT_EQ(level.name, "");
    EXPECT_EQ(level.next, "b");
    EXPECT_EQ(level.master, 2);
    EXPECT_EQ(level.base, "Wood");
    EXPECT_EQ(level.goal, 0);
    EXPECT_EQ(level.picked, 2);
    EXPECT_EQ(level.lives, 1);
    EXPECT_EQ(level.attempt, 1);
    EXPECT_EQ(level.player, nullptr);
    EXPECT_EQ(level.vertexBuffer, 0);
    EXPECT_EQ(host.renderer.destroyed, std::vector<XRenderer::VertexBuffer>{buffer});
    EXPECT_EQ(host.sound.requests, std::vector<std::string>{"Stop Burning"});
}

}  // namespace
