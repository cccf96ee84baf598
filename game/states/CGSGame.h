// The play screen: runs the levels from "tutorial1a" on, follows the player
// with the camera, counts attempts against the lives, rates a finished level
// and shows the counters and messages as banners.
#pragma once

#include "game/level/Level.h"
#include "game/states/GameState.h"
#include "game/ui/Banner.h"

#include <string>

class CGSGame : public GameState {
public:
    CGSGame();

    ICloneAble* Clone() const override;
    void Init() override;
    void Update(float seconds) override;
    void Display(XRenderer* renderer) override;
    void Resume() override;

    void RestartLevel();
    void NextLevel();
    // Every "{left}", "{right}", "{up}", "{down}", "{jump}", "{restart}" and
    // "{menu}" replaced by the name of the key bound to that action.
    std::string ExpandKeyNames(const std::string& text) const;

    Level& CurrentLevel() { return level_; }
    const std::string& LevelName() const { return levelName_; }
    bool Finished() const { return finished_; }
    bool Failed() const { return failed_; }
    float RespawnTimer() const { return respawnTimer_; }
    const Banner& TitleBanner() const { return titleBanner_; }
    const Banner& RestartBanner() const { return restartBanner_; }
    const Banner& CarrotBanner() const { return carrotBanner_; }
    const Banner& LivesBanner() const { return livesBanner_; }
    const Banner& RatingBanner() const { return ratingBanner_; }
    const Banner& FailureBanner() const { return failureBanner_; }

private:
    Banner LivesBanner(int attempt, int lives) const;
    Banner CarrotCounter() const;
    void FollowWithCamera(const GameObject& object, float seconds);

    Level level_;
    float cameraHeightGoal_ = 0.0f;
    bool finished_ = false;
    bool failed_ = false;
    std::string levelName_;
    Banner titleBanner_;
    Banner restartBanner_;
    Banner carrotBanner_;
    Banner livesBanner_;
    Banner ratingBanner_;
    Banner failureBanner_;
    float respawnTimer_ = 0.0f;
};
