// The body of a player hit by an arrow: flung away, it keeps sliding after
// landing until its unit flags stop it, flickering between two pictures.
#pragma once

#include "game/objects/BouncingBody.h"

class BlownUp : public BouncingBody {
public:
    void Tick(Level& level) override;
};
