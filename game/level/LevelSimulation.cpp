// The level's clock and physics: 50 Hz time slicing, the object passes, the
// spawners, collisions, the two pixel-stepping moves, the player's touches,
// blood, links and the goal.
#include "game/level/Level.h"

#include "Common/core/RandomGenerator.h"
#include "Common/text/FormatText.h"
#include "Common/text/TextFormatter.h"
#include "game/objects/BouncingBody.h"
#include "game/objects/Player.h"

#include <algorithm>

namespace {

// How the object scan of Collides treats a moving object.
enum class Mover { kOther, kPlayer, kBody, kDoor };

// Only the five body kinds listed here count as bodies; "playerdead" and "playerburned" fall
// through to kOther, so they are never stopped by objects, though other movers are still stopped
// by them.
Mover MoverOf(const std::string& kind)
{
    if (kind == "player") {
        return Mover::kPlayer;
    }
    if (kind == "playerdeadl1" || kind == "playerdeadl2" || kind == "playerdeadr1" || kind == "playerdeadr2" ||
        kind == "playerblownup") {
        return Mover::kBody;
    }
    if (kind == "door") {
        return Mover::kDoor;
    }
    return Mover::kOther;
}

// Linear scan over twelve exact kind names; a kind differing in any character does not block.
bool BlocksPlayer(const std::string& kind)
{
    static const char* const kBlockers[] = {"tree",         "fence",         "door",         "switch",
                                            "platform",     "playerburned",  "playerdead",   "playerdeadl1",
                                            "playerdeadl2", "playerblownup", "playerdeadr1", "playerdeadr2"};
    for (const char* blocker : kBlockers) {
        if (kind == blocker) {
            return true;
        }
    }
    return false;
}

// Bodies are stopped by everything that stops the player plus spike traps; kOther and kDoor movers
// always get false here.
bool Blocks(Mover mover, const std::string& kind)
{
    if (mover == Mover::kBody && (kind == "spiketrap" || kind == "platform")) {
        return true;
    }
    return (mover == Mover::kBody || mover == Mover::kPlayer) && BlocksPlayer(kind);
}

}  // namespace

// Splits real time at tick boundaries. For example, with kTickSeconds 0.02, tickTime 0.015 and
// seconds 0.01, the loop runs UpdateObjects(0.005), then FixedStep, then UpdateObjects(0.005), and
// leaves tickTime at 0.005.
void Level::Update(float seconds)
{
    float t = seconds;
    while (t > 0.0f) {
        if (tickTime + t < kTickSeconds) {
            UpdateObjects(t);
            tickTime += t;
            return;
        }
        const float slice = kTickSeconds - tickTime;
        UpdateObjects(slice);
        t -= slice;
        FixedStep();
        tickTime = 0.0f;
    }
}

// Objects flagged removed are erased only here, lazily. RemoveObject runs before the erase frees
// the object, so the player, followed and carrier links are cleared first.
template <typename Visit>
void Level::WalkObjects(Visit visit)
{
    // std::list keeps its nodes in place, so objects appended by a visit are
    // reached by this same walk.
    for (auto it = objects.begin(); it != objects.end();) {
        GameObject* object = it->get();
        if (object->removed) {
            RemoveObject(object);
            // KillPlayer has already cleared player, so the burning check in RemoveObject misses a
            // dead player; this call catches it through its burning flag.
            StopBurningLoopOf(object);
            it = objects.erase(it);
        } else {
            visit(object);
            ++it;
        }
    }
}

void Level::UpdateObjects(float seconds)
{
    WalkObjects([this, seconds](GameObject* object) { object->Update(*this, seconds); });
}

void Level::FixedStep()
{
    // The followed object is dropped once its horizontal speed is exactly zero.
    if (followed != nullptr && followed->vx == 0.0f && followed->vy == 0.0f) {
        followed = nullptr;
    }
    // Spawners run before the tick pass of the same step.
    StepSpawners();
    WalkObjects([this](GameObject* object) { object->Tick(*this); });
}

