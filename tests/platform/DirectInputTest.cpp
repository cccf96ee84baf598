/*
 * Tests the DirectInput 8 and winmm joystick layers against SDL input: device listing, object
 * lists, data formats, acquired state from virtual joysticks, and keyboard and mouse state built
 * from pushed SDL events. Devices and Objects gather enumeration callbacks into vectors. The
 * fixture creates a visible window and an ANSI DirectInput object, and releases the object after
 * each test. A device is read in a fixed order: SetDataFormat, Acquire, optionally Poll, then
 * GetDeviceState with the format's size. The winmm tests call joyGetPos directly and through
 * LoadLibraryA, reading virtual joysticks and a mapped game controller.
 */
#include "MessageRecorder.h"
#include "PushedSdlEvents.h"
#include "VirtualJoystick.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using inputtest::VirtualJoystick;
using testsupport::MessageRecorder;

struct Devices {
    std::vector<DIDEVICEINSTANCEA> found;
    // Copies each reported instance into found and continues the enumeration.
    static BOOL CALLBACK Add(LPCDIDEVICEINSTANCEA instance, LPVOID self)
    {
        static_cast<Devices*>(self)->found.push_back(*instance);
        return DIENUM_CONTINUE;
    }
};

struct Objects {
    std::vector<DIDEVICEOBJECTINSTANCEA> found;
    static BOOL CALLBACK Add(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID self)
    {
        static_cast<Objects*>(self)->found.push_back(*object);
        return DIENUM_CONTINUE;
    }
};

class DirectInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("DirectInput", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_NE(window_, nullptr);
        void* made = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &made, nullptr), DI_OK);
        input_ = static_cast<IDirectInput8A*>(made);
    }
    void TearDown() override
    {
        if (input_ != nullptr) {
            input_->Release();
        }
    }

    // Lists the devices of a class, only attached ones by default. The EXPECT marks a failed call
    // without stopping the test.
    std::vector<DIDEVICEINSTANCEA> Enumerate(DWORD deviceClass, DWORD flags = DIEDFL_ATTACHEDONLY)
    {
        Devices devices;
        EXPECT_EQ(input_->EnumDevices(deviceClass, &Devices::Add, &devices, flags), DI_OK);
        return devices.found;
    }

    // Returns null after a failed expectation when the GUID names no device, so callers assert on
    // the result.
    IDirectInputDevice8A* Create(const GUID& guid)
    {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(input_->CreateDevice(guid, &device, nullptr), DI_OK);
        return device;
    }

    static std::vector<DIDEVICEOBJECTINSTANCEA> ObjectsOf(IDirectInputDevice8A* device)
    {
        Objects objects;
        EXPECT_EQ(device->EnumObjects(&Objects::Add, &objects, DIDFT_ALL), DI_OK);
        return objects.found;
    }

    // Every object at its own offset, 4 bytes each.
    static HRESULT FormatAll(IDirectInputDevice8A* device, const std::vector<DIDEVICEOBJECTINSTANCEA>& objects,
                             std::vector<DIOBJECTDATAFORMAT>& entries)
    {
        // Entry i sits at byte 4*i with the object's own type and no GUID, so three objects need
        // 12 bytes. The vector belongs to the caller, which then knows the count and the state
        // size.
        entries.clear();
        for (const DIDEVICEOBJECTINSTANCEA& object : objects) {
            entries.push_back({nullptr, static_cast<DWORD>(4 * entries.size()), object.dwType, 0});
        }
        // Fields in order: struct size, entry size, no flags, total data size, entry count,
        // entries.
        DIDATAFORMAT format{sizeof(DIDATAFORMAT),
                            sizeof(DIOBJECTDATAFORMAT),
                            0,
                            static_cast<DWORD>(4 * entries.size()),
                            static_cast<DWORD>(entries.size()),
                            entries.data()};
        return device->SetDataFormat(&format);
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    IDirectInput8A* input_ = nullptr;
};

TEST_F(DirectInput, OnlyVersionEightIsMade)
{
    void* made = nullptr;
    // A version below 8 is refused and the output pointer is left null.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &made, nullptr), DIERR_NOINTERFACE);
    EXPECT_EQ(made, nullptr);
}

