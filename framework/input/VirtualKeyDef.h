// The description of one control of an input device (a key, button, axis or
// hat, or a wheel direction): what it is, where its state lies in the
// device's data, which virtual keys stand for it, and its value range.
#pragma once

#include <string>
#include <utility>

namespace Vantor {

struct VirtualKeyDef {
    // What a control is.
    enum Kind : int { kNone = 0, kButton = 1, kAbsoluteAxis = 2, kRelativeAxis = 3, kPointOfView = 4 };
    // Device bits.
    enum : int {
        kKeyboard = 1,
        kMouse = 2,
        kFirstController = 4,
        kSecondController = 8,
        kXAxis = 0x10000,
        kYAxis = 0x20000,
    };

    VirtualKeyDef(int device, std::string controlName, int controlKind, int offset)
        : name(std::move(controlName)), kind(controlKind), dataOffset(offset), deviceIndex(device)
    {}

    std::string name;
    int kind = kNone;
    int dataOffset = 0;
    int typeBits = 0;  // the DirectInput object type; 0 for the wheel entries
    int deviceIndex = -1;
    int globalIndex = -1;
    int firstVKey = -1;
    int analogIndex = -1;
    int deviceControlIndex = -1;
    int deviceBits = 0;
    int windowsCode = 0;  // keyboard keys; 0: none
    int minimum = 0;
    int maximum = 65535;
    int value = 0;
};

}  // namespace Vantor
