/*
 * Drives a loaded Level step by step and checks the simulation: how Update splits time into
 * 0.02-second ticks, how movement keeps sub-pixel remainders and stops at tiles and objects, what
 * touching each kind does to the player, and how spawners, removal, goals and links behave. Random
 * outcomes are predicted by replaying a fresh RandomGenerator. That works only because the fixture
 * resets the process-wide generator before each test and the tests first skip the draws already
 * taken.
 */
#include "LevelFixture.h"

#include "game/objects/BouncingBody.h"
#include "game/objects/Door.h"
#include "game/objects/Player.h"

#include <memory>

namespace {

using LevelSimulation = LevelFixture;

// Records the slices and ticks the level gives it and does nothing else.
class SliceRecorder : public GameObject {
public:
    // Update records each slice's length in seconds and Tick records -1, so the log shows the
    // order of slices and ticks.
    void Update(Level&, float seconds) override { log.push_back(seconds); }
    void Tick(Level&) override { log.push_back(-1.0f); }
    std::vector<float> log;  // slice lengths, -1 for a tick
};

TEST_F(LevelSimulation, TimeSlicesInSinglePrecision)
{
    auto recorder = std::make_unique<SliceRecorder>();
    SliceRecorder* slices = recorder.get();
    level.objects.push_back(std::move(recorder));

    level.Update(0.03f);
    // Update cuts time at the 0.02-second tick boundary. 0.03 gives a full slice, the tick, and
    // then the 0.01 left over, which tickTime keeps toward the next tick. The expected values are
    // float expressions so the equality holds exactly in single precision.
    EXPECT_EQ(slices->log, (std::vector<float>{0.02f, -1.0f, 0.03f - 0.02f}));
    EXPECT_EQ(level.tickTime, 0.03f - 0.02f);
    slices->log.clear();
    level.Update(0.01f);
    // The next 0.01 first fills what remains of the tick, 0.02 - 0.01, then ticks. That leaves
    // tickTime at 0 with no empty slice after it.
    EXPECT_EQ(slices->log, (std::vector<float>{0.02f - (0.03f - 0.02f), -1.0f}));
    EXPECT_EQ(level.tickTime, 0.0f);

    slices->log.clear();
    level.Update(0.05f);
    const float rest = 0.05f - 0.02f - 0.02f;
    // 0.05 covers two whole ticks; the remainder is computed as float subtractions in this order.
    EXPECT_EQ(slices->log, (std::vector<float>{0.02f, -1.0f, 0.02f, -1.0f, rest}));
    EXPECT_EQ(level.tickTime, rest);

    slices->log.clear();
    level.tickTime = 0.0f;
    level.Update(0.01f);
    level.Update(0.01f);
    // Two 0.01 updates reach the boundary exactly, so the second slice is followed by the tick.
    EXPECT_EQ(slices->log, (std::vector<float>{0.01f, 0.01f, -1.0f}));
    slices->log.clear();
    level.Update(0.0f);
    level.Update(-1.0f);
    // Zero and negative times give no slice and no tick.
    EXPECT_TRUE(slices->log.empty());
}

TEST_F(LevelSimulation, MovesWithSubPixelRemainders)
{
    // A wall in cell (3, 3); the probe's box is 20 x 20 around (63, 111).
    ASSERT_TRUE(Load("l=10,10\n#\n#\n#\n#   w\n"));
    struct Case {
        float startRest, dx, dy;
        int movedX, movedY;
        float restX, restY;
        bool free;
    };
    // Each axis adds the delta to its remainder, moves by the floor of the sum and keeps the
    // fraction. 2.5 moves 2 and keeps 0.5; 0.5 + 0.5 moves 1 and keeps 0; 0.75 moves 0; -0.25
    // moves -1 and keeps 0.75.
    const Case cases[] = {
        {0.0f, 2.5f, 0.0f, 2, 0, 0.5f, 0.0f, true},
        {0.5f, 0.5f, 0.0f, 1, 0, 0.0f, 0.0f, true},
        {0.0f, 0.75f, 0.0f, 0, 0, 0.75f, 0.0f, true},
        // A negative remainder steps at once and keeps the rest.
        {0.0f, -0.25f, 0.0f, -1, 0, 0.75f, 0.0f, true},
        {0.0f, 0.0f, 3.0f, 0, 3, 0.0f, 0.0f, true},
        // Into the wall along x: the box's right edge (72) reaches x 96 after
        // 23 pixels; the y part goes on and the x remainder is dropped.
        {0.0f, 30.5f, 4.5f, 23, 4, 0.0f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Each case starts from a new probe so positions and remainders don't carry over.
        level.objects.clear();
        GameObject* probe = level.SpawnUnit("carrot", 63, 111, 0, 0);
        probe->remainder.x = c.startRest;
        // MoveObject returns false when any axis was stopped.
        EXPECT_EQ(level.MoveObject(probe, c.dx, c.dy, 0.0f), c.free);
        EXPECT_EQ(probe->position.x, 63 + c.movedX);
        EXPECT_EQ(probe->position.y, 111 + c.movedY);
        EXPECT_EQ(probe->remainder.x, c.restX);
        EXPECT_EQ(probe->remainder.y, c.restY);
    }
}

TEST_F(LevelSimulation, MoveObjectByStepsWholePixels)
{
    // A wall in cell (2, 1) covers x 64 to 95 and y 32 to 63, which the probe's box at y 47
    // overlaps.
    ASSERT_TRUE(Load("l=4,4\n#\n#  w\n"));
    GameObject* probe = level.SpawnUnit("carrot", 47, 47, 0, 0);
    // MoveObjectBy moves whole pixels and keeps no remainder; false as the last argument means
    // tiles block.
    EXPECT_TRUE(level.MoveObjectBy(probe, -3, 2, 5, false));
    EXPECT_EQ(probe->position.x, 44);
    EXPECT_EQ(probe->position.y, 49);
    EXPECT_EQ(probe->position.z, 5);
    // The wall of cell (2, 1) stops x; y and z go on.
    EXPECT_FALSE(level.MoveObjectBy(probe, 30, 3, -2, false));
    // At 54 the box's right side sits just before the wall's cell at x 64.
    EXPECT_EQ(probe->position.x, 54);
    EXPECT_EQ(probe->position.y, 52);
    EXPECT_EQ(probe->position.z, 3);
    // Pushing moves go through tiles.
    EXPECT_TRUE(level.MoveObjectBy(probe, 30, 0, 0, true));
    // With pushing set, all 30 pixels go through the wall.
    EXPECT_EQ(probe->position.x, 84);
}

TEST_F(LevelSimulation, TileCollisions)
{
    ASSERT_TRUE(Load("l=3,2\n#w\n#\n##\n#w\n"));
    struct Case {
        int x, y, z;
        bool blocked;
    };
    // Cell (0, 0) is solid from z 0 to 64 (walls on layers 0 and 1), and the grid is 96 by 64
    // pixels. A 20-pixel box is blocked when it leaves the grid on x or y or goes below z 0, so x
    // 76 and y 44 fit exactly while 77 and 45 do not. From z 64 upward, and at any height over
    // cell 1, the box is free.
    const Case cases[] = {
        {-1, 0, 32, true}, {0, -1, 32, true}, {40, 0, -1, true},  {77, 0, 0, true},
        {76, 0, 0, false}, {40, 45, 0, true}, {40, 44, 0, false}, {0, 0, 0, true},
        {20, 0, 32, true}, {20, 0, 45, true}, {20, 0, 64, false}, {40, 0, 1000, false},
    };
    GameObject* probe = level.SpawnUnit("carrot", 0, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        IntBox bounds;
        bounds.Set(c.x, c.y, c.z, 20, 20, 20);
        // hit starts non-null to show that Collides writes nullptr when a tile blocks, since no
        // object was hit.
        GameObject* hit = probe;
        EXPECT_EQ(level.Collides(probe, bounds, 0, 0, 0, hit, false), c.blocked);
        EXPECT_EQ(hit, nullptr);
        // Pushing skips the tiles.
        EXPECT_FALSE(level.Collides(probe, bounds, 0, 0, 0, hit, true));
    }
}

TEST_F(LevelSimulation, CollisionKindPairs)
{
    const char* const playerBlockers[] = {"tree",         "fence",        "door",         "switch",
                                          "platform",     "playerburned", "playerdead",   "playerdeadl1",
                                          "playerdeadl2", "playerdeadr1", "playerdeadr2", "playerblownup"};
    const char* const passable[] = {"spiketrap", "fire", "saw", "carrot", "arrowl", "arrowr", "blood", "rip"};
    const char* const bodies[] = {"playerdeadl1", "playerdeadl2", "playerdeadr1", "playerdeadr2", "playerblownup"};
    const char* const others[] = {"playerdead", "playerburned", "carrot", "saw", "blood", "arrowl", "tree"};

    // Spawns the two kinds on the same spot and asks whether a one-pixel move of the mover along x
    // hits the other. hit must name the blocker exactly when the move is blocked. Pushing is set,
    // so only objects count.
    auto blocks = [this](const std::string& mover, const std::string& blocker) {
        level.Clear();
        GameObject* moving = level.SpawnUnit(mover, 100, 100, 0, 0);
        GameObject* still = level.SpawnUnit(blocker, 100, 100, 0, 0);
        GameObject* hit = nullptr;
        const bool blocked = level.Collides(moving, moving->BoundsAt(1, 0, 0), 1, 0, 0, hit, true);
        EXPECT_EQ(hit, blocked ? still : nullptr);
        return blocked;
    };
    // The player and the five body kinds are stopped by each blocker. The other movers pass,
    // including the corpse kinds playerdead and playerburned.
    for (const char* blocker : playerBlockers) {
        EXPECT_TRUE(blocks("player", blocker)) << blocker;
        for (const char* body : bodies) {
            EXPECT_TRUE(blocks(body, blocker)) << body << " " << blocker;
        }
        for (const char* other : others) {
            EXPECT_FALSE(blocks(other, blocker)) << other << " " << blocker;
        }
    }
    for (const char* kind : passable) {
        EXPECT_FALSE(blocks("player", kind)) << kind;
    }
    // Bodies also rest on spike traps, but not on carrots.
    for (const char* body : bodies) {
        EXPECT_TRUE(blocks(body, "spiketrap")) << body;
        EXPECT_FALSE(blocks(body, "carrot")) << body;
    }
    // A door without pushing is blocked by nothing.
    level.Clear();
    GameObject* door = level.SpawnUnit("door", 100, 100, 0, 0);
    level.SpawnUnit("player", 100, 100, 0, 0);
    GameObject* hit = nullptr;
    EXPECT_FALSE(level.Collides(door, door->BoundsAt(0, 0, 1), 0, 0, 1, hit, true));
}

TEST_F(LevelSimulation, BoxesThatOnlyShareAFaceDoNotBlock)
{
    GameObject* player = level.SpawnUnit("player", 100, 100, 0, 0);
    level.SpawnUnit("tree", 126, 100, 0, 0);  // box from x 110
    GameObject* hit = nullptr;
    // The player's box ends at x 110, where the tree's starts. Touching faces do not block, but
    // one pixel further overlaps.
    EXPECT_FALSE(level.Collides(player, player->BoundsAt(0, 0, 0), 0, 0, 0, hit, true));
    EXPECT_TRUE(level.Collides(player, player->BoundsAt(1, 0, 0), 1, 0, 0, hit, true));
}

// The random numbers that the blood of one call takes: 15 x (20 + 1).
void SkipBlood(Osk::RandomGenerator& generator)
{
    // A replayed generator calls this to skip past the numbers the blood takes, so its next draw
    // matches the one made after the blood.
    for (int i = 0; i < 15 * 21; ++i) {
        generator.Next();
    }
}

TEST_F(LevelSimulation, TouchOutcomes)
{
    struct Case {
        const char* kind;
        int facing;
        bool dies;
        std::vector<std::string> spawned;  // kinds of the new objects, blood left out
        int blood;
        std::vector<std::string> played;
        int picked;
    };
    Osk::RandomGenerator impale;
    SkipBlood(impale);
    // The impale sound is drawn after the fifteen blood particles, so its number is the first draw
    // after 15 x 21 skipped ones.
    const std::string impaleSound = "Play Impale." + std::to_string(impale.Next() % 3 + 1);
    // Facing decides which bodies appear: for the saw, 2 gives the l halves and 1 the r halves.
    // Only deaths set removed on the player and clear level.player. A carrot adds one to picked
    // and is removed itself.
    const Case cases[] = {
        {"carrot", 1, false, {}, 0, {"Play Carrot"}, 1},
        {"spiketrap", 1, true, {"playerdead"}, 15, {impaleSound}, 0},
        {"saw", 2, true, {"playerdeadl1", "playerdeadl2"}, 15, {"Play Saw"}, 0},
        {"saw", 1, true, {"playerdeadr1", "playerdeadr2"}, 15, {"Play Saw"}, 0},
        {"arrowl", 6, true, {"playerblownup"}, 0, {}, 0},
        {"arrowr", 9, true, {"playerblownup"}, 0, {}, 0},
        {"fire", 1, false, {}, 0, {"PlayLooped Burning"}, 0},
        {"rotfire", 1, true, {}, 0, {}, 0},
        {"spike", 1, true, {}, 0, {}, 0},
        {"tree", 1, false, {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " facing " << c.facing);
        // The generator is reset for each case because the earlier cases drew numbers.
        Osk::RandomGenerator::Process().Reset();
        ASSERT_TRUE(Load("l=20,5\n#\n#\n#\n"));
        // The two boxes overlap: the player is 5 pixels further in x and 2 further in y than the
        // other unit.
        GameObject* other = level.SpawnUnit(c.kind, 300, 80, 0, 0);
        GameObject* player = level.SpawnUnit("player", 305, 82, 0, 0);
        // level.player is set so the test can see a death clear it.
        level.player = static_cast<Player*>(player);
        player->facing = c.facing;
        host.sound.requests.clear();

        level.CheckTouches(player);
        EXPECT_EQ(player->removed, c.dies);
        EXPECT_EQ(level.player == nullptr, c.dies);
        EXPECT_EQ(level.picked, c.picked);
        EXPECT_EQ(other->removed, std::string(c.kind) == "carrot");
        EXPECT_EQ(host.sound.Played(), c.played);
        std::vector<std::string> spawned;
        int blood = 0;
        for (const auto& object : level.objects) {
            if (object.get() == player || object.get() == other) {
                continue;
            }
            if (object->kind == "blood") {
                ++blood;
            } else {
                spawned.push_back(object->kind);
            }
        }
        EXPECT_EQ(spawned, c.spawned);
        EXPECT_EQ(blood, c.blood);
        if (c.dies) {
            // Every death in the table ends with stopping the burning loop as the last sound
            // request.
            EXPECT_EQ(host.sound.requests.back(), "Stop Burning");
        }
    }
}

TEST_F(LevelSimulation, BodiesOfTheTouches)
{
    ASSERT_TRUE(Load("l=20,5\n#\n#\n#\n"));
    GameObject* trap = level.SpawnUnit("spiketrap", 300, 80, 0, 0);
    GameObject* player = level.SpawnUnit("player", 305, 82, 0, 0);
    player->facing = GameObject::kFacingLeft;
    // The body takes the trap's x, not the player's 305, and is raised to z 12 with the picture
    // for a left-facing player.
    level.OnPlayerTouch(player, trap);
    GameObject* body = First("playerdead");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->position.x, 300);
    EXPECT_EQ(body->position.z, 12);
    EXPECT_EQ(body->image, "Unit.Player.Dead.L");
    EXPECT_TRUE(body->noGravity);
    // The first blood particle: ten rounds of x then y offsets, then its picture.
    Osk::RandomGenerator expected;
    int sumX = 0, sumY = 0;
    for (int round = 0; round < 10; ++round) {
        sumX += expected.Next() % 21;
        sumY += expected.Next() % 21;
    }
    auto* blood = dynamic_cast<BouncingBody*>(First("blood"));
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->position.x, 300 + sumX / 10 - 10);
    EXPECT_EQ(blood->position.y, 80 + sumY / 10 - 10);
    EXPECT_EQ(blood->position.z, 12);
    EXPECT_EQ(blood->image, "Unit.Blood." + std::to_string(expected.Next() % 4 + 1));
    // The x velocity is the same offset scaled by 0.19.
    EXPECT_EQ(blood->vx, static_cast<float>(sumX / 10 - 10) * 0.19f);
    EXPECT_TRUE(blood->jumping);
    EXPECT_EQ(blood->jumpCounter, 10);
    EXPECT_EQ(blood->lifetime, 5.0f);

    // Sawn in two halves flung apart.
    level.Clear();
    GameObject* saw = level.SpawnUnit("saw", 300, 80, 0, 0);
    player = level.SpawnUnit("player", 305, 90, 0, 0);
    level.OnPlayerTouch(player, saw);
    const GameObject* first = First("playerdeadr1");
    const GameObject* second = First("playerdeadr2");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The saw's halves land 10 pixels either side of the saw's x 300, at the player's y 90, and
    // are flung apart at 0.9 in x.
    EXPECT_EQ(first->position.x, 290);
    EXPECT_EQ(second->position.x, 310);
    EXPECT_EQ(first->position.y, 90);
    EXPECT_EQ(first->position.z, 12);
    EXPECT_EQ(first->vx, -0.9f);
    EXPECT_EQ(second->vx, 0.9f);
    EXPECT_TRUE(first->jumping && second->jumping);
    EXPECT_EQ(first->jumpCounter, 10);
}

TEST_F(LevelSimulation, ArrowDeathFlingsTheBodyAndTheCameraFollows)
{
    ASSERT_TRUE(Load("l=20,20\n#\n"));
    GameObject* arrow = level.SpawnUnit("arrowl", 300, 300, 0, 0);
    auto* player = static_cast<Player*>(level.SpawnUnit("player", 300, 300, 0, 0));
    level.player = player;
    player->facing = GameObject::kFacingLeft | GameObject::kFacingUp;
    // burning is set so the test can see the arrow death put it out.
    player->burning = true;
    level.OnPlayerTouch(player, arrow);
    EXPECT_FALSE(player->burning);
    GameObject* body = First("playerblownup");
    ASSERT_NE(body, nullptr);
    // Facing left and up gives the body a velocity of -2 in both x and y.
    EXPECT_EQ(body->vx, -2.0f);
    EXPECT_EQ(body->vy, -2.0f);
    EXPECT_TRUE(body->jumping);
    EXPECT_EQ(level.followed, body);
    // It slides until its flags stop it at a wall; then the camera lets go.
    for (int tick = 0; tick < 400 && level.followed != nullptr; ++tick) {
        level.Update(0.02f);
    }
    EXPECT_EQ(level.followed, nullptr);
    // The body's velocities are zeroed when it stops.
    EXPECT_EQ(body->vx, 0.0f);
    EXPECT_EQ(body->vy, 0.0f);
}

TEST_F(LevelSimulation, ArrowDeathNudgeEnds)
{
    struct Case {
        const char* text;
        int x;
        int expectedX;
    };
    // The blown-up body is moved along x until its box no longer collides. From 15 it goes right
    // to 23, matching a box that starts 23 pixels left of the position (the -23 in
    // SpawnUnitCopiesTheKind). From 580 it ends at 521. Where no place is free, it keeps the
    // player's x.
    const Case cases[] = {
        // Off the left edge: nudged right until it stands free.
        {"l=20,3\n#\n#\n#\n", 15, 23},
        // Free where it is: it stays.
        {"l=20,3\n#\n#\n#\n", 100, 100},
        // Beyond x = 201 it comes back toward it.
        {"l=20,3\n#\n#\n#                 ww\n", 580, 521},
        // A grid too narrow for the body: nowhere is free, it stays.
        {"l=1,3\n#\n#\n#\n", 15, 15},
        {"l=9,3\n#\n#\n#wwwwwwwww\n", 250, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Load(c.text));
        // The arrow and the player share a spot, and OnPlayerTouch is called directly to run the
        // arrow death.
        GameObject* arrow = level.SpawnUnit("arrowr", c.x, 47, 0, 0);
        GameObject* player = level.SpawnUnit("player", c.x, 47, 0, 0);
        level.OnPlayerTouch(player, arrow);
        GameObject* body = First("playerblownup");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->position.x, c.expectedX);
    }
}

