// The closing screen after the last level: two centred lines over the still
// "title" level, until Escape or a confirm key returns to the main menu.
#pragma once

#include "game/level/Level.h"
#include "game/states/GameState.h"

#include <string>

class CGSDone : public GameState {
public:
    CGSDone();

    ICloneAble* Clone() const override;
    void Init() override;
    void Update(float seconds) override;
    void Display(XRenderer* renderer) override;

    void DrawCentredText(XRenderer& renderer, int y, const std::string& text) const;

private:
    Level level_;
};
