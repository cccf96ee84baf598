// What the DirectInput input service keeps for one device: the DirectInput
// device, its constant-force effect and the axes and forces that drive it.
#pragma once

#include "win32/dinput.h"

namespace Vantor {

struct DeviceImpl {
    explicit DeviceImpl(IDirectInputDevice8A* inputDevice) : device(inputDevice) {}

    IDirectInputDevice8A* device = nullptr;
    IDirectInputEffect* effect = nullptr;  // none without force feedback
    DWORD forceAxes[2] = {};               // data offsets of the force-feedback axes
    int forceAxisCount = 0;
    LONG forces[2] = {};  // -10000 to 10000
};

}  // namespace Vantor
