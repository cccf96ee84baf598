// A shown, active top-level window whose messages run through a subclass
// manager registered in a registry of its own, as the application hooks its
// main window; SDL events pushed for its SDL window become its messages when
// Pump reads the queue. The layer's test clock runs for the fixture's length.
#pragma once

#include "Common/events/EventListener.h"
#include "Common/services/Environment.h"
#include "framework/app/SubclassManager.h"
#include "framework/input/InputEvent.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

namespace inputtest {

class EventLog : public EventListener<Vantor::tInputEvent> {
public:
    bool ProcessEvent(const Vantor::tInputEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    // The events of one type, as (value, param).
    std::vector<std::pair<int, int>> OfType(int type) const
    {
        std::vector<std::pair<int, int>> found;
        for (const Vantor::tInputEvent& event : events) {
            if (event.type == type) {
                found.emplace_back(event.value, event.param);
            }
        }
        return found;
    }
    std::vector<Vantor::tInputEvent> events;
};

class InputWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        win32layer::UseTestClock(1'000'000'000'000ull);
        static SubclassManager* current = nullptr;
        current = &manager_;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return current->CallHandlers(window, message, wParam, lParam);
        };
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "InputWindowTest";
        RegisterClassA(&windowClass);
        registry_.SetService("SubclassManager", &manager_);
        window_ = CreateWindowExA(0, "InputWindowTest", "Input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 320, 240,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        SDL_Window* sdlWindow = win32layer::SdlWindowOf(window_);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        windowId_ = SDL_GetWindowID(sdlWindow);
        Pump();
        ASSERT_EQ(GetActiveWindow(), window_);
    }

    void TearDown() override
    {
        DestroyWindow(window_);
        Pump();
        registry_.RemoveService("SubclassManager");
        win32layer::UseSystemClock();
    }

    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }

    void AdvanceMs(uint64_t ms) { win32layer::AdvanceTestClock(ms * 1'000'000ull); }

    void PushKey(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = windowId_;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    void PushMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId_;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    void PushButton(Uint8 button, bool down, int x = 10, int y = 20)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId_;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    void PushWheel(int notches)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId_;
        event.wheel.y = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }

    void PushFocus(bool gained)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId_;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
    }

    Osk::IEnvironment& registry_ = Osk::Service::Environment::Instance();
    SubclassManager manager_;
    HWND window_ = nullptr;
    Uint32 windowId_ = 0;
};

// A virtual SDL joystick, detached again with the object.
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
            desc.userdata = this;
            desc.Rumble = [](void* self, Uint16 low, Uint16 high) -> int {
                static_cast<VirtualJoystick*>(self)->rumbleLow = low;
                static_cast<VirtualJoystick*>(self)->rumbleHigh = high;
                ++static_cast<VirtualJoystick*>(self)->rumbleCalls;
                return 0;
            };
        }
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

    Uint16 rumbleLow = 0;
    Uint16 rumbleHigh = 0;
    int rumbleCalls = 0;

private:
    int deviceIndex_ = -1;
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace inputtest
