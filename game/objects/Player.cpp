/*
 * Drives the player's figure. Update turns held keys, or the facing of a burning player, into
 * moves along each axis, keeps the facing bits in step, takes jump presses and checks touches
 * before the base update. Tick counts the burn down to a body, picks the walk frame and runs the
 * base physics. Display adds a flame that grows over the burn. The facing bits both record the
 * moves and, while burning, drive them, so a burning player that runs into a wall turns back.
 */
#include "game/objects/Player.h"

#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/input/XInput.h"
#include "framework/render/XRenderer.h"
#include "game/level/Level.h"

namespace {

// The game actions the player reads.
enum Action : uint32_t { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kJump = 4 };

}  // namespace

void Player::Update(Level& level, float seconds)
{
    // A frozen player ignores input but still gets the base velocity and ground handling.
    if (frozen) {
        GameObject::Update(level, seconds);
        return;
    }
    GameHost& host = level.Host();
    Vantor::XInput* input = host.Input();
    // Without an input service, every key reads as not held.
    auto held = [&](uint32_t action) {
        return input != nullptr && input->VKeyPressed(static_cast<int>(host.BoundKey(action)));
    };
    // Burning triples the walking speed, 450 against 150 pixels per second.
    const float walk = burning ? 450.0f : 150.0f;

    // A burning player keeps running the way it faces.
    bool left = burning && (facing & kFacingLeft);
    bool right = burning && (facing & kFacingRight);
    bool up = burning && (facing & kFacingUp);
    bool down = burning && (facing & kFacingDown);
    const bool heldLeft = held(kLeft);
    const bool heldRight = held(kRight);
    const bool heldUp = held(kUp);
    const bool heldDown = held(kDown);
    // A held horizontal key overrides the burning run on that axis. Right is taken only when left
    // is not held, so with both held left wins. Vertical directions not held are dropped, so
    // steering sideways ends a diagonal run.
    if (heldLeft || heldRight) {
        left = heldLeft;
        right = !heldLeft;
        if (!heldUp) {
            up = false;
            facing &= ~kFacingUp;
        }
        if (!heldDown) {
            down = false;
            facing &= ~kFacingDown;
        }
    }
    // A held vertical key works the same way, dropping the horizontal directions not held.
    if (heldUp || heldDown) {
        up = heldUp;
        down = !heldUp;
        if (!heldLeft) {
            left = false;
            facing &= ~kFacingLeft;
        }
        if (!heldRight) {
            right = false;
            facing &= ~kFacingRight;
        }
    }

    struct Move {
        bool wanted;
        float dx, dy;
        int bit, opposite;
    };
    // At 150 pixels per second and a 0.02 s slice, each wanted axis moves 3 pixels. The axes move
    // one after another, so a wall on one does not stop the other.
    const float step = walk * seconds;
    const Move moves[4] = {
        {left, -step, 0.0f, kFacingLeft, kFacingRight},
        {right, step, 0.0f, kFacingRight, kFacingLeft},
        {up, 0.0f, -step, kFacingUp, kFacingDown},
        {down, 0.0f, step, kFacingDown, kFacingUp},
    };
    for (const Move& move : moves) {
        if (!move.wanted) {
            continue;
        }
        if (level.MoveObject(this, move.dx, move.dy, 0.0f)) {
            // A move that succeeds sets its facing bit and clears the opposite one.
            facing = (facing | move.bit) & ~move.opposite;
        } else if (burning) {
            // A refused move by a burning player flips that pair, so it runs the other way from
            // the next slice on.
            facing = (facing | move.opposite) & ~move.bit;
        }
    }

    // The press is taken whether or not it can jump, so a held key never
    // jumps again on landing.
    const bool jumpPressed = input != nullptr && input->ReleasedVKeyPressed(static_cast<int>(host.BoundKey(kJump)));
    if (jumpPressed && onGround && !jumping) {
        StartJump();
        level.PlaySound("Jump");
    }
    // Tick uses moved for the walk frames and clears it.
    if (left || right || up || down) {
        moved = true;
    }
    level.CheckTouches(this);
    GameObject::Update(level, seconds);
}

void Player::Tick(Level& level)
{
    const bool facesRight = (facing & kFacingRight) != 0;
    if (burning) {
        ++burnCounter;
        // After kBurnTicks ticks the player is removed and level.player is cleared, which the play
        // screen treats as a lost life. A grey body facing the same side takes its place.
        if (burnCounter == kBurnTicks) {
            removed = true;
            level.player = nullptr;
            GameObject* body = level.SpawnUnit("playerburned", position.x, position.y, position.z, 0);
            if (body != nullptr) {
                body->colour = 0xFF808080u;
                body->image = facesRight ? "Unit.Player.Dead.R" : "Unit.Player.Dead.L";
            }
            level.StopSound("Burning");
        }
    }
    if (moved) {
        moved = false;
        image = facesRight ? "Unit.Player.R.1" : "Unit.Player.L.1";
        if (!jumping && onGround) {
            ++animCounter;
            // animCounter counts only grounded moving ticks. Frame 1 shows for counts 0 to 7 mod
            // 16 and frame 2 for 8 to 15, while moving in the air always shows frame 1.
            if (animCounter % 16 >= 8) {
                image = facesRight ? "Unit.Player.R.2" : "Unit.Player.L.2";
            }
        }
    }
    GameObject::Tick(level);
}

void Player::Display(Level& level, XRenderer& renderer)
{
    GameObject::Display(level, renderer);
    if (!burning) {
        return;
    }
    const TextureSection flame = level.Host().Section(animCounter % 16 < 8 ? "Unit.Fire.2" : "Unit.Fire.1");
    // The flame grows from half size as the player burns.
    const float f = static_cast<float>(burnCounter) / static_cast<float>(kBurnTicks) + 0.5f;
    const float w = static_cast<float>(flame.width) / 32.0f * f;
    const float h = static_cast<float>(flame.height) / 32.0f * f;
    // The flame sits a quarter tile behind the facing side and 0.45 tiles above the feet.
    const float e = (facing & kFacingRight) ? -0.25f : 0.25f;
    renderer.RenderQuad3D(Vector3(-w / 2 + e, 0.0f, h + 0.45f), Vector3(w / 2 + e, 0.0f, h + 0.45f),
                          Vector3(-w / 2 + e, 0.0f, 0.45f), Vector3(w / 2 + e, 0.0f, 0.45f), &flame, 0xFFFFFFFFu, 0, 0,
                          0, -1);
}

void Player::StartBurning(Level& level)
{
    if (burning) {
        return;
    }
    burning = true;
    // The counter restarts, so both the burn time and the flame size begin from zero.
    burnCounter = 0;
    level.PlaySoundLooped("Burning");
}