void Level::StepSpawners()
{
    // The counter reaches interval on every interval-th tick. With interval 3, ticks 1 and 2 skip
    // and tick 3 spawns and resets; an interval of 1 or less spawns every tick.
    for (Spawner& spawner : spawners) {
        ++spawner.counter;
        if (spawner.counter < spawner.interval) {
            continue;
        }
        spawner.counter = 0;
        // Two draws per spawn in a fixed order: the first picks the row and the second the column.
        // Reordering them changes every later random result.
        const int r1 = Osk::rand();
        const int r2 = Osk::rand();
        // The loader refuses empty rectangles; the widths are taken in 64 bits.
        const int64_t columns = int64_t(spawner.xmax) - spawner.xmin + 1;
        const int64_t rows = int64_t(spawner.ymax) - spawner.ymin + 1;
        if (columns <= 0 || rows <= 0) {
            continue;
        }
        SpawnUnit(spawner.kind, CellCentre(r2 % columns + spawner.xmin), CellCentre(r1 % rows + spawner.ymin), -1000,
                  0);
    }
}

void Level::RemoveObject(GameObject* object)
{
    // Riders are released so none keeps a carrier pointer to an object about to be freed.
    object->DetachAllRiders();
    if (object == player) {
        StopSound("Burning");
        player = nullptr;
    }
    if (object == followed) {
        followed = nullptr;
    }
}

void Level::StopBurningLoopOf(const GameObject* object)
{
    // A burning player's loop ends with the player.
    const Player* burningPlayer = dynamic_cast<const Player*>(object);
    if (burningPlayer != nullptr && burningPlayer->burning) {
        StopSound("Burning");
    }
}

// Tile test first, skipped for pushing moves, then the object scan. Any negative corner counts as
// blocked. Cells are 32 pixels wide, so for X 30 and SizeX 4, x0 is 0 and x1 is 33 / 32 = 1, and
// two columns are checked.
bool Level::Collides(GameObject* object, const IntBox& bounds, int dx, int dy, int dz, GameObject*& hit, bool pushing)
{
    hit = nullptr;
    if (!pushing) {
        if (bounds.X() < 0 || bounds.Y() < 0 || bounds.Z() < 0) {
            return true;
        }
        const int64_t x0 = bounds.X() / 32;
        const int64_t y0 = bounds.Y() / 32;
        const int64_t z0 = bounds.Z() / 32;
        const int64_t x1 = (int64_t(bounds.X()) + bounds.SizeX() - 1) / 32;
        const int64_t y1 = (int64_t(bounds.Y()) + bounds.SizeY() - 1) / 32;
        const int64_t z1 = (int64_t(bounds.Z()) + bounds.SizeZ() - 1) / 32;
        // Only the far corner is compared with the grid size, because x0 <= x1 and y0 <= y1.
        // Height in z is unbounded.
        if (x1 >= width || y1 >= height) {
            return true;
        }
        for (int64_t cy = y0; cy <= y1; ++cy) {
            for (int64_t cx = x0; cx <= x1; ++cx) {
                const TileStack& stack = cells[static_cast<size_t>(cy * width + cx)];
                // Layer k is stored at index k + 1 of the stack. Clamping top to size - 2 keeps k
                // + 1 within the stack, so everything above the stack's top is free.
                const int64_t top = std::min<int64_t>(z1, static_cast<int64_t>(stack.size()) - 2);
                for (int64_t k = z0; k <= top; ++k) {
                    if (stack[static_cast<size_t>(k + 1)].solid) {
                        return true;
                    }
                }
            }
        }
    }

    const Mover mover = MoverOf(object->kind);
    if (mover == Mover::kOther || (mover == Mover::kDoor && !pushing)) {
        return false;
    }
    for (const std::unique_ptr<GameObject>& entry : objects) {
        GameObject* other = entry.get();
        if (other == object || !other->BoundsAt(0, 0, 0).Intersects(bounds)) {
            continue;
        }
        // A door pushes each overlapping player by the door's own delta with a non-pushing move,
        // so tiles can stop the player. The door itself is never blocked, and after a crush the
        // scan ends without checking other objects.
        if (mover == Mover::kDoor) {
            if (other->kind != "player") {
                continue;
            }
            if (!MoveObjectBy(other, dx, dy, dz, false)) {
                // Nowhere to go: the door crushes the player.
                KillPlayer(other);
                SpawnBlood(other->position.x, other->position.y, other->position.z);
                StopSound("Burning");
                return false;
            }
            continue;
        }
        // The first blocker in list order becomes hit, which decides what the mover may ride.
        if (Blocks(mover, other->kind)) {
            hit = other;
            return true;
        }
    }
    return false;
}

