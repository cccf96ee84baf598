// The first screen: the splash picture until Escape, Space, the jump or the
// menu action is pressed; then the main menu.
#pragma once

#include "framework/render/XHugeTexture.h"
#include "game/states/GameState.h"

class CGSSplash : public GameState {
public:
    ICloneAble* Clone() const override;
    void Init() override;
    void Exit() override;
    void Update(float seconds) override;
    void Display(XRenderer* renderer) override;

    const XHugeTexture& Picture() const { return picture_; }

private:
    XHugeTexture picture_;
};