TEST_F(LevelSimulation, CarrotCountsWhenItComesBeforeTheSpikeTrap)
{
    ASSERT_TRUE(Load("l=10,10\n#\n"));
    level.SpawnUnit("carrot", 100, 100, 0, 0);
    level.SpawnUnit("spiketrap", 100, 100, 0, 0);
    level.SpawnUnit("carrot", 100, 100, 0, 0);
    GameObject* player = level.SpawnUnit("player", 100, 100, 0, 0);
    // Touches are checked in object order: the first carrot is picked, the spike trap then kills
    // the player, and the second carrot is never reached.
    level.CheckTouches(player);
    EXPECT_EQ(level.picked, 1);
    EXPECT_TRUE(player->removed);
    EXPECT_FALSE(All("carrot")[1]->removed);
}

TEST_F(LevelSimulation, FallingPlayerDiesOnASpikeTrapWhileABodyRestsOnIt)
{
    ASSERT_TRUE(Load("l=3,3\n#\n#\n#\n"));
    level.SpawnUnit("spiketrap", 47, 47, 0, 0);
    GameObject* body = level.SpawnUnit("playerdeadl1", 47, 47, 60, 0);
    // 30 ticks of 0.02 seconds let the body fall from z 60. It comes to rest on the trap at z 20
    // instead of the ground, because bodies are blocked by spike traps.
    for (int tick = 0; tick < 30; ++tick) {
        level.Update(0.02f);
    }
    EXPECT_EQ(body->position.z, 20);
    EXPECT_TRUE(body->onGround);

    ASSERT_TRUE(Load("l=3,3\n#\n#\n#\n"));
    level.SpawnUnit("spiketrap", 47, 47, 0, 0);
    level.player = static_cast<Player*>(level.SpawnUnit("player", 47, 47, 60, 0));
    // A player falling onto the same trap is not held up by it, dies, and leaves a playerdead
    // body.
    for (int tick = 0; tick < 30 && level.player != nullptr; ++tick) {
        level.Update(0.02f);
    }
    EXPECT_EQ(level.player, nullptr);
    EXPECT_NE(First("playerdead"), nullptr);
}

