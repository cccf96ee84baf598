// The player's figure: walks by the bound keys, jumps, touches what it runs
// into, and once set on fire runs on by itself until it burns out.
#pragma once

#include "game/objects/GameObject.h"

class Player : public GameObject {
public:
    // Ticks a burning player lives: 10 seconds.
    static constexpr int kBurnTicks = 500;

    void Display(Level& level, XRenderer& renderer) override;
    void Update(Level& level, float seconds) override;
    void Tick(Level& level) override;

    // Starts the burning loop sound; nothing when already burning.
    void StartBurning(Level& level);

    bool burning = false;
    int burnCounter = 0;
};
