// The numbers of the input contract. A key number names one physical input
// whatever device delivers it: keyboard keys in DirectInput scan-code order,
// then mouse movement and buttons, two game controllers and the wheel. Also
// the modifier bits of key events, the binding modes and the kinds of
// virtual-key handlers.
#pragma once

namespace Vantor {

enum KeyNumber : int {
    kNoKey = 0,
    kKeyEscape = 1,
    kKeyR = 19,
    kKeyReturn = 28,
    kKeyLeftControl = 29,
    kKeyLeftShift = 42,
    kKeyRightShift = 54,
    kKeyLeftAlt = 56,
    kKeySpace = 57,
    kKeyF3 = 61,
    kKeyNumpadEnter = 156,
    kKeyRightControl = 157,
    kKeyRightAlt = 184,
    kKeyUp = 200,
    kKeyLeft = 203,
    kKeyRight = 205,
    kKeyDown = 208,
    kKeyDelete = 211,  // the last keyboard key
    kMouseMoveLeft = 212,
    kMouseMoveRight = 213,
    kMouseMoveUp = 214,
    kMouseMoveDown = 215,
    kMouseButtonLeft = 216,
    kMouseButtonRight = 217,
    kMouseButtonMiddle = 218,
    kController1Left = 219,
    kController1Right = 220,
    kController1Up = 221,
    kController1Down = 222,
    kController1Button0 = 223,  // to button 31 at 254
    kController2Left = 255,
    kController2Right = 256,
    kController2Up = 257,
    kController2Down = 258,
    kController2Button0 = 259,  // to button 31 at 290
    kWheelUp = 291,
    kWheelDown = 292,
    kKeyNumberCount = 293,  // every key number is below
};

// Carried in the param of key events.
enum ModifierBit : int {
    kModifierControl = 1,  // key 29 or 157 held
    kModifierShift = 2,    // key 42 or 54 held
    kModifierAlt = 4,      // key 56 or 184 held
};

// Mouse-button bits of mouse events and of XInput::MouseButtons.
enum MouseButtonBit : int {
    kMouseBitLeft = 1,
    kMouseBitRight = 2,
    kMouseBitMiddle = 4,
};

// When a binding (XInput::AddBinding) is active.
enum BindingMode : int {
    kBindingWhileHeld = 1,
    kBindingWhileUp = 2,
    kBindingOncePerPress = 3,
};

// When a virtual-key handler (XInput::AddVKeyHandler) is called.
enum VKeyHandlerKind : int {
    kHandlerOnRepeat = 1,  // reported down while already held
    kHandlerOnRelease = 2,
    kHandlerOnPress = 3,
};

}  // namespace Vantor
