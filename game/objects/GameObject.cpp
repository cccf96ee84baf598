/*
 * Holds the behaviour every level object shares. Update applies velocity through Level::MoveObject
 * and reacts to a refused move by the hit flags. It then probes one pixel below to set onGround
 * and to attach the object to whatever it stands on. Tick runs the per-tick rise of a jump or the
 * speeding fall, and fires the arrow traps. The carrier field and the riders list form a two-sided
 * link that AttachRider, DetachRider and DetachAllRiders keep in step. The draw helpers work in
 * tiles of 32 pixels.
 */
#include "game/objects/GameObject.h"

#include "Common/core/RandomGenerator.h"
#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/render/XRenderer.h"
#include "game/level/Level.h"

#include <algorithm>

// The offset is (-10, -10, 0) and each side is 20, so the box is centred on the position in x and
// y and rises from it in z.
GameObject::GameObject() { box.Set(-10, -10, 0, 20, 20, 20); }

// Whoever deletes an object leaves no rider or carrier pointing at it.
GameObject::~GameObject() { DetachAllRiders(); }

IntBox GameObject::BoundsAt(int dx, int dy, int dz) const
{
    IntBox bounds = box;
    // Both the box's own offset and the object's position are added, so (0, 0, 0) gives the box
    // where the object stands now and (0, 0, -1) gives the row of pixels just below it.
    bounds.position = bounds.position + position + IntVector3(dx, dy, dz);
    return bounds;
}

void GameObject::Update(Level& level, float seconds)
{
    if (vx != 0.0f || vy != 0.0f) {
        // Velocity is a factor of speed: with speed 150, vx 1 and a 0.02 s slice, the move is 3
        // pixels.
        const float step = static_cast<float>(speed);
        if (!level.MoveObject(this, step * vx * seconds, step * vy * seconds, 0.0f)) {
            // When the move returns false, only the first set flag acts, checked in the order
            // bounce, remove, stop. With none set, the velocity stays and the next slice tries the
            // move again.
            if (bounceOnHit) {
                vx = -vx;
                vy = -vy;
            } else if (removeOnHit) {
                removed = true;
            } else if (stopOnHit) {
                vx = 0.0f;
                vy = 0.0f;
            }
        }
    }
    // The ground probe is skipped while jumping, so onGround stays false as StartJump left it
    // until the jump ends.
    if (!jumping) {
        GameObject* hit = nullptr;
        // The object struck by the probe, if any, comes back in hit and becomes the carrier.
        onGround = level.Collides(this, BoundsAt(0, 0, -1), 0, 0, -1, hit, false);
        if (onGround) {
            // Touching ground resets the fall, so the next fall starts again at 1 pixel per tick.
            fallCounter = 0;
            // Only a change of support touches the link. Here hit differs from carrier, so a null
            // hit means carrier is set and is released, while a new object takes the rider over.
            if (hit != carrier) {
                if (hit == nullptr) {
                    carrier->DetachRider(this);
                } else {
                    hit->AttachRider(this);
                }
            }
        }
    } else if (carrier != nullptr) {
        // A jump leaves the carrier at once, so the carrier's moves no longer drag the rising
        // object.
        carrier->DetachRider(this);
    }
}

void GameObject::Tick(Level& level)
{
    if (jumping) {
        --jumpCounter;
        // Each tick rises by the decremented counter, so after StartJump sets 10 the rises are 9,
        // 8 ... 1 pixels. A refused rise ends the jump at once.
        if (!level.MoveObject(this, 0.0f, 0.0f, static_cast<float>(jumpCounter))) {
            jumping = false;
            jumpCounter = 0;
        }
        // At zero the jump is over and gravity applies from the next tick.
        if (jumpCounter == 0) {
            jumping = false;
        }
    } else if (!onGround && !noGravity) {
        // The fall grows by one pixel per tick, 1, 2, 3 ..., until Update finds ground and resets
        // it.
        ++fallCounter;
        level.MoveObject(this, 0.0f, 0.0f, static_cast<float>(-fallCounter));
    }
    // A trap counts animCounter down; at zero it reloads 60 to 89 ticks and fires on a coin flip,
    // spawning the arrow kind that matches its own kind at its position.
    if (kind == "arrowtrapl" || kind == "arrowtrapr") {
        if (animCounter == 0) {
            animCounter = Osk::rand() % 30 + 60;
            if (Osk::rand() % 2 == 1) {
                level.SpawnUnit(kind == "arrowtrapl" ? "arrowl-w" : "arrowr-e", position.x, position.y, position.z, 0);
            }
        } else {
            --animCounter;
        }
    }
}