TEST_F(LevelSimulation, DoorRisingUnderAPlayerBelowATileCrushesIt)
{
    // A wall on layer 1 (z 32 to 64) over the door's cell.
    ASSERT_TRUE(Load("l=1,1\n#\n##\n#w\n"));
    // The door starts at z -48, linked to 1, with step set to kDepth, and each Tick raises it one
    // pixel: -48 + 13 = -35 after 13 ticks.
    auto* door = static_cast<Door*>(level.SpawnUnit("door", 15, 15, -48, 1));
    door->step = Door::kDepth;
    GameObject* player = level.SpawnUnit("player", 15, 15, 0, 0);
    level.player = static_cast<Player*>(player);
    host.sound.requests.clear();
    int ticks = 0;
    // The 48-tick bound keeps the loop finite if the player is never crushed.
    while (!player->removed && ticks < 48) {
        door->Tick(level);
        ++ticks;
    }
    // Pushed up 12 pixels, the 13th meets the wall.
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(player->position.z, 12);
    EXPECT_EQ(level.player, nullptr);
    EXPECT_EQ(All("blood").size(), 15u);
    // Crushing leaves 15 blood particles but no playerdead body, and the only sound request is
    // stopping the burning loop.
    EXPECT_EQ(First("playerdead"), nullptr);
    EXPECT_EQ(host.sound.requests, std::vector<std::string>{"Stop Burning"});
    // The door was not blocked and goes on rising.
    EXPECT_EQ(door->position.z, -35);
}

