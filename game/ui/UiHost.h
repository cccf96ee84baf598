// What the game's 2D overlays (banners, menu lists, frame boxes) need of the
// game application beyond the level's needs: fonts by name.
#pragma once

#include "game/level/GameHost.h"

#include <string>

class XFont;

class UiHost : public GameHost {
public:
    // Null for a name the project lacks.
    virtual XFont* Font(const std::string& name) const = 0;
};
