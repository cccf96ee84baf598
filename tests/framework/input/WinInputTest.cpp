/*
 * Tests the Windows input service against SDL events pushed through the layer and delivered by
 * Pump, with Update reading the polled devices. Before each test the fixture initialises the
 * service on the test window and attaches an event log. After each test it detaches every listener
 * before releasing the service. A table runs one parameterised test per key; the other tests cover
 * AltGr, focus loss, mouse buttons, wheel and movement, key and device names, and a virtual
 * joystick.
 */
#include "InputEventLog.h"
#include "InputWindow.h"
#include "VirtualJoystick.h"

#include "framework/input/CWinInput.h"
#include "framework/input/KeyNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vantor;
using inputtest::EventLog;

// CWinInput over SDL events pushed into the layer: the window's messages come
// from the layer's event pump, the mouse buttons and the joysticks are polled.
class WinInput : public inputtest::InputWindow {
protected:
    void SetUp() override
    {
        InputWindow::SetUp();
        ASSERT_TRUE(input_.Initialize(&registry_, window_));
        // The log is attached only after Initialize has succeeded.
        input_.AddListener(&log_);
    }
    void TearDown() override
    {
        // Listeners are removed before Release, so the log, a fixture member, is no longer
        // attached while the service shuts down.
        input_.RemoveAllListeners();
        input_.Release();
        InputWindow::TearDown();
    }

    CWinInput input_;
    EventLog log_;
};

// One row per key: the SDL scan code pushed, the modifier state sent with the press, and the key
// number the service must report.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 modifiers;
    int key;
};

class WinInputKeys : public WinInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WinInputKeys, KeyHoldsItsKeyNumberUntilReleased)
{
    const KeyCase& key = GetParam();
    // The press is the only key held, so it is also the lowest held key and the first key-down in
    // the log. Its first query reports a fresh press.
    PushKey(key.scancode, true, key.modifiers);
    Pump();
    EXPECT_TRUE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), key.key);
    ASSERT_FALSE(log_.OfType(tInputEvent::kKeyDown).empty());
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyDown)[0].first, key.key);
    EXPECT_TRUE(input_.KeyReleasedPressed(key.key));
    // The release carries no modifiers. Afterwards nothing is held, so FirstPressedVKey returns 0.
    PushKey(key.scancode, false, KMOD_NONE);
    Pump();
    EXPECT_FALSE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, WinInputKeys,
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

TEST_F(WinInput, AltGrHoldsRightAltWithoutLeftControl)
{
    // AltGr on Windows arrives as left control followed by right Alt, whose modifiers still
    // include left control. The service keeps only right Alt held.
    PushKey(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
    PushKey(SDL_SCANCODE_RALT, true, KMOD_LCTRL | KMOD_RALT);
    Pump();
    EXPECT_TRUE(input_.KeyPressed(kKeyRightAlt));
    EXPECT_FALSE(input_.KeyPressed(kKeyLeftControl));
}

TEST_F(WinInput, LosingTheWindowReleasesEveryHeldKey)
{
    // Two keys are held. Losing focus must release both with one key-up each, and regaining focus
    // must not press them again.
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_LALT, true, KMOD_LALT);
    Pump();
    ASSERT_TRUE(input_.KeyPressed(kKeyLeft));
    PushFocus(false);
    Pump();
    EXPECT_FALSE(input_.KeyPressed(kKeyLeft));
    EXPECT_FALSE(input_.KeyPressed(kKeyLeftAlt));
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyUp).size(), 2u);
    PushFocus(true);
    Pump();
    EXPECT_FALSE(input_.KeyPressed(kKeyLeft)) << "no stuck key after coming back";
}

