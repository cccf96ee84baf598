// A virtual SDL joystick attached for the length of a test: axes, buttons and
// hats set by the test, rumble recorded.
#pragma once

#include <SDL2/SDL.h>

namespace inputtest {

// Attaches a virtual SDL joystick in the constructor and opens it. Axis, Button and Hat then write
// its inputs and pump SDL so each change is seen at once, and the destructor closes and detaches
// it. Ok() tells whether attaching and opening worked; the setters pass on the opened handle, so
// they work only when it is true.
class VirtualJoystick {
public:
    // With `rumble` the joystick reports rumble and records what it is told.
    VirtualJoystick(int axes, int buttons, int hats, const char* name = "Virtual Pad", bool rumble = false)
    {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        if (rumble) {
            // The rumble callback reaches this object through userdata, so the object must stay
            // where it is, which the deleted copy operations help keep.
            desc.userdata = this;
            desc.Rumble = [](void* self, Uint16 low, Uint16 high) -> int {
                static_cast<VirtualJoystick*>(self)->rumbleLow = low;
                static_cast<VirtualJoystick*>(self)->rumbleHigh = high;
                ++static_cast<VirtualJoystick*>(self)->rumbleCalls;
                return 0;
            };
        }
        // A negative index means attaching failed; id_ then stays -1 and joystick_ stays null.
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex_ >= 0) {
            id_ = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
            joystick_ = SDL_JoystickOpen(deviceIndex_);
        }
    }
    ~VirtualJoystick()
    {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
        }
        // Device indices can shift as joysticks come and go, so the device is found again by its
        // instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        SDL_JoystickUpdate();
    }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;
    bool Ok() const { return joystick_ != nullptr; }
    void Axis(int axis, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        SDL_JoystickUpdate();
    }
    void Button(int button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void Hat(int hat, Uint8 value)
    {
        SDL_JoystickSetVirtualHat(joystick_, hat, value);
        SDL_JoystickUpdate();
    }

    // Written only by the rumble callback: the last low and high motor strengths, and how many
    // requests came.
    Uint16 rumbleLow = 0;
    Uint16 rumbleHigh = 0;
    int rumbleCalls = 0;

private:
    int deviceIndex_ = -1;
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace inputtest
