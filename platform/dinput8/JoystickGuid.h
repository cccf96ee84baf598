// The GUIDs of the layer's DirectInput joysticks. They come from the device's
// name and its place among the attached devices of that name, so a device
// keeps its GUID when it is unplugged and plugged in again, as DirectInput
// keeps a device's GUID from session to session.
#pragma once

#include "win32/dinput.h"

#include <cstdint>
#include <string>

namespace win32layer {

class JoystickGuid {
public:
    // `occurrence`: how many attached devices of the same name come before it.
    static GUID Instance(const std::string& name, int occurrence);
    // The force-feedback driver of that device.
    static GUID ForceDriver(const std::string& name, int occurrence);
    // The SDL device now attached under an instance GUID; false when none is.
    static bool Find(const GUID& instance, uint32_t* sdlId);
};

}  // namespace win32layer