TEST_F(DirectInput, KeyboardMouseThenJoysticksAreListed)
{
    VirtualJoystick pad(2, 3, 1);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    const std::vector<DIDEVICEINSTANCEA> all = Enumerate(DI8DEVCLASS_ALL);
    ASSERT_GE(all.size(), 3u);
    // The keyboard comes first with the system keyboard GUID, the mouse second and joysticks last;
    // game controllers are every device but those two.
    EXPECT_EQ(GET_DIDEVICE_TYPE(all[0].dwDevType), DI8DEVTYPE_KEYBOARD);
    EXPECT_EQ(std::memcmp(&all[0].guidInstance, &GUID_SysKeyboard, sizeof(GUID)), 0);
    EXPECT_EQ(GET_DIDEVICE_TYPE(all[1].dwDevType), DI8DEVTYPE_MOUSE);
    EXPECT_EQ(GET_DIDEVICE_TYPE(all.back().dwDevType), DI8DEVTYPE_JOYSTICK);
    EXPECT_EQ(Enumerate(DI8DEVCLASS_KEYBOARD).size(), 1u);
    EXPECT_EQ(Enumerate(DI8DEVCLASS_GAMECTRL).size(), all.size() - 2);
    EXPECT_TRUE(Enumerate(DI8DEVCLASS_ALL, DIEDFL_FORCEFEEDBACK).empty()) << "no device rumbles";
    IDirectInputDevice8A* device = nullptr;
    // An object GUID such as GUID_XAxis names no device.
    EXPECT_EQ(input_->CreateDevice(GUID_XAxis, &device, nullptr), DIERR_DEVICENOTREG);
}

TEST_F(DirectInput, JoystickObjectsStateAndRange)
{
    // The pad shows up with two axes, one hat and three buttons, giving the six objects checked
    // below.
    VirtualJoystick pad(2, 3, 1);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    // The pad is the last game controller listed.
    const DIDEVICEINSTANCEA instance = Enumerate(DI8DEVCLASS_GAMECTRL).back();
    IDirectInputDevice8A* device = Create(instance.guidInstance);
    ASSERT_NE(device, nullptr);
    const std::vector<DIDEVICEOBJECTINSTANCEA> objects = ObjectsOf(device);
    ASSERT_EQ(objects.size(), 6u);
    const struct {
        const GUID* guid;
        BYTE type;
        const char* name;
    } expected[] = {{&GUID_XAxis, DIDFT_ABSAXIS, "X Axis"},
                    {&GUID_YAxis, DIDFT_ABSAXIS, "Y Axis"},
                    {&GUID_POV, DIDFT_POV, "Hat 0"},
                    {&GUID_Button, DIDFT_PSHBUTTON, "Button 0"},
                    {&GUID_Button, DIDFT_PSHBUTTON, "Button 1"},
                    {&GUID_Button, DIDFT_PSHBUTTON, "Button 2"}};
    // Axes come first, then the hat, then the buttons, each with its GUID type and name.
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(std::memcmp(&objects[i].guidType, expected[i].guid, sizeof(GUID)), 0) << i;
        EXPECT_EQ(DIDFT_GETTYPE(objects[i].dwType), expected[i].type) << i;
        EXPECT_STREQ(objects[i].tszName, expected[i].name);
    }
    // Asks for the X axis range by its object ID; axes span 0 to 65535.
    DIPROPRANGE range{{sizeof range, sizeof(DIPROPHEADER), objects[0].dwType, DIPH_BYID}, 0, 0};
    ASSERT_EQ(device->GetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    EXPECT_EQ(range.lMin, 0);
    EXPECT_EQ(range.lMax, 65535);

    std::vector<DIOBJECTDATAFORMAT> entries;
    // With FormatAll, the X axis sits at 0, Y at 4, the hat at 8, and buttons 0 to 2 at 12, 16 and
    // 20.
    ASSERT_EQ(FormatAll(device, objects, entries), DI_OK);
    std::vector<BYTE> state(4 * entries.size());
    // Before Acquire, neither reading nor polling works.
    EXPECT_EQ(device->GetDeviceState(static_cast<DWORD>(state.size()), state.data()), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
    ASSERT_EQ(device->Acquire(), DI_OK);
    pad.Axis(0, -32768);
    pad.Axis(1, 32767);
    pad.Hat(0, SDL_HAT_LEFT);
    pad.Button(2, true);
    ASSERT_EQ(device->Poll(), DI_OK);
    ASSERT_EQ(device->GetDeviceState(static_cast<DWORD>(state.size()), state.data()), DI_OK);
    DWORD values[3];
    std::memcpy(values, state.data(), sizeof values);
    // X at -32768 reads 0 and Y at 32767 reads 65535. The hat pointing left reads 27000, since POV
    // values count hundredths of a degree clockwise from up. Button 0 is up, and button 2 is down
    // with 0x80.
    EXPECT_EQ(values[0], 0u);
    EXPECT_EQ(values[1], 65535u);
    EXPECT_EQ(values[2], 27000u);
    EXPECT_EQ(state[12], 0);
    EXPECT_EQ(state[20], 0x80);
    EXPECT_EQ(device->GetDeviceState(4, state.data()), DIERR_INVALIDPARAM) << "another size than the format's";

    IDirectInputEffect* effect = nullptr;
    DICONSTANTFORCE force{0};
    DIEFFECT parameters{};
    parameters.dwSize = sizeof parameters;
    parameters.cbTypeSpecificParams = sizeof force;
    parameters.lpvTypeSpecificParams = &force;
    // CreateEffect is unsupported, so it fails and leaves the output null.
    EXPECT_EQ(device->CreateEffect(GUID_ConstantForce, &parameters, &effect, nullptr), DIERR_UNSUPPORTED);
    EXPECT_EQ(effect, nullptr);
    device->Unacquire();
    device->Release();
}

TEST_F(DirectInput, DataFormatOutsideItsDataIsRefused)
{
    IDirectInputDevice8A* device = Create(GUID_SysMouse);
    ASSERT_NE(device, nullptr);
    const std::vector<DIDEVICEOBJECTINSTANCEA> objects = ObjectsOf(device);
    ASSERT_EQ(objects.size(), 6u);
    // Offset 8 plus 4 bytes runs past the 8-byte data, so the format is refused.
    DIOBJECTDATAFORMAT entry{nullptr, 8, objects[0].dwType, 0};
    DIDATAFORMAT format{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), 0, 8, 1, &entry};
    EXPECT_EQ(device->SetDataFormat(&format), DIERR_INVALIDPARAM);
    format.dwObjSize = 16;
    // The offset now fits, so only the entry size of 16 is left to refuse.
    entry.dwOfs = 0;
    EXPECT_EQ(device->SetDataFormat(&format), DIERR_INVALIDPARAM) << "the object size of this platform";
    // Every format was refused, so Acquire fails with DIERR_INVALIDPARAM.
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM) << "no format yet";
    device->Release();
}

