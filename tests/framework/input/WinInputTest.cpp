#include "InputEventLog.h"
#include "InputWindow.h"
#include "WinInputWindow.h"
#include "KeyCase.h"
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
class WinInput : public inputtest::WinInputWindow {};

using inputtest::KeyCase;

class WinInputKeys : public WinInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WinInputKeys, KeyHoldsItsKeyNumberUntilReleased)
{
    const KeyCase& key = GetParam();
    PushKey(key.scancode, true, key.modifiers);
    Pump();
    EXPECT_TRUE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), key.key);
    ASSERT_FALSE(log_.OfType(tInputEvent::kKeyDown).empty());
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyDown)[0].first, key.key);
    EXPECT_TRUE(input_.KeyReleasedPressed(key.key));
    PushKey(key.scancode, false, KMOD_NONE);
    Pump();
    EXPECT_FALSE(input_.KeyPressed(key.key));
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, WinInputKeys, ::testing::ValuesIn(inputtest::kKeyNumberCases), inputtest::KeyCaseName);

TEST_F(WinInput, AltGrHoldsRightAltWithoutLeftControl)
{
    PushKey(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
    PushKey(SDL_SCANCODE_RALT, true, KMOD_LCTRL | KMOD_RALT);
    Pump();
    EXPECT_TRUE(input_.KeyPressed(kKeyRightAlt));
    EXPECT_FALSE(input_.KeyPressed(kKeyLeftControl));
}

TEST_F(WinInput, LosingTheWindowReleasesEveryHeldKey)
{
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
    const auto positions = log_.OfType(tInputEvent::kMousePosition);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), std::make_pair(10 * 65536 + 20, kMouseBitLeft | kMouseBitRight));
    PushButton(SDL_BUTTON_LEFT, false, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, false, 10, 20);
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
    PushMotion(50, 50);
    Pump();
    input_.Update();
    PushMotion(55, 50);
    Pump();
    input_.Update();
    EXPECT_FALSE(input_.KeyPressed(kMouseMoveRight)) << "5 pixels";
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
    inputtest::VirtualJoystick pad(2, 4, 0);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    input_.Update();
    for (int key = kController1Left; key <= kController1Down; ++key) {
        EXPECT_FALSE(input_.KeyPressed(key)) << "at rest: " << key;
    }
    pad.Axis(0, 16000 - 32768);  // winmm X 16000
    pad.Button(1, true);
    input_.Update();
    EXPECT_TRUE(input_.KeyPressed(kController1Left));
    EXPECT_FALSE(input_.KeyPressed(kController1Right));
    EXPECT_TRUE(input_.KeyPressed(kController1Button0 + 1));
    pad.Axis(1, 32767);
    pad.Axis(0, 0);
    pad.Button(1, false);
    input_.Update();
    EXPECT_FALSE(input_.KeyPressed(kController1Left));
    EXPECT_TRUE(input_.KeyPressed(kController1Down));
    EXPECT_FALSE(input_.KeyPressed(kController1Button0 + 1));
}

}  // namespace
