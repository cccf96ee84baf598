/*
 * Tests the CKettor input library against a test window: keys, mouse motion and buttons come from
 * SDL events pushed to the window, and game controllers from SDL virtual joysticks. Start
 * initialises the library on the window, attaches an event log and polls once. Each Frame then
 * pumps pushed events into the window before polling, so a pushed event is seen only after a
 * Frame. The tests cover key numbers, virtual keys and their names, analog controls, saved
 * bindings, force feedback, focus loss and loading the library as a DLL.
 */
#include "InputEventLog.h"
#include "InputWindow.h"
#include "VirtualJoystick.h"

#include "CKettor.h"
#include "framework/input/KeyNumbers.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vantor;
using inputtest::EventLog;
using inputtest::VirtualJoystick;

// CKettor over the layer's DirectInput: keys from pushed SDL events, game
// controllers from SDL's virtual joysticks.
class Kettor : public inputtest::InputWindow {
protected:
    void TearDown() override
    {
        // log_ is declared after input_ and so is destroyed before it; removing the listeners
        // first keeps input_ from holding a pointer to it.
        input_.RemoveAllListeners();
        input_.Release();
        InputWindow::TearDown();
    }

    void Start()
    {
        // A failed ASSERT inside this helper returns only from Start; the calling test carries on.
        ASSERT_TRUE(input_.Initialize(&registry_, window_));
        input_.AddListener(&log_);
        input_.Update();  // the first poll acquires the devices
    }

    // Reads the queue into the window and polls the devices, as a frame does.
    void Frame()
    {
        Pump();
        input_.Update();
    }

    int VKeyNamed(const std::string& name) const
    {
        // Scans every virtual key for an exact name; the 0 returned when none matches is the "No
        // Key" entry.
        for (int vkey = 0; vkey < input_.VKeyCount(); ++vkey) {
            if (input_.VKeyName(vkey) == name) {
                return vkey;
            }
        }
        return 0;
    }

    CKettor input_;
    EventLog log_;
};

// name labels the test instance, scancode and modifiers are pushed, and key is the expected key
// number.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 modifiers;
    int key;
};

class KettorKeys : public Kettor, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KettorKeys, KeyHoldsItsKeyNumberUntilReleased)
{
    const KeyCase& key = GetParam();
    Start();
    PushKey(key.scancode, true, key.modifiers);
    Frame();
    EXPECT_TRUE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), input_.MapKeyToVKey(key.key));
    // KeyReleasedPressed reports the press on the first frame after it and not again while the key
    // stays down.
    EXPECT_TRUE(input_.KeyReleasedPressed(key.key));
    Frame();
    EXPECT_FALSE(input_.KeyReleasedPressed(key.key)) << "once per press";
    PushKey(key.scancode, false);
    Frame();
    EXPECT_FALSE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, KettorKeys,
    ::testing::Values(KeyCase{"A", SDL_SCANCODE_A, KMOD_NONE, 30}, KeyCase{"Q", SDL_SCANCODE_Q, KMOD_NONE, 16},
                      KeyCase{"Z", SDL_SCANCODE_Z, KMOD_NONE, 44}, KeyCase{"Digit1", SDL_SCANCODE_1, KMOD_NONE, 2},
                      KeyCase{"Digit0", SDL_SCANCODE_0, KMOD_NONE, 11}, KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, 200},
                      KeyCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, 208}, KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, 203},
                      KeyCase{"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, 205}, KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 59},
                      KeyCase{"F3", SDL_SCANCODE_F3, KMOD_NONE, 61}, KeyCase{"F10", SDL_SCANCODE_F10, KMOD_NONE, 68},
                      KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, 87}, KeyCase{"F12", SDL_SCANCODE_F12, KMOD_NONE, 88},
                      KeyCase{"Return", SDL_SCANCODE_RETURN, KMOD_NONE, 28}, KeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, 1},
                      KeyCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, 57},
                      KeyCase{"LeftShift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 42},
                      KeyCase{"RightShift", SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, 54},
                      KeyCase{"LeftControl", SDL_SCANCODE_LCTRL, KMOD_LCTRL, 29},
                      KeyCase{"RightControl", SDL_SCANCODE_RCTRL, KMOD_RCTRL, 157},
                      KeyCase{"PadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 156},
                      KeyCase{"Pad8WithoutNumLock", SDL_SCANCODE_KP_8, KMOD_NONE, 72},
                      KeyCase{"Pad4WithNumLock", SDL_SCANCODE_KP_4, KMOD_NUM, 75},
                      KeyCase{"PadMultiply", SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, 55},
                      KeyCase{"PadDivide", SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 181},
                      KeyCase{"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, 211}),
    [](const ::testing::TestParamInfo<KeyCase>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

TEST_F(Kettor, KeysAboveTheLastKeyNumberHaveNone)
{
    Start();
    PushKey(SDL_SCANCODE_LGUI, true);  // scan code 0xDB
    Frame();
    // A key past the last key number still raises a virtual-key event but no key event.
    EXPECT_EQ(log_.OfType(tInputEvent::kVKeyDown).size(), 1u);
    EXPECT_TRUE(log_.OfType(tInputEvent::kKeyDown).empty());
    EXPECT_FALSE(input_.KeyPressed(kController1Left)) << "0xDB is no controller key";
    PushKey(SDL_SCANCODE_LGUI, false);
    Frame();
}

TEST_F(Kettor, KeyboardAndMouseDevicesComeFirst)
{
    Start();
    EXPECT_EQ(input_.DeviceName(0), "Keyboard");
    EXPECT_EQ(input_.DeviceName(1), "Mouse");
    EXPECT_EQ(input_.VKeyName(0), "No Key");
    EXPECT_EQ(input_.VKeyName(input_.MapKeyToVKey(kKeyUp)), "Up");
    EXPECT_EQ(input_.VKeyName(input_.MapKeyToVKey(kWheelUp)), "Mousewheel up");
    EXPECT_EQ(input_.VKeyName(input_.MapKeyToVKey(kMouseMoveLeft)), "X-axis down");
    EXPECT_FALSE(input_.HasJoystick());
}

TEST_F(Kettor, MouseMovementIsTheReadingNotItsDifference)
{
    Start();
    // Movement is taken from each frame's reading: +20 in x from the previous position presses
    // right only.
    PushMotion(50, 50);
    Frame();
    PushMotion(70, 50);
    Frame();
    EXPECT_TRUE(input_.KeyPressed(kMouseMoveRight));
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveLeft));
    Frame();  // no movement: no key, and no movement back either
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveRight));
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveLeft));
    PushMotion(70, 47);
    Frame();
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveUp)) << "3 pixels are below the threshold";
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
}