void GameObject::StartJump()
{
    jumping = true;
    jumpCounter = 10;
    onGround = false;
}

bool GameObject::IsCarriedBy(const GameObject* other) const
{
    // The walk starts at this object itself, so an object counts as carried by itself; it ends at
    // the first object without a carrier.
    for (const GameObject* c = this; c != nullptr; c = c->carrier) {
        if (c == other) {
            return true;
        }
    }
    return false;
}

void GameObject::AttachRider(GameObject* rider)
{
    // The call is refused when the rider already rides here, or when this object rides on the
    // rider at any depth, since attaching would close a loop.
    if (rider->carrier == this || IsCarriedBy(rider)) {
        return;
    }
    // A rider has one carrier at a time, so it leaves the old one first and both sides of the link
    // stay consistent.
    if (rider->carrier != nullptr) {
        rider->carrier->DetachRider(rider);
    }
    rider->carrier = this;
    riders.push_back(rider);
}

void GameObject::DetachRider(GameObject* rider)
{
    // Only the rider's current carrier may release it; any other call changes nothing.
    if (rider->carrier != this) {
        return;
    }
    rider->carrier = nullptr;
    riders.erase(std::find(riders.begin(), riders.end(), rider));
}

void GameObject::DetachAllRiders()
{
    if (carrier != nullptr) {
        carrier->DetachRider(this);
    }
    // Each DetachRider removes the front entry, so the loop ends once the list is empty.
    while (!riders.empty()) {
        DetachRider(riders.front());
    }
}

void GameObject::MoveRiders(Level& level, int dx, int dy, int dz)
{
    // The copy fixes the set of riders at the start of the call, even if the moves change riders.
    const std::vector<GameObject*> moving = riders;
    for (GameObject* rider : moving) {
        level.MoveObject(rider, static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
    }
}

void GameObject::DrawUpright(XRenderer& renderer, const TextureSection& section, float width, float height, float y,
                             uint32_t quadColour)
{
    // The corners run top-left, top-right, bottom-left, bottom-right, centred on x = 0 with the
    // bottom edge on z = 0.
    renderer.RenderQuad3D(Vector3(-width / 2, y, height), Vector3(width / 2, y, height), Vector3(-width / 2, y, 0.0f),
                          Vector3(width / 2, y, 0.0f), &section, quadColour, 0, 0, 0, -1);
}

void GameObject::Display(Level& level, XRenderer& renderer) { DisplayScaled(level, renderer, 1.0f); }

void GameObject::DisplayScaled(Level& level, XRenderer& renderer, float scale)
{
    if (image.empty()) {
        return;
    }
    const TextureSection first = level.Host().Section(image);
    const TextureSection second = image2.empty() ? TextureSection() : level.Host().Section(image2);
    // Section sizes are in pixels, so a 64 by 32 picture at scale 1 draws 2 tiles wide and 1 high.
    const float width = static_cast<float>(first.width) / 32.0f * scale;
    const float height = static_cast<float>(first.height) / 32.0f * scale;
    // The second picture is drawn a quarter tile in front and behind, at the size of the first.
    if (hasSecondImage) {
        DrawUpright(renderer, second, width, height, -0.25f, colour);
    }
    DrawUpright(renderer, first, width, height, 0.0f, colour);
    if (hasSecondImage) {
        DrawUpright(renderer, second, width, height, 0.25f, colour);
    }
}

void GameObject::DisplayBox(XRenderer& renderer, uint32_t boxColour)
{
    renderer.SetRenderMode(2);
    renderer.SetState(2, 0, 0);
    // The box is centred in x and y and rises from z = 0, matching how the collision box sits on
    // the position.
    const float w = static_cast<float>(box.SizeX()) / 32.0f;
    const float d = static_cast<float>(box.SizeY()) / 32.0f;
    const float h = static_cast<float>(box.SizeZ()) / 32.0f;
    renderer.RenderBox3D(Vector3(-w / 2, -d / 2, 0.0f), Vector3(w, d, h), boxColour);
    renderer.SetState(2, 1, 0);
    renderer.SetRenderMode(3);
}
