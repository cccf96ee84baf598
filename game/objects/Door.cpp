/*
 * Moves one pixel per tick with tile-ignoring pushes: down while triggered, up when released.
 * Linked objects are triggered at full depth and released on the first step up.
 */
#include "game/objects/Door.h"

#include "game/level/Level.h"

void Door::Tick(Level& level)
{
    if (triggered && step < kDepth) {
        level.MoveObjectBy(this, 0, 0, -1, true);
        if (++step == kDepth) {
            level.ActivateLinked(this);
        }
    } else if (!triggered && step > 0) {
        level.MoveObjectBy(this, 0, 0, 1, true);
        if (--step == kDepth - 1) {
            level.DeactivateLinked(this);
        }
    }
    GameObject::Tick(level);
}

void Door::Display(Level&, XRenderer& renderer) { DisplayBox(renderer, 0xFFFF0000u); }
