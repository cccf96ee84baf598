/*
 * Sinks one pixel per tick while anything rides on it, carrying the riders down. It triggers the
 * linked objects when it reaches kDepth. A switch that is not latching rises again once unloaded.
 */
#include "game/objects/Switch.h"

#include "game/level/Level.h"

void Switch::Tick(Level& level)
{
    // The switch moves itself without a collision test.
    if (!riders.empty()) {
        if (step < kDepth) {
            --position.z;
            MoveRiders(level, 0, 0, -1);
            if (++step == kDepth) {
                level.ActivateLinked(this);
                level.PlaySound("Switch");
            }
        }
    } else if (!latching && step > 0) {
        ++position.z;
        MoveRiders(level, 0, 0, 1);
        // The link is released only on the first pixel of the rise, from step 12 to 11.
        if (--step == kDepth - 1) {
            level.DeactivateLinked(this);
        }
    }
    GameObject::Tick(level);
}

void Switch::Display(Level&, XRenderer& renderer) { DisplayBox(renderer, latching ? 0xFF00FF00u : 0xFFFF0000u); }
