/*
 * Counts a body's lifetime down in real time, then shrinks its scale by one per second until it
 * reaches zero and is removed. Drawing uses that scale, and landing zeroes horizontal speed.
 */
#include "game/objects/BouncingBody.h"

void BouncingBody::Update(Level& level, float seconds)
{
    if (lifetime == kShrinking) {
        scale -= seconds;
        if (scale <= 0.0f) {
            scale = 0.0f;
            removed = true;
            return;
        }
    } else if (lifetime > 0.0f) {
        lifetime -= seconds;
        if (lifetime <= 0.0f) {
            lifetime = kShrinking;
        }
    }
    GameObject::Update(level, seconds);
}

void BouncingBody::Tick(Level& level)
{
    if (onGround) {
        vx = 0.0f;
    }
    GameObject::Tick(level);
}

void BouncingBody::Display(Level& level, XRenderer& renderer) { DisplayScaled(level, renderer, scale); }
