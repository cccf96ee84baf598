/*
 * Tests the level's game objects by loading small text levels through LevelFixture, stepping the
 * level one tick at a time and reading object fields. The checks cover the player's jump,
 * movement, facing, walking pictures, freezing and burning, plus the switch-and-door cycle, riders
 * on carriers including refused cycles, blood lifetime, saw rotation, fire flicker and arrow-trap
 * timing. The GameObjects fixture adds a 20 x 20 field with the player, a one-tick update, and
 * hold and release helpers. These helpers map an action number to a key through TestHost::Key.
 */
#include "LevelFixture.h"

#include "game/objects/BouncingBody.h"
#include "game/objects/Door.h"
#include "game/objects/Player.h"
#include "game/objects/Saw.h"
#include "game/objects/Switch.h"

namespace {

// Builds on LevelFixture, whose level and host these helpers drive.
class GameObjects : public LevelFixture {
protected:
    // A 20 x 20 grass field with the player in its middle.
    Player* Field()
    {
        std::string text = "l=20,20\n";
        for (int row = 0; row < 20; ++row) {
            text += row == 10 ? "#          P\n" : "#\n";
        }
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void; the callers check the returned pointer.
        EXPECT_TRUE(Load(text));
        return level.player;
    }
    // Advances the whole level by one tick's worth of seconds.
    void Tick() { level.Update(Level::kTickSeconds); }
    // Presses the key bound to the action; Let releases it, so a later Hold counts as a new press.
    void Hold(uint32_t action) { host.input.Press(TestHost::Key(action)); }
    void Let(uint32_t action) { host.input.Release(TestHost::Key(action)); }
};

TEST_F(GameObjects, JumpAndFallProfile)
{
    Player* player = Field();
    ASSERT_NE(player, nullptr);
    // A first tick settles the player on the ground before the jump key goes down.
    Tick();
    ASSERT_TRUE(player->onGround);
    Hold(4);
    std::vector<int> heights;
    for (int tick = 0; tick < 16; ++tick) {
        Tick();
        heights.push_back(player->position.z);
    }
    // Up 9, 8, ... 1 (45 pixels), the tenth tick ends the jump, then falls
    // of 1, 2, 3 ... pixels.
    EXPECT_EQ(heights, (std::vector<int>{9, 17, 24, 30, 35, 39, 42, 44, 45, 45, 44, 42, 39, 35, 30, 24}));
    // The jump plays its sound once.
    EXPECT_EQ(host.sound.Played(), std::vector<std::string>{"Play Jump"});
    // Held, the key does not jump again on landing.
    for (int tick = 0; tick < 20; ++tick) {
        Tick();
    }
    // Falling 7, 8 and 9 pixels after 24 brings it down to exactly 0.
    EXPECT_EQ(player->position.z, 0);
    EXPECT_TRUE(player->onGround);
    EXPECT_FALSE(player->jumping);
    EXPECT_EQ(player->fallCounter, 0);
    // Released and pressed anew it jumps; a press while rising does not.
    Let(4);
    // Releasing and pressing again is a fresh press, which starts a second jump.
    Hold(4);
    Tick();
    Tick();
    EXPECT_TRUE(player->jumping);
    // A new press while rising is ignored: after landing, only two jump sounds have been played.
    Let(4);
    Hold(4);
    for (int tick = 0; tick < 30; ++tick) {
        Tick();
    }
    EXPECT_EQ(player->position.z, 0);
    EXPECT_EQ(host.sound.Played().size(), 2u);
}

TEST_F(GameObjects, PlayerKeysAndFacing)
{
    struct Case {
        std::vector<uint32_t> held;
        int dx, dy;
        int facing;
    };
    // Actions 0 to 3 move 3 pixels a tick left, right, up and down; facing bits combine for
    // diagonals, and with no keys the fresh player faces right.
    const Case cases[] = {
        {{}, 0, 0, GameObject::kFacingRight},
        {{0}, -3, 0, GameObject::kFacingLeft},
        {{1}, 3, 0, GameObject::kFacingRight},
        {{2}, 0, -3, GameObject::kFacingUp},
        {{3}, 0, 3, GameObject::kFacingDown},
        {{0, 2}, -3, -3, GameObject::kFacingLeft | GameObject::kFacingUp},
        {{1, 3}, 3, 3, GameObject::kFacingRight | GameObject::kFacingDown},
        // Left wins over right and up over down.
        {{0, 1}, -3, 0, GameObject::kFacingLeft},
        {{2, 3}, 0, -3, GameObject::kFacingUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held.size() << " keys, facing " << c.facing);
        // Released first so keys held for the previous case do not carry into the reloaded field.
        host.input.ReleaseAll();
        Player* player = Field();
        const IntVector3 from = player->position;
        for (const uint32_t action : c.held) {
            Hold(action);
        }
        // Only the objects are updated, so each case measures a single move from the spawn point.
        level.UpdateObjects(Level::kTickSeconds);
        EXPECT_EQ(player->position.x - from.x, c.dx);
        EXPECT_EQ(player->position.y - from.y, c.dy);
        EXPECT_EQ(player->facing, c.facing);
        // moved is set only when some movement key was held.
        EXPECT_EQ(player->moved, !c.held.empty());
    }
    // Releasing up while still holding left clears the up bit.
    host.input.ReleaseAll();
    Player* player = Field();
    Hold(0);
    Hold(2);
    level.UpdateObjects(Level::kTickSeconds);
    Let(2);
    level.UpdateObjects(Level::kTickSeconds);
    // Only the left bit is left in facing.
    EXPECT_EQ(player->facing, GameObject::kFacingLeft);
}

TEST_F(GameObjects, WalkingPictures)
{
    Player* player = Field();
    Tick();
    Hold(0);
    std::vector<std::string> pictures;
    for (int tick = 0; tick < 16; ++tick) {
        Tick();
        pictures.push_back(player->image);
    }
    // Holding left shows frame 1 for indices 0 to 6 and frame 2 for 7 to 14, then frame 1 again at
    // 15.
    EXPECT_EQ(pictures[0], "Unit.Player.L.1");
    EXPECT_EQ(pictures[6], "Unit.Player.L.1");
    EXPECT_EQ(pictures[7], "Unit.Player.L.2");
    EXPECT_EQ(pictures[14], "Unit.Player.L.2");
    EXPECT_EQ(pictures[15], "Unit.Player.L.1");
    // Standing still keeps the last picture.
    Let(0);
    Tick();
    EXPECT_EQ(player->image, "Unit.Player.L.1");
}

TEST_F(GameObjects, FrozenPlayerIgnoresTheKeys)
{
    Player* player = Field();
    player->frozen = true;
    const IntVector3 from = player->position;
    Hold(1);
    Tick();
    // A frozen player does not move even while a key is held.
    EXPECT_EQ(player->position.x, from.x);
}

TEST_F(GameObjects, BurningPlayerRunsTurnsAndBurnsOut)
{
    // A corridor one cell high, eight long, walled at both ends.
    ASSERT_TRUE(Load("l=10,3\n#wwwwwwwwww\n#w   P    w\n#wwwwwwwwww\n"));
    Player* player = level.player;
    Tick();
    host.sound.requests.clear();
    // Calling StartBurning twice starts the looped sound once.
    player->StartBurning(level);
    player->StartBurning(level);
    EXPECT_EQ(host.sound.requests, std::vector<std::string>{"PlayLooped Burning"});
    const int startX = player->position.x;
    Tick();
    // The first burning tick already runs 9 pixels.
    EXPECT_EQ(player->position.x - startX, 9);  // 450 pixels per second
    int turns = 0;
    int previous = player->facing;
    // Runs to the last tick before burning ends, asserting each tick that the walls keep it
    // between x 42 and 278 and counting changes of facing.
    for (int tick = 1; tick < Player::kBurnTicks - 1; ++tick) {
        Tick();
        turns += player->facing != previous;
        previous = player->facing;
        ASSERT_GE(player->position.x, 42);
        ASSERT_LE(player->position.x, 278);
    }
    EXPECT_GT(turns, 10);
    EXPECT_FALSE(player->removed);
    // One tick remains: the counter stands at kBurnTicks - 1 and the player is still present.
    EXPECT_EQ(player->burnCounter, Player::kBurnTicks - 1);
    const IntVector3 at = player->position;
    const bool facesRight = (player->facing & GameObject::kFacingRight) != 0;
    host.sound.requests.clear();
    // This step ends the burn: the player is removed and the level's pointer cleared. A grey
    // "playerburned" body with the dead picture for its last facing is left at the same x, and the
    // loop is stopped.
    level.FixedStep();
    EXPECT_TRUE(player->removed);
    EXPECT_EQ(level.player, nullptr);
    GameObject* body = First("playerburned");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->colour, 0xFF808080u);
    EXPECT_EQ(body->image, facesRight ? "Unit.Player.Dead.R" : "Unit.Player.Dead.L");
    EXPECT_EQ(body->position.x, at.x);
    EXPECT_EQ(host.sound.requests, std::vector<std::string>{"Stop Burning"});
}