void Level::RideOnBlocker(GameObject* object, GameObject* hit)
{
    // A tile hit (null) leaves any existing carrier attached.
    if (hit == nullptr || hit == object->carrier) {
        return;
    }
    if (object->carrier != nullptr) {
        object->carrier->DetachRider(object);
    }
    hit->AttachRider(object);
}

// Every object except the argument is tested in place, with zero delta. Any object overlapping a
// blocker becomes that blocker's rider.
void Level::UpdateStanding(GameObject* object)
{
    for (const std::unique_ptr<GameObject>& entry : objects) {
        GameObject* other = entry.get();
        GameObject* hit = nullptr;
        if (other != object && Collides(other, other->BoundsAt(0, 0, 0), 0, 0, 0, hit, false)) {
            RideOnBlocker(other, hit);
        }
    }
}

template <typename Moved>
bool Level::StepPixel(GameObject* object, int axis, int step, bool pushing, Moved moved)
{
    const int sx = axis == 0 ? step : 0;
    const int sy = axis == 1 ? step : 0;
    const int sz = axis == 2 ? step : 0;
    GameObject* hit = nullptr;
    if (Collides(object, object->BoundsAt(sx, sy, sz), sx, sy, sz, hit, pushing)) {
        // Only a step blocked toward +z attaches the object to what it hit.
        if (sz > 0) {
            RideOnBlocker(object, hit);
        }
        return false;
    }
    // The position changes before riders move, so riders are carried the same pixel after their
    // carrier.
    object->position = object->position + IntVector3(sx, sy, sz);
    moved();
    object->MoveRiders(*this, sx, sy, sz);
    return true;
}

// The remainder keeps the fraction below one pixel. For example, x 0.7 plus dx 0.5 gives 1.2,
// which takes one step and leaves 0.2; -0.3 steps -1 and leaves 0.7. Axes advance one pixel each
// in turn, so diagonal moves stagger. A blocked axis has its rest zeroed, which ends the loop for
// that axis.
bool Level::MoveObject(GameObject* object, float dx, float dy, float dz)
{
    object->remainder += Vector3(dx, dy, dz);
    auto pending = [](float r) { return r < 0.0f || r >= 1.0f; };
    bool free = true;
    while (pending(object->remainder.x) || pending(object->remainder.y) || pending(object->remainder.z)) {
        for (int axis = 0; axis < 3; ++axis) {
            float& rest = object->remainder[axis];
            const int step = rest < 0.0f ? -1 : (rest >= 1.0f ? 1 : 0);
            if (step == 0) {
                continue;
            }
            if (!StepPixel(object, axis, step, false, [&rest, step] { rest -= static_cast<float>(step); })) {
                rest = 0.0f;
                free = false;
            }
        }
    }
    return free;
}