TEST_F(LevelSimulation, SpawnerTiming)
{
    // On a 2 x 2 grid, the carrot spawner fires every third tick in cells 0 to 1 on both axes. The
    // cross spawner runs every tick, but its kind is unregistered so it never adds an object.
    ASSERT_TRUE(Load("l=2,2\nspawner=carrot,0,1,0,1,3\nspawner=cross,0,1,0,1,1\n#\n#\n"));
    std::vector<size_t> counts;
    for (int tick = 0; tick < 9; ++tick) {
        level.FixedStep();
        counts.push_back(level.objects.size());
    }
    // Spawns come on ticks 3, 6 and 9, one object each.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    // The generator: the unregistered kind's spawner draws too (two numbers
    // each tick); the carrot's first spawn takes the third tick's first pair,
    // the first number picking the row.
    Osk::RandomGenerator expected;
    // Ticks 1 and 2 each take two numbers for the cross spawner.
    for (int i = 0; i < 4; ++i) {
        expected.Next();
    }
    const int r1 = expected.Next();
    const int r2 = expected.Next();
    const GameObject* carrot = level.objects.front().get();
    // With the range 0 to 1 the cell is value % 2, so an odd r2, say 7, gives column 1 and x 47.
    EXPECT_EQ(carrot->position.x, (r2 % 2) * 32 + 15);
    EXPECT_EQ(carrot->position.y, (r1 % 2) * 32 + 15);
}

