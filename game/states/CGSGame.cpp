/*
 * Runs the play screen over one Level as a small state machine. Init and NextLevel set the level
 * name, and RestartLevel loads that level, clears the flags and rebuilds the banners. Update
 * handles the shortcut keys, waits out the rating or failure banner and steps the level. When no
 * figure is left, it either counts down a one-second respawn or fails the level once the attempts
 * reach the lives. While playing, the camera follows the player, or the followed object when there
 * is no player.
 */
#include "game/states/CGSGame.h"

#include "Common/text/FormatText.h"
#include "Common/text/StringHelpers.h"
#include "framework/input/XInput.h"
#include "game/objects/Player.h"

namespace {

constexpr int kKeyN = 49;
constexpr uint32_t kActionMenu = 5;
constexpr uint32_t kActionRestart = 6;

// Pixels to tiles: 96 pixels are 3 tiles.
float Tiles(int pixels) { return static_cast<float>(pixels) / 32.0f; }

}  // namespace

CGSGame::CGSGame() : level_(*GameServices::Current()) {}

ICloneAble* CGSGame::Clone() const
{
    // A level owns its mesh and objects, so a copy starts afresh.
    auto* copy = new CGSGame;
    copy->SetClassName("GSGame");
    return copy;
}

void CGSGame::Init()
{
    levelName_ = "tutorial1a";
    finished_ = false;
    respawnTimer_ = 0.0f;
    // Resume also builds the restart banner, which shows the name of the bound key.
    Resume();
    Services().PlayMusic("ingame");
    RestartLevel();
}

void CGSGame::Resume()
{
    restartBanner_ = Banner(&Services(), FormatText("%s to restart", BoundKeyName(Services(), kActionRestart).c_str()),
                            560, false, false, 600);
}

Banner CGSGame::LivesBanner(int attempt, int lives) const
{
    return Banner(&Services(), FormatText("%d/%d", attempt, lives), "Unit.Player.R.1", 602, 6, 192);
}

Banner CGSGame::CarrotCounter() const
{
    return Banner(&Services(), FormatText("%d/%d", level_.picked, level_.goal), "Unit.Carrot", 6, 6, 192);
}

void CGSGame::RestartLevel()
{
    finished_ = false;
    failed_ = false;
    level_.Load(levelName_);
    level_.BuildMesh();
    // A level without a player keeps the previous banners and camera goal.
    if (level_.player == nullptr) {
        return;
    }
    const IntVector3& p = level_.player->position;
    cameraHeightGoal_ = Tiles(p.z);
    level_.AimCamera(Vector3(Tiles(p.x), Tiles(p.y), Tiles(p.z)));
    titleBanner_ = Banner(&Services(), ExpandKeyNames(level_.name), 560, false, false, 6);
    livesBanner_ = LivesBanner(level_.attempt, level_.lives);
    carrotBanner_ = CarrotCounter();
}

void CGSGame::NextLevel()
{
    finished_ = false;
    // The name "done" after the last level switches to the closing screen instead of loading a
    // level.
    if (level_.next == "done") {
        Post("App.ChangeState", "GSDone");
        return;
    }
    levelName_ = level_.next;
    RestartLevel();
}

