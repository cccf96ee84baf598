#include "game/objects/BlownUp.h"

void BlownUp::Tick(Level& level)
{
    if (vx != 0.0f || vy != 0.0f) {
        ++animCounter;
        image = animCounter % 16 >= 8 ? "Unit.Player.BlownUp.1" : "Unit.Player.BlownUp.2";
    }
    // The plain tick: unlike a bouncing body it does not stop on landing.
    GameObject::Tick(level);
}
