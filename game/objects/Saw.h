// A circular saw: its blade turns 4 degrees per tick about its own x axis.
#pragma once

#include "game/objects/GameObject.h"

class Saw : public GameObject {
public:
    void Display(Level& level, XRenderer& renderer) override;
    void Tick(Level& level) override;

    int angle = 0;  // degrees
};