TEST_F(Kettor, MouseButtons)
{
    Start();
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_MIDDLE, true);
    Frame();
    // Both buttons pressed before a single Frame show together as one bit mask.
    EXPECT_EQ(input_.MouseButtons(), kMouseBitLeft | kMouseBitMiddle);
    PushButton(SDL_BUTTON_LEFT, false);
    PushButton(SDL_BUTTON_MIDDLE, false);
    Frame();
    EXPECT_EQ(input_.MouseButtons(), 0);
}

TEST_F(Kettor, JoystickAxesHatAndTwentyButtons)
{
    VirtualJoystick pad(2, 20, 1);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    Start();
    EXPECT_TRUE(input_.HasJoystick());
    EXPECT_EQ(input_.DeviceName(2), "Virtual Pad");
    // Buttons 0 to 15 get key numbers; button 16 and above get none.
    for (int button = 0; button < 16; ++button) {
        EXPECT_NE(input_.MapKeyToVKey(kController1Button0 + button), 0) << button;
    }
    EXPECT_EQ(input_.MapKeyToVKey(kController1Button0 + 16), 0);

    Frame();
    for (int key = kController1Left; key <= kController1Down; ++key) {
        EXPECT_FALSE(input_.KeyPressed(key)) << "at rest: " << key;
    }
    // Axis 0 at its minimum and axis 1 at its maximum press left and down; button 17 is beyond the
    // key numbers.
    pad.Axis(0, -32768);
    pad.Axis(1, 32767);
    pad.Button(3, true);
    pad.Button(17, true);
    // Clearing here counts only the next frame's events: 3 key downs (left, down, button 3) and 4
    // virtual-key downs.
    log_.events.clear();
    Frame();
    EXPECT_TRUE(input_.KeyPressed(kController1Left));
    EXPECT_TRUE(input_.KeyPressed(kController1Down));
    EXPECT_TRUE(input_.KeyPressed(kController1Button0 + 3));
    const int button17 = VKeyNamed("Button 17");
    ASSERT_NE(button17, 0);
    EXPECT_TRUE(input_.VKeyPressed(button17));
    // Button 17 has no key number: only its virtual-key event.
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyDown).size(), 3u);
    EXPECT_EQ(log_.OfType(tInputEvent::kVKeyDown).size(), 4u);
    EXPECT_EQ(input_.AnalogControlValue(0), 0);

    // The diagonal presses the hat's right and up virtual keys but not left; analog control 2
    // reads 45, and −1 once the hat is centred.
    pad.Hat(0, SDL_HAT_RIGHTUP);
    Frame();
    EXPECT_TRUE(input_.VKeyPressed(VKeyNamed("Hat 0 right")));
    EXPECT_TRUE(input_.VKeyPressed(VKeyNamed("Hat 0 up")));
    EXPECT_FALSE(input_.VKeyPressed(VKeyNamed("Hat 0 left")));
    EXPECT_EQ(input_.AnalogControlValue(2), 45);
    pad.Hat(0, SDL_HAT_CENTERED);
    Frame();
    EXPECT_FALSE(input_.VKeyPressed(VKeyNamed("Hat 0 right")));
    EXPECT_FALSE(input_.VKeyPressed(VKeyNamed("Hat 0 up")));
    EXPECT_EQ(input_.AnalogControlValue(2), -1);
}

