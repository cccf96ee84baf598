// The level loader over arbitrary bytes, then 200 ticks of the simulation
// with held keys taken from the input and the level mesh built. Whatever
// the file holds, loading and playing end without a fault, and afterwards
// the player and the followed body are live objects of the level and every
// rider and carrier agree with each other.
#include "FuzzSupport.h"

#include "../tests/game/ScriptedInput.h"
#include "../tests/support/BlankGameHost.h"

#include "Common/io/MemoryStream.h"
#include "framework/sound/XNullSound.h"
#include "game/level/GameHost.h"
#include "game/level/KindRegistry.h"
#include "game/level/Level.h"
#include "game/objects/GameObject.h"
#include "game/objects/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

// Crowded levels cost the square of their objects per slice; the simulation
// runs on levels up to this many objects.
constexpr size_t kMaxSimulatedObjects = 400;
constexpr int kTicks = 200;

// Sounds, sound service, input and key bindings the level can use.
class FuzzHost : public BlankGameHost {
public:
    XSound::SoundHandle Sound(const std::string&) const override { return 1; }
    XSound* SoundService() const override { return &sound; }
    Vantor::XInput* Input() const override { return &input; }
    uint32_t BoundKey(uint32_t action) const override { return 100 + action; }

    mutable XNullSound sound;
    mutable ScriptedInput input;
};

bool Contains(const Level& level, const GameObject* object)
{
    for (const auto& entry : level.objects) {
        if (entry.get() == object) {
            return true;
        }
    }
    return false;
}

void CheckRiders(const Level& level)
{
    for (const auto& entry : level.objects) {
        const GameObject* object = entry.get();
        if (object->carrier != nullptr) {
            Check(Contains(level, object->carrier));
            const std::vector<GameObject*>& riders = object->carrier->riders;
            Check(std::count(riders.begin(), riders.end(), object) == 1);
            Check(!object->carrier->IsCarriedBy(object));
        }
        for (const GameObject* rider : object->riders) {
            Check(rider->carrier == object);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    FuzzHost host;
    Level level(host);
    MemoryStream in(data, static_cast<uint32_t>(size), 1);
    level.LoadFromStream(in);
    level.BuildMesh();
    if (level.objects.size() <= kMaxSimulatedObjects) {
        for (int tick = 0; tick < kTicks; ++tick) {
            // Five keys (four directions and jump) from one byte of the input.
            const uint8_t keys = size > 0 ? data[static_cast<size_t>(tick) * 7 % size] : 0;
            for (uint32_t action = 0; action < 5; ++action) {
                if (keys & (1u << action)) {
                    host.input.Press(static_cast<int>(host.BoundKey(action)));
                } else {
                    host.input.Release(static_cast<int>(host.BoundKey(action)));
                }
            }
            level.Update(tick % 3 == 0 ? 0.03f : 0.01f);
            if (level.objects.size() > 4 * kMaxSimulatedObjects) {
                break;
            }
        }
    }
    Check(level.player == nullptr || Contains(level, level.player));
    Check(level.followed == nullptr || Contains(level, level.followed));
    CheckRiders(level);
    level.IsGoalReached();
    level.Clear();
    Check(level.objects.empty() && level.player == nullptr);
    return 0;
}
