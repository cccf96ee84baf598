// A fire on the ground: two flame pictures that flicker every 8 ticks. The
// player catches fire when it touches one.
#pragma once

#include "game/objects/GameObject.h"

class Fire : public GameObject {
public:
    void Tick(Level& level) override;
};
