// A constant force on one joystick, played as SDL rumble (or haptic rumble)
// at the force's magnitude: 10000 is full strength.
#pragma once

#include "win32/dinput.h"

#include <cstdint>

namespace win32layer {
class DirectInputDevice;
}

namespace win32layer {

class DirectInputEffect final : public IDirectInputEffect {
public:
    // Holds a reference to its device.
    explicit DirectInputEffect(DirectInputDevice* device);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override;
    HRESULT SetParameters(LPCDIEFFECT effect, DWORD flags) override;
    HRESULT Start(DWORD iterations, DWORD flags) override;
    HRESULT Stop() override;

private:
    ~DirectInputEffect() = default;
    HRESULT Play();

    ULONG references_ = 1;
    DirectInputDevice* device_;
    LONG magnitude_ = 0;
    bool playing_ = false;
};

}  // namespace win32layer