TEST_F(DirectInput, KeyboardStateByScanCodeAndMouseMovement)
{
    IDirectInputDevice8A* keyboard = Create(GUID_SysKeyboard);
    IDirectInputDevice8A* mouse = Create(GUID_SysMouse);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(mouse, nullptr);
    // The keyboard's objects are its keys at their DIK codes.
    std::vector<DIOBJECTDATAFORMAT> keys;
    for (const DIDEVICEOBJECTINSTANCEA& object : ObjectsOf(keyboard)) {
        // Each key's instance number equals its offset, so key k is byte k of the 256-byte state.
        EXPECT_EQ(DIDFT_GETINSTANCE(object.dwType), object.dwOfs);
        keys.push_back({&GUID_Key, object.dwOfs, object.dwType, 0});
    }
    DIDATAFORMAT keyFormat{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), 0, 256, static_cast<DWORD>(keys.size()),
                           keys.data()};
    ASSERT_EQ(keyboard->SetDataFormat(&keyFormat), DI_OK);
    std::vector<DIOBJECTDATAFORMAT> entries;
    ASSERT_EQ(FormatAll(mouse, ObjectsOf(mouse), entries), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);

    // Events go to the SDL window behind window_. Three keys go down and the mouse moves, all
    // before TakeWaiting runs and the state is read.
    const Uint32 windowId = SDL_GetWindowID(win32layer::SdlWindowOf(window_));
    const SDL_Scancode pressed[] = {SDL_SCANCODE_Q, SDL_SCANCODE_RCTRL, SDL_SCANCODE_KP_ENTER};
    for (SDL_Scancode scancode : pressed) {
        testsupport::PushSdlKey(windowId, scancode, true);
    }
    testsupport::PushSdlMotion(windowId, 40, 30);
    MessageRecorder::TakeWaiting();
    BYTE state[256];
    ASSERT_EQ(keyboard->GetDeviceState(sizeof state, state), DI_OK);
    // The bytes at the DIK codes of Q, right Ctrl and keypad Enter read 0x80 for pressed.
    EXPECT_EQ(state[0x10], 0x80);
    EXPECT_EQ(state[0x9D], 0x80);
    EXPECT_EQ(state[0x9C], 0x80);
    EXPECT_EQ(state[0x1C], 0) << "Return is another key";
    std::vector<BYTE> mouseState(4 * entries.size());
    ASSERT_EQ(mouse->GetDeviceState(static_cast<DWORD>(mouseState.size()), mouseState.data()), DI_OK);
    // The first two mouse objects give X and Y movement as LONGs. The motion shows once, and a
    // second read finds zero.
    LONG moved[2];
    std::memcpy(moved, mouseState.data(), sizeof moved);
    EXPECT_NE(moved[0], 0);
    ASSERT_EQ(mouse->GetDeviceState(static_cast<DWORD>(mouseState.size()), mouseState.data()), DI_OK);
    std::memcpy(moved, mouseState.data(), sizeof moved);
    EXPECT_EQ(moved[0], 0) << "the movement is reported once";
    EXPECT_EQ(moved[1], 0);
    // The keys are released and the events taken, so the keys don't stay down for later tests.
    for (SDL_Scancode scancode : pressed) {
        testsupport::PushSdlKey(windowId, scancode, false);
    }
    MessageRecorder::TakeWaiting();
    keyboard->Release();
    mouse->Release();
}

TEST(Winmm, BuiltIntoTheLayer)
{
    // Loading WINMM.DLL gives a module whose joyGetPos is the one linked into the program, and
    // freeing it succeeds.
    HMODULE winmm = LoadLibraryA("WINMM.DLL");
    ASSERT_NE(winmm, nullptr);
    auto getPos =
        reinterpret_cast<MMRESULT (*)(UINT, LPJOYINFO)>(reinterpret_cast<void*>(GetProcAddress(winmm, "joyGetPos")));
    ASSERT_EQ(getPos, &joyGetPos);
    EXPECT_NE(GetProcAddress(winmm, "joyGetNumDevs"), nullptr);
    EXPECT_TRUE(FreeLibrary(winmm));
}

TEST(Winmm, JoystickPositionAndButtons)
{
    // There are sixteen joystick slots, 0 to 15. Slot 16 is out of range, and slot 0 reads as
    // unplugged before the pad exists.
    EXPECT_EQ(joyGetNumDevs(), 16u);
    JOYINFO info{};
    EXPECT_EQ(joyGetPos(0, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    EXPECT_EQ(joyGetPos(16, &info), static_cast<MMRESULT>(JOYERR_PARMS));
    VirtualJoystick pad(3, 5, 0);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    // X at -32768 reads 0, the untouched Y sits at the middle 32768, and Z at 32767 reads 65535.
    // Buttons 1 and 4 are pressed, but index 4 is the fifth button, so only JOY_BUTTON2 shows.
    pad.Axis(0, -32768);
    pad.Axis(2, 32767);
    pad.Button(1, true);
    pad.Button(4, true);
    ASSERT_EQ(joyGetPos(0, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.wXpos, 0u);
    EXPECT_EQ(info.wYpos, 32768u);
    EXPECT_EQ(info.wZpos, 65535u);
    EXPECT_EQ(info.wButtons, static_cast<UINT>(JOY_BUTTON2)) << "the first four buttons only";
}

}  // namespace

namespace {

TEST(Winmm, GameControllerIsReadThroughItsMapping)
{
    // A virtual device of controller type with every SDL controller axis and button. Without a
    // mapping the test can't run, so it detaches the device and skips.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual Controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (!SDL_IsGameController(index)) {
        SDL_JoystickDetachVirtual(index);
        GTEST_SKIP() << "SDL gives virtual controllers no mapping";
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    // Left stick X at full right reads 65535, Y stays at 32768, and B gives JOY_BUTTON2.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    JOYINFO info{};
    ASSERT_EQ(joyGetPos(0, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.wXpos, 65535u);
    EXPECT_EQ(info.wYpos, 32768u);
    EXPECT_EQ(info.wButtons, static_cast<UINT>(JOY_BUTTON2)) << "A, B, X, Y are the first four";
    SDL_JoystickClose(joystick);
    // The device is found again by instance ID before detaching, rather than by the earlier index.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
        }
    }
    // Pumps SDL's joystick state so the detach is seen before slot 0 is read again.
    SDL_JoystickUpdate();
    EXPECT_EQ(joyGetPos(0, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED)) << "closed when unplugged";
}

}  // namespace
