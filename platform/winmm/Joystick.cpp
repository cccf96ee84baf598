// The multimedia joystick calls over SDL's joysticks: the first two axes as X
// and Y, the third as Z, in winmm's unsigned range.
#include "win32/winmm.h"

#include "../sdl/SdlJoysticks.h"

namespace {

UINT Unsigned(const win32layer::JoystickState& state, size_t axis)
{
    return axis < state.axes.size() ? static_cast<UINT>(state.axes[axis] + 32768) : 32768u;
}

}  // namespace

extern "C" {

UINT WINAPI joyGetNumDevs(void) { return win32layer::SdlJoysticks::Start() ? 16u : 0u; }

MMRESULT WINAPI joyGetPos(UINT id, LPJOYINFO info)
{
    if (info == nullptr || id >= 16) {
        return JOYERR_PARMS;
    }
    if (!win32layer::SdlJoysticks::Start()) {
        return MMSYSERR_NODRIVER;
    }
    win32layer::SdlJoysticks::Refresh();
    win32layer::JoystickInfo device;
    win32layer::JoystickState state;
    if (!win32layer::SdlJoysticks::Info(static_cast<int>(id), &device) ||
        !win32layer::SdlJoysticks::State(device.id, &state)) {
        return JOYERR_UNPLUGGED;
    }
    info->wXpos = Unsigned(state, 0);
    info->wYpos = Unsigned(state, 1);
    info->wZpos = Unsigned(state, 2);
    info->wButtons = 0;
    for (size_t button = 0; button < 4 && button < state.buttons.size(); ++button) {
        if (state.buttons[button]) {
            info->wButtons |= 1u << button;
        }
    }
    return JOYERR_NOERROR;
}

}  // extern "C"