TEST_F(GameObjects, SwitchAndDoorCycle)
{
    ASSERT_TRUE(Load("l=6,1\n#1  !\n"));
    auto* sw = static_cast<Switch*>(First("switch"));
    auto* door = static_cast<Door*>(First("door"));
    // Spawned 20 pixels up so it drops onto the switch.
    Player* player = static_cast<Player*>(level.SpawnUnit("player", 15, 15, 20, 0));
    std::vector<int> playerZ;
    for (int tick = 0; tick < 12; ++tick) {
        Tick();
        playerZ.push_back(player->position.z);
    }
    EXPECT_EQ(sw->step, Switch::kDepth);
    EXPECT_EQ(sw->position.z, -12);
    // The player ends at 8, its 20 pixels less the switch's 12, because the switch carries it.
    EXPECT_EQ(playerZ[11], 8);  // the player sinks with the switch
    EXPECT_EQ(player->carrier, sw);
    EXPECT_TRUE(door->triggered);
    EXPECT_EQ(host.sound.Played(), std::vector<std::string>{"Play Switch"});
    // The door, after the switch in the list, starts in the same tick.
    EXPECT_EQ(door->position.z, -1);
    for (int tick = 0; tick < Door::kDepth - 1; ++tick) {
        Tick();
    }
    EXPECT_EQ(door->position.z, -48);
    EXPECT_EQ(door->step, Door::kDepth);
    // The player steps off: the switch rises, the door follows.
    player->removed = true;
    // One tick after the weight goes, the switch has risen one step and the door is already
    // untriggered.
    Tick();
    EXPECT_EQ(sw->step, Switch::kDepth - 1);
    EXPECT_FALSE(door->triggered);
    // Sixty ticks are enough for both to return fully to z 0 and the door's step to 0.
    for (int tick = 0; tick < 60; ++tick) {
        Tick();
    }
    EXPECT_EQ(sw->position.z, 0);
    EXPECT_EQ(door->position.z, 0);
    EXPECT_EQ(door->step, 0);
}

TEST_F(GameObjects, LatchingSwitchStaysDown)
{
    ASSERT_TRUE(Load("l=3,1\n#\n"));
    auto* sw = static_cast<Switch*>(level.SpawnUnit("switch-o", 15, 15, 0, 0));
    GameObject* player = level.SpawnUnit("player", 15, 15, 20, 0);
    for (int tick = 0; tick < 14; ++tick) {
        Tick();
    }
    player->removed = true;
    for (int tick = 0; tick < 14; ++tick) {
        Tick();
    }
    // A "switch-o" stays fully down and triggered after the player leaves.
    EXPECT_EQ(sw->step, Switch::kDepth);
    EXPECT_TRUE(sw->triggered);
}

TEST_F(GameObjects, RidersOnAMovingPlatform)
{
    // Column 1: a 32-pixel platform at a cell's centre (x 47) spans x 31 to 63.
    ASSERT_TRUE(Load("l=3,10\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n##\n# p\n"));
    GameObject* platform = First("platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->vy, 0.5f);
    // z 57 puts the player on the platform's top.
    GameObject* player = level.SpawnUnit("player", 47, 15, 57, 0);  // on the platform's top
    Tick();
    EXPECT_EQ(player->carrier, platform);
    ASSERT_EQ(platform->riders, std::vector<GameObject*>{player});
    // The platform moved once before the player stood on it.
    const int offset = platform->position.y - player->position.y;
    for (int tick = 0; tick < 50; ++tick) {
        Tick();
        // Each tick the rider moves with the platform: the y gap and the player's height stay
        // fixed.
        ASSERT_EQ(platform->position.y - player->position.y, offset);
        ASSERT_EQ(player->position.z, 57);
    }
    // After 50 ticks the platform has moved over 70 pixels from its start.
    EXPECT_GT(platform->position.y, 15 + 70);
    // At the grid's far edge the platform turns back, its rider still on it.
    for (int tick = 0; tick < 200; ++tick) {
        Tick();
    }
    EXPECT_EQ(platform->position.y - player->position.y, offset);
    EXPECT_EQ(platform->vy, -0.5f);
}

TEST_F(GameObjects, NoRiderCycle)
{
    GameObject* a = level.SpawnUnit("player", 0, 0, 0, 0);
    GameObject* b = level.SpawnUnit("player", 0, 0, 0, 0);
    GameObject* c = level.SpawnUnit("player", 0, 0, 0, 0);
    a->AttachRider(b);
    b->AttachRider(c);
    // Refused, since b carries c and a carries b; the next two calls are refused as well, one as a
    // cycle and one as self-carrying.
    c->AttachRider(a);  // a carries c through b
    b->AttachRider(a);
    a->AttachRider(a);
    EXPECT_EQ(a->carrier, nullptr);
    EXPECT_EQ(b->carrier, a);
    EXPECT_EQ(c->carrier, b);
    EXPECT_EQ(a->riders, std::vector<GameObject*>{b});
    // Moving to another carrier leaves the first.
    c->AttachRider(b);
    EXPECT_TRUE(b->IsCarriedBy(a));
    // Attaching c to a takes it off b, leaving b with no riders.
    a->AttachRider(c);
    EXPECT_EQ(c->carrier, a);
    EXPECT_TRUE(b->riders.empty());
    // a, spawned first into an otherwise empty level, is at the list's front; detaching clears c's
    // carrier as well.
    level.objects.front()->DetachAllRiders();
    EXPECT_TRUE(a->riders.empty());
    EXPECT_EQ(c->carrier, nullptr);
}

TEST_F(GameObjects, StandingObjectsRideOnWhatBlocksThemWhereTheyStand)
{
    ASSERT_TRUE(Load("l=20,20\n#\n"));
    GameObject* first = level.SpawnUnit("platform", 100, 100, 64, 0);
    GameObject* second = level.SpawnUnit("platform", 300, 300, 64, 0);
    GameObject* inSecond = level.SpawnUnit("player", 300, 300, 64, 0);
    GameObject* inFirst = level.SpawnUnit("player", 100, 100, 64, 0);
    GameObject* alone = level.SpawnUnit("player", 500, 500, 64, 0);
    ASSERT_NE(alone, nullptr);
    first->AttachRider(inSecond);
    first->AttachRider(alone);
    // The object named is left as it is; the others move to their blocker.
    level.UpdateStanding(inFirst);
    EXPECT_EQ(inSecond->carrier, second);
    EXPECT_EQ(second->riders, std::vector<GameObject*>{inSecond});
    EXPECT_EQ(inFirst->carrier, nullptr);
    EXPECT_EQ(alone->carrier, first) << "blocked by nothing, it keeps its carrier";
    EXPECT_EQ(first->riders, std::vector<GameObject*>{alone});
}

TEST_F(GameObjects, BloodLivesFiveSecondsThenShrinksAway)
{
    ASSERT_TRUE(Load("l=20,20\n#\n"));
    level.SpawnBlood(320, 320, 0);
    auto* blood = dynamic_cast<BouncingBody*>(First("blood"));
    ASSERT_NE(blood, nullptr);
    int ticks = 0;
    while (blood->lifetime != BouncingBody::kShrinking) {
        Tick();
        ++ticks;
    }
    // Five seconds of life come to about 250 ticks, with one tick of tolerance either way.
    EXPECT_GE(ticks, 249);
    EXPECT_LE(ticks, 251);
    // By then the blood has settled: full scale, on the ground and not sliding.
    EXPECT_EQ(blood->scale, 1.0f);
    EXPECT_TRUE(blood->onGround);
    EXPECT_EQ(blood->vx, 0.0f);
    for (int tick = 0; tick < 45; ++tick) {
        Tick();
    }
    // Forty-five ticks of shrinking bring the scale to about 0.1, and ten more remove it.
    EXPECT_NEAR(blood->scale, 0.1f, 0.03f);
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
    }
    EXPECT_TRUE(All("blood").empty());
    // A body without a lifetime stays.
    GameObject* half = level.SpawnUnit("playerdeadl1", 320, 320, 0, 0);
    for (int tick = 0; tick < 400; ++tick) {
        Tick();
    }
    EXPECT_FALSE(half->removed);
}

TEST_F(GameObjects, SawTurnsAndMovesTowardTheCamera)
{
    ASSERT_TRUE(Load("l=3,10\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n"));
    auto* saw = static_cast<Saw*>(level.SpawnUnit("saw-s", 47, 47, -1000, 0));
    std::vector<int> angles;
    for (int tick = 0; tick < 91; ++tick) {
        Tick();
        angles.push_back(saw->angle);
    }
    // The angle drops 4 degrees a tick, wrapping at 0: index 89 reaches 0 and index 90 is 356
    // again, a turn every 90 ticks.
    EXPECT_EQ(angles[0], 356);
    EXPECT_EQ(angles[1], 352);
    EXPECT_EQ(angles[89], 0);
    EXPECT_EQ(angles[90], 356);
    // 75 pixels per second: 1.5 pixels a tick, 136 whole pixels in 91 ticks.
    EXPECT_EQ(saw->position.y, 47 + 136);
    EXPECT_EQ(saw->vy, 0.5f);
}

TEST_F(GameObjects, FireFlickers)
{
    ASSERT_TRUE(Load("l=3,3\n#\n#f\n"));
    GameObject* fire = First("fire");
    std::vector<std::string> pictures;
    for (int tick = 0; tick < 9; ++tick) {
        level.FixedStep();
        pictures.push_back(fire->image + " " + fire->image2);
    }
    // Both pictures show frame 2 for the first seven steps and switch together to frame 1 on the
    // eighth.
    EXPECT_EQ(pictures[0], "Unit.Fire.2 Unit.Fire.Small.2");
    EXPECT_EQ(pictures[6], "Unit.Fire.2 Unit.Fire.Small.2");
    EXPECT_EQ(pictures[7], "Unit.Fire.1 Unit.Fire.Small.1");
}

TEST_F(GameObjects, ArrowTrapsShootWithEvenOdds)
{
    ASSERT_TRUE(Load("l=30,3\n#\n#\n#\n"));
    GameObject* trap = level.SpawnUnit("arrowtrapl", 900, 47, 0, 0);
    int arrows = 0;
    // A default generator replays the draws the trap makes. The first draw is the wait, from 60 to
    // 89 ticks, and the second decides the shot: an odd value shoots.
    Osk::RandomGenerator expected;
    const int wait = expected.Next() % 30 + 60;
    const bool shoots = expected.Next() % 2 == 1;
    level.FixedStep();
    EXPECT_EQ(trap->animCounter, wait);
    arrows = static_cast<int>(All("arrowl").size());
    EXPECT_EQ(arrows, shoots ? 1 : 0);
    if (shoots) {
        GameObject* arrow = First("arrowl");
        // The arrow flies left at one pixel a tick with no gravity.
        EXPECT_EQ(arrow->vx, -1.0f);
        EXPECT_TRUE(arrow->noGravity);
    }
    for (int tick = 0; tick < wait; ++tick) {
        level.FixedStep();
    }
    // The counter runs down to 0 after exactly wait further steps.
    EXPECT_EQ(trap->animCounter, 0);
}

}  // namespace
