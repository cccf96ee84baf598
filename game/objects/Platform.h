// A moving platform: no gravity, moves by its velocity, reverses at walls
// by its unit flags and carries what stands on it.
#pragma once

#include "game/objects/GameObject.h"

class Platform : public GameObject {
public:
    Platform() { noGravity = true; }

    void Display(Level& level, XRenderer& renderer) override;
};
