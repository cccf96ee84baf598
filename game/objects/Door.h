// A door that sinks into the ground while its switch is down and rises
// again when it is released, pushing (or crushing) the player on its way up.
#pragma once

#include "game/objects/GameObject.h"

class Door : public GameObject {
public:
    // Pixels the door sinks, one per tick.
    static constexpr int kDepth = 48;

    void Display(Level& level, XRenderer& renderer) override;
    void Tick(Level& level) override;

    int step = 0;
};
