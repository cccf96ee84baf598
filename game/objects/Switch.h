// A floor switch that sinks under a load and then triggers the objects of
// its link; a latching switch stays down once pressed.
#pragma once

#include "game/objects/GameObject.h"

class Switch : public GameObject {
public:
    // Pixels the switch sinks, one per tick.
    static constexpr int kDepth = 12;

    explicit Switch(bool latching_) : latching(latching_) {}

    void Display(Level& level, XRenderer& renderer) override;
    void Tick(Level& level) override;

    int step = 0;
    bool latching = false;
};