// Integer counterpart of MoveObject. pushing is passed through so door moves skip the tile test.
// The result is false if any axis was cut short.
bool Level::MoveObjectBy(GameObject* object, int dx, int dy, int dz, bool pushing)
{
    int count[3] = {dx, dy, dz};
    bool free = true;
    while (count[0] != 0 || count[1] != 0 || count[2] != 0) {
        for (int axis = 0; axis < 3; ++axis) {
            if (count[axis] == 0) {
                continue;
            }
            const int step = count[axis] < 0 ? -1 : 1;
            if (!StepPixel(object, axis, step, pushing, [&count, axis, step] { count[axis] -= step; })) {
                count[axis] = 0;
                free = false;
            }
        }
    }
    return free;
}

// Bounds are taken once, before any reaction. The walk stops as soon as the toucher is flagged
// removed, so a killed player triggers nothing further.
void Level::CheckTouches(GameObject* toucher)
{
    const IntBox bounds = toucher->BoundsAt(0, 0, 0);
    for (const std::unique_ptr<GameObject>& entry : objects) {
        GameObject* other = entry.get();
        if (toucher->removed) {
            return;
        }
        // Objects already flagged removed are skipped, so a carrot is counted only once.
        if (other != toucher && !other->removed && other->BoundsAt(0, 0, 0).Intersects(bounds)) {
            OnPlayerTouch(toucher, other);
        }
    }
}

// This only flags the player. The object stays in the list until the next WalkObjects erases it,
// but player is cleared at once.
void Level::KillPlayer(GameObject* toucher)
{
    toucher->removed = true;
    player = nullptr;
}

void Level::OnPlayerTouch(GameObject* toucher, GameObject* other)
{
    // Only the "player" kind reacts; bodies and other units touching things do nothing.
    if (toucher->kind != "player") {
        return;
    }
    const std::string& kind = other->kind;
    const IntVector3 at = other->position;
    if (kind == "carrot") {
        other->removed = true;
        ++picked;
        PlaySound("Carrot");
    } else if (kind == "spiketrap") {
        KillPlayer(toucher);
        // The body is spawned 12 pixels above the trap's position and is kept there with
        // noGravity.
        GameObject* body = SpawnUnit("playerdead", at.x, at.y, at.z + 12, 0);
        if (body != nullptr) {
            body->image = (toucher->facing & GameObject::kFacingRight) ? "Unit.Player.Dead.R" : "Unit.Player.Dead.L";
            body->noGravity = true;
        }
        SpawnBlood(at.x, at.y, at.z + 12);
        PlaySound(FormatText("Impale.%d", Osk::rand() % 3 + 1));
        StopSound("Burning");
    } else if (kind == "fire") {
        Player* burning = dynamic_cast<Player*>(toucher);
        if (burning != nullptr) {
            burning->StartBurning(*this);
        }
    } else if (kind == "saw") {
        KillPlayer(toucher);
        const bool left = (toucher->facing & GameObject::kFacingLeft) != 0;
        // Index 0 is the half spawned 10 pixels left of the saw with vx -0.9, and index 1 the half
        // 10 pixels right with vx 0.9. The blood is centred between them.
        const char* halves[2] = {left ? "playerdeadl1" : "playerdeadr1", left ? "playerdeadl2" : "playerdeadr2"};
        const int offsets[2] = {-10, 10};
        const float velocities[2] = {-0.9f, 0.9f};
        for (int i = 0; i < 2; ++i) {
            GameObject* half = SpawnUnit(halves[i], at.x + offsets[i], toucher->position.y, at.z + 12, 0);
            if (half != nullptr) {
                half->vx = velocities[i];
                half->StartJump();
            }
        }
        SpawnBlood(at.x, toucher->position.y, at.z + 12);
        PlaySound("Saw");
        StopSound("Burning");
    } else if (kind == "arrowl" || kind == "arrowr") {
        KillPlayer(toucher);
        Player* victim = dynamic_cast<Player*>(toucher);
        if (victim != nullptr) {
            victim->burning = false;
        }
        GameObject* body = SpawnUnit("playerblownup", toucher->position.x, toucher->position.y, toucher->position.z, 0);
        StopSound("Burning");
        if (body == nullptr) {
            return;
        }
        body->StartJump();
        const int facing = toucher->facing;
        // Right is tested before left and down before up. A body facing right and down is flung
        // with vx 2 and vy 2, and one with no facing bits gets zero speed.
        body->vx = (facing & GameObject::kFacingRight) ? 2.0f : ((facing & GameObject::kFacingLeft) ? -2.0f : 0.0f);
        body->vy = (facing & GameObject::kFacingDown) ? 2.0f : ((facing & GameObject::kFacingUp) ? -2.0f : 0.0f);
        followed = body;
        // Nudged along x toward x = 201 until it stands free; where no place
        // on the way is free it stays where it was flung.
        const int startX = body->position.x;
        GameObject* hit = nullptr;
        while (Collides(body, body->BoundsAt(0, 0, 0), 0, 0, 0, hit, false)) {
            // For example, from x 198 the body is tried at 199, 200 and 201; if 201 is still
            // blocked, it goes back to 198.
            if (body->position.x == 201) {
                body->position.x = startX;
                break;
            }
            body->position.x += body->position.x < 201 ? 1 : -1;
        }
    } else if (kind == "rotfire" || kind == "spike") {
        KillPlayer(toucher);
        StopSound("Burning");
    }
}

