// The state of one virtual key of an input service: its name, the control
// behind it, its key number, and the press, release, repeat and changed flags
// that the press-once and auto-repeat rules work on.
#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

struct VirtualKey {
    explicit VirtualKey(int controlIndex = 0) : control(controlIndex) {}

    std::string name;
    int control = 0;         // index into the service's digital controls
    int deviceControl = -1;  // index of that control within its device
    int keyNumber = 0;       // 0: none
    bool pressed = false;
    bool released = false;  // set on every up report, cleared when a press is consumed
    uint32_t time = 0;      // ms of the last press or repeat
    bool firstRepeatPending = false;
    bool changed = false;  // went down or repeated this frame
};

}  // namespace Vantor