TEST_F(Kettor, PlugOrderChangesNeitherVirtualKeysNorSavedBindings)
{
    std::vector<std::string> names[2];
    int firstButton[2] = {};
    ByteBuffer saved;
    for (int run = 0; run < 2; ++run) {
        // The two pads are created in opposite orders on the two runs, yet every virtual key's
        // device and name, and the first controller button, must match, with Pad A as controller
        // 1.
        auto first = std::make_unique<VirtualJoystick>(2, 4, 0, run == 0 ? "Pad B" : "Pad A");
        auto second = std::make_unique<VirtualJoystick>(2, 4, 0, run == 0 ? "Pad A" : "Pad B");
        ASSERT_TRUE(first->Ok() && second->Ok());
        ASSERT_TRUE(input_.Initialize(&registry_, window_));
        for (int vkey = 0; vkey < input_.VKeyCount(); ++vkey) {
            names[run].push_back(input_.DeviceName(input_.VKeyDevice(vkey)) + "/" + input_.VKeyName(vkey));
        }
        firstButton[run] = input_.MapKeyToVKey(kController1Button0);
        EXPECT_EQ(input_.DeviceName(input_.VKeyDevice(firstButton[run])), "Pad A");
        if (run == 0) {
            // Run 0 binds slot 4 to the second controller's button 1 and saves; run 1, with the
            // plug order swapped, loads and expects the same binding.
            input_.SetKeyMapping(4, input_.MapKeyToVKey(kController2Button0 + 1));
            MemoryStream stream(saved, 2);
            ASSERT_TRUE(input_.SaveBindings(stream));
        } else {
            MemoryStream stream(saved, 1);
            ASSERT_TRUE(input_.LoadBindings(stream));
            EXPECT_EQ(input_.KeyMapping(4), input_.MapKeyToVKey(kController2Button0 + 1));
        }
        input_.Release();
    }
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(firstButton[0], firstButton[1]);
}

TEST_F(Kettor, ControllerPluggedInAgainIsReadAgain)
{
    auto pad = std::make_unique<VirtualJoystick>(2, 4, 0);
    ASSERT_TRUE(pad->Ok());
    Start();
    pad->Button(0, true);
    Frame();
    ASSERT_TRUE(input_.KeyPressed(kController1Button0));
    // Unplugging and plugging in a new pad: the first Frame acquires it, and a button reads
    // pressed only once it is pressed on the new device.
    pad.reset();
    Frame();
    pad = std::make_unique<VirtualJoystick>(2, 4, 0);
    Frame();  // acquires the device again
    Frame();
    EXPECT_FALSE(input_.KeyPressed(kController1Button0));
    pad->Button(0, true);
    Frame();
    EXPECT_TRUE(input_.KeyPressed(kController1Button0));
}

TEST_F(Kettor, ThirdControllerGetsNoKeyNumbers)
{
    VirtualJoystick a(2, 2, 0, "Pad 1");
    VirtualJoystick b(2, 2, 0, "Pad 2");
    VirtualJoystick c(2, 2, 0, "Pad 3");
    Start();
    // Controllers 1 and 2 have key numbers; a button on the third gives one virtual-key event and
    // no key event.
    EXPECT_NE(input_.MapKeyToVKey(kController1Left), 0);
    EXPECT_NE(input_.MapKeyToVKey(kController2Left), 0);
    EXPECT_NE(input_.MapKeyToVKey(kController2Button0 + 1), 0);
    Frame();
    log_.events.clear();
    c.Button(0, true);
    Frame();
    EXPECT_EQ(log_.OfType(tInputEvent::kVKeyDown).size(), 1u);
    EXPECT_TRUE(log_.OfType(tInputEvent::kKeyDown).empty()) << "no key number on a third controller";
    // Device 4 comes after keyboard 0, mouse 1 and the first two pads at 2 and 3.
    EXPECT_EQ(input_.DeviceName(4), "Pad 3");
}