void Level::SpawnBlood(int x, int y, int z)
{
    // Each offset is the average of ten draws in 0..20 minus 10, so it stays in -10..10 and
    // clusters near 0. For example, a sum of 137 gives 13 - 10 = 3 and vx 0.57.
    for (int particle = 0; particle < 15; ++particle) {
        int sumX = 0;
        int sumY = 0;
        for (int round = 0; round < 10; ++round) {
            sumX += Osk::rand() % 21;
            sumY += Osk::rand() % 21;
        }
        const int ox = sumX / 10 - 10;
        const int oy = sumY / 10 - 10;
        const std::string image = TextFormatter::Begin("Unit.Blood.%1%").Arg(Osk::rand() % 4 + 1).Result();
        GameObject* spawned = SpawnUnit("blood", x + ox, y + oy, z, 0);
        BouncingBody* blood = dynamic_cast<BouncingBody*>(spawned);
        // The random draws for this particle are used up even when no body is spawned.
        if (blood == nullptr) {
            continue;
        }
        blood->image = image;
        blood->vx = static_cast<float>(ox) * 0.19f;
        blood->StartJump();
        blood->lifetime = 5.0f;
    }
}

// Every object sharing the link number is set, the caller included.
void Level::ActivateLinked(GameObject* object)
{
    const int linkNumber = object->link;
    for (const std::unique_ptr<GameObject>& entry : objects) {
        if (entry->link == linkNumber) {
            entry->triggered = true;
        }
    }
}

void Level::DeactivateLinked(GameObject* object)
{
    const int linkNumber = object->link;
    for (const std::unique_ptr<GameObject>& entry : objects) {
        if (entry->link == linkNumber) {
            entry->triggered = false;
        }
    }
}

bool Level::IsGoalReached()
{
    // A goal below 1 is never reached. Once reached, every call freezes the player again.
    if (goal < 1 || picked < goal) {
        return false;
    }
    if (player != nullptr) {
        player->frozen = true;
    }
    return true;
}

bool Level::IsMastered() const { return attempt <= master; }

void Level::PlaySound(const std::string& soundName) { host_.PlaySoundByName(soundName); }

void Level::PlaySoundLooped(const std::string& soundName)
{
    // With no sound service, playing and stopping do nothing.
    XSound* sound = host_.SoundService();
    if (sound != nullptr) {
        sound->PlayLooped(host_.Sound(soundName));
    }
}

void Level::StopSound(const std::string& soundName)
{
    XSound* sound = host_.SoundService();
    if (sound != nullptr) {
        sound->Stop(host_.Sound(soundName));
    }
}