TEST_F(WinInput, MouseButtonsWheelAndPosition)
{
    // Both presses happen at (10, 20). Update reads them into the button bit mask.
    PushButton(SDL_BUTTON_LEFT, true, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, true, 10, 20);
    Pump();
    input_.Update();
    EXPECT_TRUE(input_.KeyPressed(kMouseButtonLeft));
    EXPECT_TRUE(input_.KeyPressed(kMouseButtonRight));
    EXPECT_EQ(input_.MouseButtons(), kMouseBitLeft | kMouseBitRight);
    POINT position{};
    input_.MousePos(position);
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 20);
    // A position event packs x into the high 16 bits and y into the low 16 bits, here 10 * 65536 +
    // 20 = 655380. The held-button bits travel with it.
    const auto positions = log_.OfType(tInputEvent::kMousePosition);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), std::make_pair(10 * 65536 + 20, kMouseBitLeft | kMouseBitRight));
    PushButton(SDL_BUTTON_LEFT, false, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, false, 10, 20);
    // Wheel -2 logs two wheel-down events and +1 logs one wheel-up event, one event per step.
    PushWheel(-2);
    PushWheel(1);
    Pump();
    input_.Update();
    EXPECT_EQ(input_.MouseButtons(), 0);
    EXPECT_EQ(log_.OfType(tInputEvent::kWheelDown).size(), 2u);
    EXPECT_EQ(log_.OfType(tInputEvent::kWheelUp).size(), 1u);
}

TEST_F(WinInput, MouseMovementAboveTheThresholdHoldsAMovementKey)
{
    // The first motion sets a start point. The 5-pixel move to (55, 50) then holds no movement
    // key.
    PushMotion(50, 50);
    Pump();
    input_.Update();
    PushMotion(55, 50);
    Pump();
    input_.Update();
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveRight)) << "5 pixels";
    // (61, 44) is 6 pixels right of and 6 above (55, 50), and holds both the right and up movement
    // keys. The next Update, with no new motion, lets them go.
    PushMotion(61, 44);
    Pump();
    input_.Update();
    EXPECT_TRUE(input_.KeyPressed(kMouseMoveRight));
    EXPECT_TRUE(input_.KeyPressed(kMouseMoveUp));
    input_.Update();
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveRight));
}

TEST_F(WinInput, NamesOfKeysAndDevices)
{
    // Key names come as single Latin-1 bytes, not UTF-8 sequences. Joysticks are numbered from 1
    // and their buttons from 0.
    EXPECT_EQ(input_.VKeyName(26), "\xDC") << "Latin-1";
    EXPECT_EQ(input_.VKeyName(39), "\xD6");
    EXPECT_EQ(input_.VKeyName(40), "\xC4");
    EXPECT_EQ(input_.VKeyName(200), "Up");
    EXPECT_EQ(input_.VKeyName(223), "Joystick 1 Button 0");
    EXPECT_EQ(input_.VKeyName(255), "Joystick 2 left");
    EXPECT_EQ(input_.VKeyName(291), "Mousewheel up");
    EXPECT_EQ(input_.DeviceName(0), "Keyboard");
    EXPECT_EQ(input_.DeviceName(1), "Mouse");
    EXPECT_EQ(input_.DeviceName(2), "Joystick");
}

TEST_F(WinInput, VirtualJoystickMovesAndPresses)
{
    // The error text explains a failed creation of the virtual joystick.
    inputtest::VirtualJoystick pad(2, 4, 0);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    input_.Update();
    // At rest, no direction key of the first controller is held.
    for (int key = kController1Left; key <= kController1Down; ++key) {
        EXPECT_FALSE(input_.KeyPressed(key)) << "at rest: " << key;
    }
    // SDL axes run from -32768 to 32767 and winmm's from 0 to 65535. 16000 - 32768 = -16768 is
    // therefore seen as 16000, far enough left to hold Left but not Right.
    pad.Axis(0, 16000 - 32768);  // winmm X 16000
    pad.Button(1, true);
    input_.Update();
    EXPECT_TRUE(input_.KeyPressed(kController1Left));
    EXPECT_FALSE(input_.KeyPressed(kController1Right));
    EXPECT_TRUE(input_.KeyPressed(kController1Button0 + 1));
    // Axis 1 at its maximum holds Down. Axis 0 at 0 is the centre, so Left lets go, and the
    // released button no longer holds its key.
    pad.Axis(1, 32767);
    pad.Axis(0, 0);
    pad.Button(1, false);
    input_.Update();
    EXPECT_FALSE(input_.KeyPressed(kController1Left));
    EXPECT_TRUE(input_.KeyPressed(kController1Down));
    EXPECT_FALSE(input_.KeyPressed(kController1Button0 + 1));
}

}  // namespace
