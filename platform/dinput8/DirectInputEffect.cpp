/*
 * Plays a DirectInput constant force as SDL rumble on its device's joystick. It asks JoystickId at
 * every call, so it follows the SDL device the last Acquire found. Each effect keeps its device
 * alive by a reference taken in the constructor and dropped in Release, which also stops the
 * rumble.
 */
#include "DirectInputEffect.h"

#include "DirectInputDevice.h"

#include "../sdl/SdlJoysticks.h"

#include <cstdlib>

namespace win32layer {
namespace {

// Rumble runs until it is stopped or changed.
constexpr uint32_t kForever = 0xFFFFFFFFu;

}  // namespace

DirectInputEffect::DirectInputEffect(DirectInputDevice* device) : device_(device) { device_->AddRef(); }

HRESULT DirectInputEffect::QueryInterface(REFIID, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    return E_NOINTERFACE;
}

ULONG DirectInputEffect::Release()
{
    const ULONG left = --references_;
    if (left == 0) {
        SdlJoysticks::Rumble(device_->JoystickId(), 0, 0);
        device_->Release();
        delete this;
    }
    return left;
}

HRESULT DirectInputEffect::SetParameters(LPCDIEFFECT effect, DWORD flags)
{
    if (effect == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    if ((flags & DIEP_TYPESPECIFICPARAMS) != 0) {
        if (effect->lpvTypeSpecificParams == nullptr || effect->cbTypeSpecificParams < sizeof(DICONSTANTFORCE)) {
            return DIERR_INVALIDPARAM;
        }
        // A changed magnitude takes effect at once below when the effect is already playing.
        magnitude_ = static_cast<const DICONSTANTFORCE*>(effect->lpvTypeSpecificParams)->lMagnitude;
    }
    if ((flags & DIEP_START) != 0) {
        playing_ = true;
    }
    // Without DIEP_START and while stopped, the parameters are only stored.
    return playing_ ? Play() : DI_OK;
}

HRESULT DirectInputEffect::Start(DWORD, DWORD)
{
    playing_ = true;
    return Play();
}

HRESULT DirectInputEffect::Stop()
{
    playing_ = false;
    SdlJoysticks::Rumble(device_->JoystickId(), 0, 0);
    return DI_OK;
}

HRESULT DirectInputEffect::Play()
{
    // The sign is ignored, so ±5000 gives 5000 * 65535 / 10000 = 32767. Magnitudes beyond full
    // strength clamp to 65535, and zero passes duration 0, which stops the rumble.
    const long strength = std::labs(static_cast<long>(magnitude_)) * 65535 / DI_FFNOMINALMAX;
    const uint16_t rumble = static_cast<uint16_t>(strength > 65535 ? 65535 : strength);
    return SdlJoysticks::Rumble(device_->JoystickId(), rumble, rumble == 0 ? 0 : kForever) ? DI_OK : DIERR_INPUTLOST;
}

}  // namespace win32layer
