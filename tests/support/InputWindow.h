// A shown, active top-level window whose messages run through a subclass
// manager registered as "SubclassManager", as the application hooks its
// main window; SDL events pushed for its SDL window become its messages when
// Pump reads the queue. The layer's test clock runs for the fixture's length.
#pragma once

#include "Common/services/Environment.h"
#include "PushedSdlEvents.h"
#include "framework/app/SubclassManager.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace inputtest {

// Each test gets a new window and manager, but the window class registration and the static
// pointer outlive the test, which is why SetUp points that pointer anew each time.
class InputWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test clock starts at this fixed value and moves only through AdvanceMs, which turns
        // milliseconds into clock units: AdvanceMs(5) adds 5,000,000.
        win32layer::UseTestClock(1'000'000'000'000ull);
        // A captureless lambda can serve as a window procedure but cannot capture manager_, so it
        // reads this static instead. After the first test, RegisterClassA fails and keeps the
        // first lambda, which still finds the current fixture's manager here.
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
        // Dispatches what creating and showing the window queued, before the active window is
        // checked.
        Pump();
        ASSERT_EQ(GetActiveWindow(), window_);
    }

    void TearDown() override
    {
        DestroyWindow(window_);
        // Messages queued by the destruction are dispatched while the manager is still registered.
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
        testsupport::PushSdlKey(windowId_, scancode, down, modifiers);
    }

    void PushMotion(int x, int y) { testsupport::PushSdlMotion(windowId_, x, y); }

    // Button events land at (10, 20) in the window unless a test gives a position.
    void PushButton(Uint8 button, bool down, int x = 10, int y = 20)
    {
        testsupport::PushSdlButton(windowId_, button, down, x, y);
    }

    void PushWheel(int notches) { testsupport::PushSdlWheel(windowId_, notches); }

    void PushFocus(bool gained)
    {
        testsupport::PushSdlWindowEvent(windowId_, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
    }

    // A reference to the process-wide environment that every test shares; TearDown removes the
    // service so no later test finds this fixture's destroyed manager.
    Osk::IEnvironment& registry_ = Osk::Service::Environment::Instance();
    SubclassManager manager_;
    HWND window_ = nullptr;
    Uint32 windowId_ = 0;
};

}  // namespace inputtest