void CGSGame::Update(float seconds)
{
    if (IsCovered()) {
        return;
    }
    Vantor::XInput* input = Services().Input();
    if (input != nullptr) {
        // Each shortcut acts on release and ends the slice at once, so the level does not step in
        // the same slice.
        if (input->KeyReleasedPressed(kKeyN)) {
            NextLevel();
            return;
        }
        if (input->ReleasedVKeyPressed(static_cast<int>(Services().BoundKey(kActionMenu)))) {
            Post("App.PushState", "GSOptions");
            return;
        }
        if (input->ReleasedVKeyPressed(static_cast<int>(Services().BoundKey(kActionRestart)))) {
            RestartLevel();
            return;
        }
    }
    // While the rating or failure banner plays, the level still steps below. The banner ending
    // moves on or restarts.
    if (finished_) {
        ratingBanner_.Update(seconds);
        if (ratingBanner_.IsFinished()) {
            NextLevel();
            return;
        }
    }
    if (failed_) {
        failureBanner_.Update(seconds);
        if (failureBanner_.IsFinished()) {
            RestartLevel();
            return;
        }
    }
    level_.Update(seconds);
    if (!finished_ && !failed_) {
        if (level_.player == nullptr && level_.followed == nullptr) {
            // A positive timer means a respawn is pending. When it runs out, the attempt count
            // rises, the lives banner is rebuilt and a new player spawns at the level start.
            if (respawnTimer_ > 0.0f) {
                respawnTimer_ -= seconds;
                if (respawnTimer_ <= 0.0f) {
                    respawnTimer_ = 0.0f;
                    ++level_.attempt;
                    livesBanner_ = LivesBanner(level_.attempt, level_.lives);
                    level_.player = static_cast<Player*>(
                        level_.SpawnUnit("player", level_.start.x, level_.start.y, level_.start.z, 0));
                }
            } else if (level_.attempt < level_.lives) {
                respawnTimer_ = 1.0f;
            } else {
                failed_ = true;
                failureBanner_ = Banner(&Services(), "You failed!", 290, true, true, Banner::kCentred);
            }
            return;
        }
        const GameObject* followedObject =
            level_.player != nullptr ? static_cast<const GameObject*>(level_.player) : level_.followed;
        // A frozen object leaves the camera where it is.
        if (!followedObject->frozen) {
            FollowWithCamera(*followedObject, seconds);
        }
        if (level_.IsGoalReached()) {
            // Both pointers are cleared when the goal is reached, so nothing is followed while the
            // rating banner plays.
            level_.player = nullptr;
            level_.followed = nullptr;
            finished_ = true;
            ratingBanner_ = Banner(&Services(), level_.IsMastered() ? "Mastered!" : "Completed!", 290, true, true,
                                   Banner::kCentred);
        }
    }
    // The counter is rebuilt each slice, so it shows the carrots picked so far.
    carrotBanner_ = CarrotCounter();
}

void CGSGame::FollowWithCamera(const GameObject& object, float seconds)
{
    const IntVector3& p = object.position;
    // The height goal changes only on the ground, so jumps and falls do not bob the camera. The
    // target height then eases toward the goal at 3 tiles per second, 0.06 tiles in a 0.02 s
    // slice.
    if (object.onGround) {
        cameraHeightGoal_ = Tiles(p.z);
    }
    const float step = 3.0f * seconds;
    float z = level_.target.z;
    if (z < cameraHeightGoal_) {
        z = std::min(z + step, cameraHeightGoal_);
    } else if (z > cameraHeightGoal_) {
        z = std::max(z - step, cameraHeightGoal_);
    }
    // The target lies 3 tiles below the object in y. The eye is 7 tiles further along y and 3
    // tiles up, so the view keeps a fixed offset.
    level_.target = Vector3(Tiles(p.x), Tiles(p.y) - 3.0f, z);
    level_.eye = Vector3(level_.target.x, level_.target.y + 7.0f, level_.target.z + 3.0f);
}

void CGSGame::Display(XRenderer* renderer)
{
    level_.Render(*renderer);
    carrotBanner_.Draw(*renderer);
    titleBanner_.Draw(*renderer);
    livesBanner_.Draw(*renderer);
    restartBanner_.Draw(*renderer);
    if (finished_) {
        ratingBanner_.Draw(*renderer);
    }
    if (failed_) {
        failureBanner_.Draw(*renderer);
    }
}

std::string CGSGame::ExpandKeyNames(const std::string& text) const
{
    struct Placeholder {
        const char* text;
        uint32_t action;
    };
    // The action numbers follow the player's order 0 to 4, then kActionMenu 5 and kActionRestart
    // 6.
    static const Placeholder kPlaceholders[] = {{"{left}", 0}, {"{right}", 1},   {"{up}", 2},  {"{down}", 3},
                                                {"{jump}", 4}, {"{restart}", 6}, {"{menu}", 5}};
    std::string expanded = text;
    for (const Placeholder& placeholder : kPlaceholders) {
        expanded = Osk::Strings::ReplaceAll(expanded, placeholder.text, BoundKeyName(Services(), placeholder.action));
    }
    return expanded;
}
