/*
 * Keeps a list of the SDL joysticks and game controllers that are open, in the order they were
 * first seen, and answers the layer's questions about them by SDL instance id. Refresh drops the
 * devices SDL reports as detached and opens each newly attached one. Info reads a device by its
 * position in the list, while State and Rumble find it by id, so an id stays valid as the list
 * around it changes. A mapped controller is reported as a fixed set of axes and buttons plus one
 * hat made from its direction pad; any other device is reported with SDL's own axis, button and
 * hat counts. Every call except Count goes through SDL's joystick API, which Start must have
 * brought up; Refresh and Info call Start first.
 */
#include "SdlJoysticks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

namespace win32layer {
namespace {

// The controller parts read from a mapped device, in the order they are reported.
constexpr SDL_GameControllerAxis kControllerAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
// The direction-pad buttons are left out of this list because State reports them as the
// controller's one hat.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

// One opened device; it is kept in the list only once SDL has given it a joystick.
struct OpenDevice {
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // owns the joystick when set
    SDL_Haptic* haptic = nullptr;
    bool hapticRumble = false;

    ~OpenDevice()
    {
        if (haptic != nullptr) {
            SDL_HapticClose(haptic);
        }
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        } else if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
    }
};

// The list is a function-local static, so its destructor runs at exit and closes every device
// still open.
std::vector<std::unique_ptr<OpenDevice>>& Devices()
{
    static std::vector<std::unique_ptr<OpenDevice>> devices;
    return devices;
}

OpenDevice* Find(uint32_t id)
{
    for (const auto& device : Devices()) {
        if (static_cast<uint32_t>(device->id) == id) {
            return device.get();
        }
    }
    return nullptr;
}

}  // namespace

bool SdlJoysticks::Start()
{
    // The lambda runs once for the whole process, so a failed start is never retried. The
    // background hint keeps joystick state updating while no layer window has focus.
    static const bool started = [] {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        SDL_InitSubSystem(SDL_INIT_HAPTIC);  // optional: rumble works without it
        return true;
    }();
    return started;
}

namespace {

// A device whose joystick cannot be opened is dropped here; it is not in the list, so the next
// Refresh tries it again. The haptic interface is opened only when SDL has no native rumble for
// the joystick, so Rumble ends up with at most one way to shake it.
void Open(int index)
{
    auto device = std::make_unique<OpenDevice>();
    if (SDL_IsGameController(index)) {
        device->controller = SDL_GameControllerOpen(index);
        device->joystick = SDL_GameControllerGetJoystick(device->controller);
    } else {
        device->joystick = SDL_JoystickOpen(index);
    }
    if (device->joystick == nullptr) {
        return;
    }
    device->id = SDL_JoystickInstanceID(device->joystick);
    if (SDL_JoystickHasRumble(device->joystick) == SDL_FALSE && SDL_JoystickIsHaptic(device->joystick) == 1) {
        device->haptic = SDL_HapticOpenFromJoystick(device->joystick);
        if (device->haptic != nullptr && SDL_HapticRumbleInit(device->haptic) == 0) {
            device->hapticRumble = true;
        }
    }
    Devices().push_back(std::move(device));
}

}  // namespace

void SdlJoysticks::Refresh()
{
    if (!Start()) {
        return;
    }
    // Brings SDL's joystick state up to date, including attach flags, before the list is checked.
    SDL_JoystickUpdate();
    auto& devices = Devices();
    // Removing detached devices keeps the survivors in order, so a device's position only moves
    // down when an earlier one leaves.
    devices.erase(
        std::remove_if(devices.begin(), devices.end(),
                       [](const auto& device) { return SDL_JoystickGetAttached(device->joystick) == SDL_FALSE; }),
        devices.end());
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // Devices already in the list are matched by instance id and skipped; new ones are
        // appended, which keeps the plug order.
        if (Find(static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(index))) == nullptr) {
            Open(index);
        }
    }
}

int SdlJoysticks::Count() { return static_cast<int>(Devices().size()); }

bool SdlJoysticks::Info(int index, JoystickInfo* info)
{
    if (index < 0 || index >= Count()) {
        return false;
    }
    const OpenDevice& device = *Devices()[static_cast<size_t>(index)];
    info->id = static_cast<uint32_t>(device.id);
    const char* name =
        device.controller != nullptr ? SDL_GameControllerName(device.controller) : SDL_JoystickName(device.joystick);
    info->name = name != nullptr ? name : "Joystick";
    if (device.controller != nullptr) {
        info->axes = static_cast<int>(std::size(kControllerAxes));
        info->buttons = static_cast<int>(std::size(kControllerButtons));
        info->hats = 1;  // the direction pad
    } else {
        info->axes = std::max(0, SDL_JoystickNumAxes(device.joystick));
        info->buttons = std::max(0, SDL_JoystickNumButtons(device.joystick));
        info->hats = std::max(0, SDL_JoystickNumHats(device.joystick));
    }
    // Rumble is reported either when SDL can rumble the joystick directly or when the haptic
    // rumble effect was set up in Open.
    info->rumble = SDL_JoystickHasRumble(device.joystick) == SDL_TRUE || device.hapticRumble;
    return true;
}

bool SdlJoysticks::State(uint32_t id, JoystickState* state)
{
    const OpenDevice* device = Find(id);
    if (device == nullptr || SDL_JoystickGetAttached(device->joystick) == SDL_FALSE) {
        return false;
    }
    // The vectors are emptied first, so the caller can reuse one JoystickState across calls.
    state->axes.clear();
    state->buttons.clear();
    state->hats.clear();
    if (SDL_GameController* controller = device->controller) {
        for (SDL_GameControllerAxis axis : kControllerAxes) {
            state->axes.push_back(SDL_GameControllerGetAxis(controller, axis));
        }
        for (SDL_GameControllerButton button : kControllerButtons) {
            state->buttons.push_back(SDL_GameControllerGetButton(controller, button) != 0);
        }
        // Each pressed direction ORs in its SDL_HAT_ bit. For example, up together with left gives
        // 1 | 8 = 9, and nothing pressed gives 0.
        uint8_t hat = 0;
        hat |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0;
        hat |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0;
        hat |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0;
        hat |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0;
        state->hats.push_back(hat);
        return true;
    }
    SDL_Joystick* joystick = device->joystick;
    for (int axis = 0; axis < SDL_JoystickNumAxes(joystick); ++axis) {
        state->axes.push_back(SDL_JoystickGetAxis(joystick, axis));
    }
    for (int button = 0; button < SDL_JoystickNumButtons(joystick); ++button) {
        state->buttons.push_back(SDL_JoystickGetButton(joystick, button) != 0);
    }
    for (int hat = 0; hat < SDL_JoystickNumHats(joystick); ++hat) {
        state->hats.push_back(SDL_JoystickGetHat(joystick, hat));
    }
    return true;
}

bool SdlJoysticks::Rumble(uint32_t id, uint16_t strength, uint32_t milliseconds)
{
    OpenDevice* device = Find(id);
    if (device == nullptr) {
        return false;
    }
    // Native rumble drives both motors at the same strength, and a strength of 0 stops them.
    if (SDL_JoystickHasRumble(device->joystick) == SDL_TRUE) {
        return SDL_JoystickRumble(device->joystick, strength, strength, milliseconds) == 0;
    }
    if (!device->hapticRumble) {
        return false;
    }
    if (strength == 0 || milliseconds == 0) {
        return SDL_HapticRumbleStop(device->haptic) == 0;
    }
    // Haptic strength is a fraction of full power. For example, 32768 / 65535 comes to about 0.5.
    return SDL_HapticRumblePlay(device->haptic, static_cast<float>(strength) / 65535.0f, milliseconds) == 0;
}

}  // namespace win32layer
