// Everything that lives in a level besides the tiles: the player, bodies,
// blood, doors, switches, platforms, saws, fires, traps, arrows, carrots and
// scenery. The level creates objects by kind, owns them, updates them once
// per time slice, ticks them at 50 Hz and has them draw themselves. The base
// class carries the physics steps (velocity moves, jumping, falling) and the
// riders relation: objects standing on another are carried by its moves.
#pragma once

#include "Common/Grafik/math/IntBox.h"
#include "Common/Grafik/math/IntVector3.h"
#include "Common/Grafik/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class Level;
class XRenderer;
struct TextureSection;

class GameObject {
public:
    // Bits of `facing`.
    static constexpr int kFacingRight = 1;
    static constexpr int kFacingLeft = 2;
    static constexpr int kFacingUp = 4;
    static constexpr int kFacingDown = 8;

    GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    virtual ~GameObject();

    // Drawn around the object's own origin in tile units; the level has set
    // the world transform to the object's position.
    virtual void Display(Level& level, XRenderer& renderer);
    // Once per time slice.
    virtual void Update(Level& level, float seconds);
    // Once per 50 Hz tick.
    virtual void Tick(Level& level);
    // Refused when it would make this object ride on its own rider.
    virtual void AttachRider(GameObject* rider);
    virtual void DetachRider(GameObject* rider);

    // The collision box at the position moved by (dx, dy, dz).
    IntBox BoundsAt(int dx, int dy, int dz) const;
    // Leaves the carrier, then lets every rider go.
    void DetachAllRiders();
    // Moves each object riding when the call starts by whole pixels.
    void MoveRiders(Level& level, int dx, int dy, int dz);
    // Whether `other` is this object or carries it, directly or further down.
    bool IsCarriedBy(const GameObject* other) const;
    // Leaves the ground for a jump that rises 9, 8, ... 1 pixels on the
    // next ticks.
    void StartJump();

    IntVector3 position;
    Vector3 remainder;  // sub-pixel movement not yet applied
    std::string image;  // section name; empty = nothing drawn
    std::string image2;
    IntBox box;  // relative to position
    uint32_t colour = 0xFFFFFFFFu;
    bool removed = false;
    bool onGround = false;
    bool jumping = false;
    int jumpCounter = 0;  // pixels of the next rise + 1
    int fallCounter = 0;  // ticks in free fall: the fall speed in pixels per tick
    std::string kind;
    int animCounter = 0;
    float vx = 0.0f;  // velocity factors: pixels per second = factor x speed
    float vy = 0.0f;
    int speed = 150;
    bool noGravity = false;
    bool frozen = false;
    bool moved = false;
    bool hasSecondImage = false;
    int link = 0;
    bool triggered = false;
    bool castsShadow = true;
    bool stopOnHit = false;
    bool removeOnHit = true;
    bool bounceOnHit = false;
    int facing = kFacingRight;
    std::vector<GameObject*> riders;  // not owned
    GameObject* carrier = nullptr;    // not owned

protected:
    // An upright quad of the section's size in the x-z plane at depth y.
    static void DrawUpright(XRenderer& renderer, const TextureSection& section, float width, float height, float y,
                            uint32_t colour);
    // The base display with the picture's size scaled.
    void DisplayScaled(Level& level, XRenderer& renderer, float scale);
    // Doors, switches and platforms: a box of the collision box's size.
    void DisplayBox(XRenderer& renderer, uint32_t boxColour);
};
