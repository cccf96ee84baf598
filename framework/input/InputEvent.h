// What the input service sends to its listeners (the GUI displayer): mouse
// positions, typed characters, wheel notches, key changes by Windows code, by
// key number and by virtual key, and bindings that became active. Copied by
// value, text included.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Vantor {

struct tInputEvent {
    enum Type : int32_t {
        kMousePosition = 1,  // value: PackPosition (x, y); param: mouse-button bits
        kCharacter = 2,      // value: key number of the character's Windows key; param: character code
        kWheelUp = 3,        // one notch; value and param as for kMousePosition
        kWheelDown = 4,
        kWindowsKeyDown = 5,  // value: Windows virtual-key code; param: modifier bits
        kWindowsKeyUp = 6,
        kKeyDown = 7,  // value: key number; param: modifier bits
        kKeyUp = 8,
        kVKeyDown = 9,  // value: virtual key; param: modifier bits
        kVKeyUp = 10,
        kBindingActive = 11,  // text: the binding's action name
    };

    tInputEvent(int32_t eventType, int32_t eventValue, int32_t eventParam, std::string eventText = {})
        : type(eventType), value(eventValue), param(eventParam), text(std::move(eventText))
    {}

    // A mouse position in client coordinates as one value, x × 65536 + y,
    // wrapping in 32 bits like the value itself.
    static int32_t PackPosition(int32_t x, int32_t y)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(x) * 65536u + static_cast<uint32_t>(y));
    }

    int32_t type;
    int32_t value;
    int32_t param;
    std::string text;
};

}  // namespace Vantor
