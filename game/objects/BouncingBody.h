// Blood and the halves of a sawn player: flung up and sideways, they stop
// sliding when they land; with a lifetime they shrink away after it.
#pragma once

#include "game/objects/GameObject.h"

class BouncingBody : public GameObject {
public:
    // The lifetime of a body that is shrinking.
    static constexpr float kShrinking = -1.0f;

    void Display(Level& level, XRenderer& renderer) override;
    void Update(Level& level, float seconds) override;
    void Tick(Level& level) override;

    float lifetime = 0.0f;  // seconds; 0 never runs out
    float scale = 1.0f;
};
