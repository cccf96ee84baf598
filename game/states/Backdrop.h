// The level "title" as the still backdrop of the menu and closing screens:
// loaded, meshed and looked at from above its player, never updated.
#pragma once

#include "game/level/Level.h"

class XRenderer;

class Backdrop {
public:
    // Loads "title" and sets the camera; a level without a player is looked
    // at from the origin.
    static void Load(Level& level);
};
