/*
 * A Windows input service: keyboard keys come from the input window's key messages, mouse buttons,
 * mouse movement and two game controllers are polled in each Update, and wheel notches arrive
 * through the base message handler. Initialize lays out one virtual key per key number, so vkey n
 * is key n (recorded in deviceLookup_), and registers keyboard, mouse and joystick devices with
 * one control per key. State changes then go through the base's SetVKeyState. Update and the
 * message handler do nothing until Initialize has succeeded, and Release undoes it, also on
 * destruction.
 */
#include "framework/input/CWinInput.h"

#include "framework/input/KeyNames.h"
#include "framework/input/KeyNumbers.h"
#include "win32/win32.h"

namespace Vantor {
namespace {

// One virtual key per key number, so key n is always vkey n.
constexpr int kVKeyCount = kKeyNumberCount;

}  // namespace

// Calls this class's Release explicitly; the base destructor's Release then finds initialized_
// already false and returns at once.
CWinInput::~CWinInput() { CWinInput::Release(); }

// Registers the key as a control of the device, then fills vkey key with that control's indexes,
// keeping vkey number equal to key number. controls_.size() - 1 is the global index
// AddDeviceControl has just given the control. released starts true, so the first press counts for
// ReleasedVKeyPressed.
void CWinInput::AddKey(int device, int key, const std::string& name, int kind)
{
    VirtualKeyDef control(device, name, kind, 0);
    control.firstVKey = key;
    const int deviceControl = AddDeviceControl(device, control);
    VirtualKey& vkey = vkeys_[static_cast<size_t>(key)];
    vkey.name = name;
    vkey.control = static_cast<int>(controls_.size()) - 1;
    vkey.deviceControl = deviceControl;
    vkey.keyNumber = key;
    vkey.released = true;
    deviceLookup_[key] = key;
}

bool CWinInput::Initialize(Osk::IEnvironment* registry, HWND window)
{
    if (initialized_) {
        return true;
    }
    // The base Initialize clears every table, reads the repeat timing and subclasses the window,
    // but leaves initialized_ false; it is set only at the end here.
    if (!XBasicInput::Initialize(registry, window)) {
        return false;
    }
    // The joystick functions are bound at run time. If winmm or either export is missing,
    // AbortInitialize undoes the subclassing and the service stays uninitialised.
    winmm_ = LoadLibraryA("winmm.dll");
    if (winmm_ == nullptr) {
        AbortInitialize();
        return false;
    }
    joyGetPos_ = reinterpret_cast<JoyGetPos>(reinterpret_cast<void*>(GetProcAddress(winmm_, "joyGetPos")));
    joyGetNumDevs_ = reinterpret_cast<JoyGetNumDevs>(reinterpret_cast<void*>(GetProcAddress(winmm_, "joyGetNumDevs")));
    if (joyGetPos_ == nullptr || joyGetNumDevs_ == nullptr) {
        FreeLibrary(winmm_);
        winmm_ = nullptr;
        AbortInitialize();
        return false;
    }
    vkeyCount_ = kVKeyCount;
    // vkey 0 and controls_[0] stand for no key. SetVKeyState ignores vkey 0, and MapKeyToVKey
    // returns 0 when nothing maps.
    vkeys_.assign(kVKeyCount, VirtualKey(0));
    vkeys_[0].name = "No Key";
    VirtualKeyDef none(-1, "", VirtualKeyDef::kNone, 0);
    none.globalIndex = 0;
    none.firstVKey = 0;
    controls_.push_back(none);

    // Devices get indexes 0 (keyboard), 1 (mouse) and 2 (joystick) in this order. SaveBindings
    // stores each key by device name and by its index within the device, so the order of these
    // AddKey calls fixes what saved bindings mean.
    const int keyboard = AddDevice(InputDevice("Keyboard"));
    for (int key = 1; key <= kKeyDelete; ++key) {
        AddKey(keyboard, key, KeyNames::Name(key), VirtualKeyDef::kButton);
    }
    const int mouse = AddDevice(InputDevice("Mouse"));
    for (int key = kMouseMoveLeft; key <= kMouseButtonMiddle; ++key) {
        // Keys 212 to 215 are relative axes, which FirstPressedVKey skips as mouse movement; keys
        // 216 to 218 are buttons.
        const int kind = key <= kMouseMoveDown ? VirtualKeyDef::kRelativeAxis : VirtualKeyDef::kButton;
        AddKey(mouse, key, KeyNames::Name(key), kind);
    }
    // The wheel keys never get a state, but the base handler calls their press handlers once per
    // notch.
    AddKey(mouse, kWheelUp, "Mousewheel up", VirtualKeyDef::kNone);
    AddKey(mouse, kWheelDown, "Mousewheel down", VirtualKeyDef::kNone);
    const int joystick = AddDevice(InputDevice("Joystick"));
    // Keys 219 to 290 cover both controllers. PollController drives only the four directions and
    // buttons 0 and 1 of each.
    for (int key = kController1Left; key < kWheelUp; ++key) {
        AddKey(joystick, key, KeyNames::Name(key), VirtualKeyDef::kButton);
    }
    // Joystick 1 and 2 are listed as devices only when plugged in at start, and they get no
    // controls. Update polls ids 0 and 1 either way.
    if (joyGetNumDevs_() > 0) {
        JOYINFO info{};
        if (joyGetPos_(0, &info) != JOYERR_UNPLUGGED) {
            AddDevice(InputDevice("Joystick 1"));
        }
        if (joyGetPos_(1, &info) != JOYERR_UNPLUGGED) {
            AddDevice(InputDevice("Joystick 2"));
        }
    }
    // This is the starting point of the first frame's movement delta.
    previous_ = CursorIn(window_);
    movement_ = POINT{};
    initialized_ = true;
    return true;
}

bool CWinInput::Release()
{
    if (!initialized_) {
        return true;
    }
    vkeys_.clear();
    vkeyCount_ = 0;
    if (winmm_ != nullptr) {
        FreeLibrary(winmm_);
        winmm_ = nullptr;
    }
    return XBasicInput::Release();
}

// Reads controller id and sets six vkeys from firstKey: left, right, up, down, button 0 and button
// 1. An axis counts as a direction when it lies more than deadZone_ from the centre, 32768. With a
// dead zone of 4000, a wXpos of 20000 is below 28768, so left is down and right is up. A failed
// read, such as from an unplugged controller, leaves the keys as they were.
void CWinInput::PollController(unsigned int id, int firstKey)
{
    JOYINFO info{};
    if (joyGetPos_(id, &info) != JOYERR_NOERROR) {
        return;
    }
    const unsigned int deadZone = static_cast<unsigned int>(deadZone_);
    SetVKeyState(firstKey, info.wXpos < 32768u - deadZone);
    SetVKeyState(firstKey + 1, info.wXpos > 32768u + deadZone);
    SetVKeyState(firstKey + 2, info.wYpos < 32768u - deadZone);
    SetVKeyState(firstKey + 3, info.wYpos > 32768u + deadZone);
    SetVKeyState(firstKey + 4, (info.wButtons & 1u) != 0);
    SetVKeyState(firstKey + 5, (info.wButtons & 2u) != 0);
}

void CWinInput::Update()
{
    if (!initialized_) {
        return;
    }
    // now_ stamps presses for auto-repeat. The changed flags are cleared before any state is set,
    // so VKeyChanged reports only this frame.
    now_ = GetTickCount();
    ClearChangedFlags();
    const POINT cursor = CursorIn(mouseWindow_);
    mouseX_ = cursor.x;
    mouseY_ = cursor.y;
    if (active_) {
        SendEvent(
            tInputEvent(tInputEvent::kMousePosition, tInputEvent::PackPosition(mouseX_, mouseY_), MouseButtons()));
    }
    PollController(0, kController1Left);
    PollController(1, kController2Left);

    const POINT position = CursorIn(window_);
    // The high bit of GetAsyncKeyState gives the button's current state. With the system buttons
    // swapped, the two results are exchanged before they are set.
    const bool left = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    const bool right = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    SetVKeyState(kMouseButtonLeft, swapButtons_ ? right : left);
    SetVKeyState(kMouseButtonRight, swapButtons_ ? left : right);
    SetVKeyState(kMouseButtonMiddle, (GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0);
    // The delta is measured against the previous frame. Going from (100, 50) to (103, 50) with a
    // threshold of 2 gives x = 3 > 2, so move-right is down and the other three are up.
    movement_.x = position.x - previous_.x;
    movement_.y = position.y - previous_.y;
    previous_ = position;
    const int threshold = motionThreshold_;
    SetVKeyState(kMouseMoveLeft, movement_.x < -threshold);
    SetVKeyState(kMouseMoveRight, movement_.x > threshold);
    SetVKeyState(kMouseMoveUp, movement_.y < -threshold);
    SetVKeyState(kMouseMoveDown, movement_.y > threshold);
}

// Bits 16 to 23 of lParam hold the scan code, and bit 24 is the extended flag, which adds 0x80.
// The right arrow's scan code 0x4D with the flag gives 0xCD, 205, its key number. Results up to
// 211 are returned directly.
int CWinInput::KeyOfMessage(WPARAM wParam, LPARAM lParam) const
{
    const int scanCode = static_cast<int>((lParam >> 16) & 0xFF);
    const bool extended = ((lParam >> 24) & 1) != 0;
    const int byScanCode = extended ? (scanCode | 0x80) : scanCode;
    if (scanCode != 0 && byScanCode <= kKeyDelete) {
        return byScanCode;
    }
    // Codes from 240 lie outside the virtual-key table. The table lookup below is reached only
    // when the message carries no scan code or an extended one beyond 211.
    if (wParam >= 240) {
        return 0;
    }
    int key = WinVKeyToKey(static_cast<int>(wParam));
    if (key == kKeyLeftShift && scanCode == kKeyRightShift) {
        return kKeyRightShift;
    }
    if (extended) {
        switch (key) {
        case kKeyReturn: return kKeyNumpadEnter;
        case kKeyLeftControl: return kKeyRightControl;
        case kKeyLeftAlt: return kKeyRightAlt;
        default: return key;
        }
    }
    // Without the extended flag the navigation keys are those of the numeric pad.
    switch (key) {
    case 199: return 71;
    case 200: return 72;
    case 201: return 73;
    case 203: return 75;
    case 205: return 77;
    case 207: return 79;
    case 208: return 80;
    case 209: return 81;
    case 210: return 82;
    case 211: return 83;
    default: return key;
    }
}

// Key messages set key states by key number, which equals the vkey. The base handler always runs
// afterwards to send Windows key events and pass the message on.
LRESULT CWinInput::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (initialized_) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const int key = KeyOfMessage(wParam, lParam);
            if (key == 0) {
                break;
            }
            // A right Alt that directly follows a fresh left Control down is taken as AltGr, and
            // the left Control it produced is released. A left Control that was already held
            // before that down is kept.
            if (key == kKeyRightAlt && lastDownWasLeftControl_ && !leftControlHeldBefore_) {
                SetVKeyState(kKeyLeftControl, false);
            }
            if (key == kKeyLeftControl) {
                // Auto-repeat downs of a held left Control record true here, so a right Alt that
                // follows leaves it held.
                leftControlHeldBefore_ = VKeyPressed(kKeyLeftControl);
                lastDownWasLeftControl_ = true;
            } else {
                lastDownWasLeftControl_ = false;
            }
            SetVKeyState(key, true);
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // Any key up ends the AltGr pairing.
            lastDownWasLeftControl_ = false;
            const int key = KeyOfMessage(wParam, lParam);
            if (key != 0) {
                SetVKeyState(key, false);
            }
            break;
        }
        case WM_ACTIVATE:
            // Keys let go while another window had the keyboard send no key
            // messages here: every held key is released now.
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only keyboard keys are released here; mouse and controller keys are polled again
                // in the next Update.
                for (int key = 1; key <= kKeyDelete; ++key) {
                    SetVKeyState(key, false);
                }
                lastDownWasLeftControl_ = false;
            }
            break;
        default: break;
        }
    }
    return XBasicInput::HandleWindowMessage(window, message, wParam, lParam);
}

}  // namespace Vantor