TEST_F(LevelSimulation, RemovedObjectsAreDeletedByTheNextWalk)
{
    ASSERT_TRUE(Load("l=3,3\n#P\n"));
    GameObject* player = level.player;
    level.followed = player;
    // Only the flag is set. UpdateObjects deletes the object during its walk and clears the player
    // and followed pointers that named it.
    player->removed = true;
    host.sound.requests.clear();
    level.UpdateObjects(0.01f);
    EXPECT_TRUE(level.objects.empty());
    EXPECT_EQ(level.player, nullptr);
    EXPECT_EQ(level.followed, nullptr);
    // Losing the player also stops the burning loop.
    EXPECT_EQ(host.sound.requests, std::vector<std::string>{"Stop Burning"});
}

TEST_F(LevelSimulation, GoalAndRating)
{
    struct Case {
        int goal, picked;
        bool reached;
    };
    // The goal counts only when it is positive and picked reaches it; reaching it also freezes the
    // player.
    const Case cases[] = {{5, 4, false}, {5, 5, true}, {5, 6, true}, {0, 0, false}, {0, 3, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goal << " " << c.picked);
        ASSERT_TRUE(Load("l=2,1\n#P\n"));
        level.goal = c.goal;
        level.picked = c.picked;
        EXPECT_EQ(level.IsGoalReached(), c.reached);
        EXPECT_EQ(level.player->frozen, c.reached);
    }
    level.player = nullptr;
    level.goal = 1;
    level.picked = 1;
    // Without a player, IsGoalReached still answers from goal and picked.
    EXPECT_TRUE(level.IsGoalReached());
    level.master = 2;
    level.attempt = 2;
    // IsMastered holds while attempt does not exceed master: attempt 2 with master 2 passes,
    // attempt 3 fails.
    EXPECT_TRUE(level.IsMastered());
    level.attempt = 3;
    EXPECT_FALSE(level.IsMastered());
}

TEST_F(LevelSimulation, LinksTriggerTheSameNumber)
{
    GameObject* a = level.SpawnUnit("switch", 0, 0, 0, 2);
    GameObject* b = level.SpawnUnit("door", 0, 0, 0, 2);
    GameObject* c = level.SpawnUnit("door", 0, 0, 0, 3);
    // ActivateLinked triggers every object with the caller's link, the caller included, and leaves
    // the link-3 door alone.
    level.ActivateLinked(a);
    EXPECT_TRUE(a->triggered && b->triggered);
    EXPECT_FALSE(c->triggered);
    // DeactivateLinked called with the door also clears the switch, since both have link 2.
    level.DeactivateLinked(b);
    EXPECT_FALSE(a->triggered || b->triggered);
}

}  // namespace
