// One input device of an input service: its name, the back-end's own data for
// it, the buffer its state is read into and its controls as added.
#pragma once

#include "framework/input/VirtualKeyDef.h"

#include <string>
#include <utility>
#include <vector>

namespace Vantor {

// Defined by the back-end that drives the device.
struct DeviceImpl;

struct InputDevice {
    explicit InputDevice(std::string deviceName = {}, DeviceImpl* deviceImpl = nullptr)
        : name(std::move(deviceName)), impl(deviceImpl)
    {}

    std::string name;
    DeviceImpl* impl = nullptr;  // owned by the back-end
    std::vector<unsigned char> state;
    std::vector<VirtualKeyDef> controls;
    std::vector<VirtualKeyDef> analogControls;
};

}  // namespace Vantor