TEST_F(Kettor, ForceOnADeviceWithoutForceFeedbackDoesNothing)
{
    VirtualJoystick pad(2, 2, 0);
    ASSERT_TRUE(pad.Ok());
    Start();
    EXPECT_FALSE(input_.HasForceFeedback(2));
    EXPECT_EQ(input_.ForceAxisCount(2), 0);
    // Device 2 is the pad, which has no force feedback; device 99 does not exist. Both refuse.
    EXPECT_FALSE(input_.SetDeviceForce(2, 0, 50));
    EXPECT_FALSE(input_.SetDeviceForce(99, 0, 50));
}

TEST_F(Kettor, ConstantForcePlaysAsRumble)
{
    VirtualJoystick pad(2, 2, 0, "Rumble Pad", true);
    ASSERT_TRUE(pad.Ok());
    Start();
    ASSERT_TRUE(input_.HasForceFeedback(2));
    EXPECT_EQ(input_.ForceAxisCount(2), 2);
    const struct {
        int axis;
        int force;
        Uint16 rumble;
    } steps[] = {
        {0, 150, 65535},  // clamped to 100: 10000, full strength
        {1, 100, 65535},  // the integer part of 10000 × √2, more than full
        {0, 0, 65535},
        {1, -50, 32767},  // 5000 of 10000
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(input_.SetDeviceForce(2, step.axis, step.force));
        EXPECT_EQ(pad.rumbleLow, step.rumble) << step.axis << " " << step.force;
    }
    EXPECT_FALSE(input_.SetDeviceForce(2, 2, 10)) << "axis out of bounds";
    // Pump alone, without Update, handles the focus loss and stops the rumble.
    PushFocus(false);
    Pump();
    EXPECT_EQ(pad.rumbleLow, 0) << "stopped with the window's activation";
}

TEST_F(Kettor, LosingTheWindowUnacquiresUntilItComesBack)
{
    Start();
    // Focus is lost before the key is pushed, so two frames read nothing; once focus returns, the
    // held key shows at once.
    PushFocus(false);
    PushKey(SDL_SCANCODE_SPACE, true);
    Frame();
    Frame();
    EXPECT_FALSE(input_.KeyPressed(kKeySpace)) << "not read while inactive";
    PushFocus(true);
    Frame();
    EXPECT_TRUE(input_.KeyPressed(kKeySpace));
    PushKey(SDL_SCANCODE_SPACE, false);
    Frame();
}

TEST_F(Kettor, InitializeAgainGivesTheSameKeys)
{
    Start();
    const int count = input_.VKeyCount();
    const int escape = input_.MapKeyToVKey(kKeyEscape);
    const int controls = input_.AnalogControlCount();
    input_.Release();
    // After Release, key queries answer false.
    EXPECT_FALSE(input_.KeyPressed(kKeyEscape));
    // Initialising again rebuilds the same table: the count, the virtual key of Escape and the
    // analog control count all match.
    ASSERT_TRUE(input_.Initialize(&registry_, window_));
    EXPECT_EQ(input_.VKeyCount(), count);
    EXPECT_EQ(input_.MapKeyToVKey(kKeyEscape), escape);
    EXPECT_EQ(input_.AnalogControlCount(), controls);
}

// The library as the framework loads it.
TEST_F(Kettor, LibraryLoadsInitialisesAndReleases)
{
    // The library folder is set only around LoadLibraryA and reset to empty afterwards.
    win32layer::SetLibraryFolder(TARNEL_BIN_DIR);
    HMODULE library = LoadLibraryA("Kettor.dll");
    win32layer::SetLibraryFolder("");
    ASSERT_NE(library, nullptr);
    using GetInterfaceFunction = XInput* (*)();
    // GetProcAddress returns a generic function pointer; the cast through void* turns it into the
    // GetInterface signature.
    auto getInterface =
        reinterpret_cast<GetInterfaceFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetInterface")));
    ASSERT_NE(getInterface, nullptr);
    XInput* loaded = getInterface();
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->Initialize(&registry_, window_));
    EXPECT_TRUE(loaded->IsInitialized());
    EXPECT_GT(loaded->VKeyCount(), 100);
    EXPECT_NE(loaded->MapKeyToVKey(kKeyEscape), 0);
    // One task step runs before Release, as the framework would between initialise and release.
    loaded->TaskRun(0.02f);
    EXPECT_TRUE(loaded->Release());
    EXPECT_FALSE(loaded->IsInitialized());
    EXPECT_TRUE(manager_.IsEmpty()) << "the window is no longer hooked";
    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace
