/*
 * Switches both flame pictures every 8 ticks, then runs the plain tick.
 */
#include "game/objects/Fire.h"

void Fire::Tick(Level& level)
{
    ++animCounter;
    const bool first = animCounter % 16 >= 8;
    image = first ? "Unit.Fire.1" : "Unit.Fire.2";
    image2 = first ? "Unit.Fire.Small.1" : "Unit.Fire.Small.2";
    GameObject::Tick(level);
}
