// SDL's joysticks and game controllers for the layer's winmm and DirectInput:
// the attached devices in plug order, each opened when it appears and closed
// when it goes (checked on every Refresh), their state in SDL's ranges, and
// rumble. A device SDL knows as a game controller is read through its
// controller mapping, any other as a plain joystick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32layer {

struct JoystickState {
    std::vector<int16_t> axes;  // -32768 to 32767
    std::vector<bool> buttons;
    std::vector<uint8_t> hats;  // SDL_HAT_ bits: 1 up, 2 right, 4 down, 8 left
};

struct JoystickInfo {
    uint32_t id = 0;   // stays the same while the device is attached
    std::string name;  // UTF-8
    int axes = 0;
    int buttons = 0;
    int hats = 0;
    bool rumble = false;
};

class SdlJoysticks {
public:
    // Starts SDL's joystick, game-controller and haptic parts once; false when
    // SDL has no joystick support.
    static bool Start();
    // Opens the devices that appeared and closes those that went.
    static void Refresh();
    static int Count();
    static bool Info(int index, JoystickInfo* info);
    // False when the device is gone.
    static bool State(uint32_t id, JoystickState* state);
    // Strength 0 to 65535 on both motors for `milliseconds` (0 stops it);
    // false when the device has no rumble or is gone.
    static bool Rumble(uint32_t id, uint16_t strength, uint32_t milliseconds);
};

}  // namespace win32layer
