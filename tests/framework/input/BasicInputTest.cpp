/*
 * Tests the shared rules of the basic input service by sending Win32 key, wheel and activation
 * messages straight to the test window, then reading the service's answers and the listener's
 * event log. The BasicInput fixture turns a key number into a WM_KEYDOWN or WM_KEYUP message.
 * KeyMapStream adds saving and loading of the key map through an in-memory stream. The second
 * group builds services of its own: one whose start-up fails after the base's, and one that
 * exposes the protected device tables. With that one, device and control indices are checked
 * together with the lines a recording logger keeps.
 */
#include "InputEventLog.h"
#include "InputWindow.h"
#include "WinInputWindow.h"
#include "VirtualJoystick.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "Common/services/IDebugService.h"
#include "framework/input/CWinInput.h"
#include "framework/input/KeyNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vantor;
using inputtest::EventLog;

// The rules every input service shares, driven through the message hook of the
// Win32 message service with key messages as Windows sends them.
class BasicInput : public inputtest::WinInputWindow {
protected:
    // A key message for key number `key` (its scan code, extended above 127).
    void Key(int key, bool down)
    {
        // Worked example: key 200 gives 200 & 0x7F = 72 plus the 0x100 bit, so scan 0x148, while
        // key 28 stays 28. Bit 8 of the scan ends up at bit 24 of lParam, which is the
        // extended-key flag of a Win32 key message.
        const LPARAM scan = (key & 0x7F) | (key >= 0x80 ? 0x100 : 0);
        // wParam is the virtual-key code mapped from the low seven bits of the scan. lParam holds
        // a repeat count of 1 and the scan from bit 16 up. On release it also sets bits 30 and 31,
        // meaning the key was down and is going up.
        SendMessageA(window_, down ? WM_KEYDOWN : WM_KEYUP, MapVirtualKeyA(key & 0x7F, MAPVK_VSC_TO_VK),
                     1 | (scan << 16) | (down ? 0 : (3 << 30)));
    }
};

TEST_F(BasicInput, HeldKeyRepeatsAfterTheKeyboardDelayThenAtTheKeyboardSpeed)
{
    // An Update comes before the press, as one comes before every resent message below. The press
    // itself logs exactly one down of each kind.
    input_.Update();
    Key(kKeyR, true);
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyDown).size(), 1u);
    EXPECT_EQ(log_.OfType(tInputEvent::kVKeyDown).size(), 1u);
    // Windows' defaults: delay setting 1 (500 ms), speed setting 31 (28 ms).
    const struct {
        uint64_t advance;
        size_t downs;
    } steps[] = {{499, 1}, {1, 2}, {27, 2}, {1, 3}, {28, 4}};
    for (const auto& step : steps) {
        AdvanceMs(step.advance);
        input_.Update();
        // Every step resends the held key's down message, as Windows autorepeat would. The counts
        // show a resent down is logged only once the delay or the speed interval has passed.
        Key(kKeyR, true);
        EXPECT_EQ(log_.OfType(tInputEvent::kKeyDown).size(), step.downs) << "after " << step.advance;
        EXPECT_EQ(log_.OfType(tInputEvent::kVKeyDown).size(), step.downs);
    }
    // With no bindings added, neither the press nor the repeats log a binding event.
    EXPECT_TRUE(log_.OfType(tInputEvent::kBindingActive).empty());
    Key(kKeyR, false);
    // Release logs a single up of each kind, with no modifier bits, and the key no longer reads as
    // held.
    EXPECT_EQ(log_.OfType(tInputEvent::kKeyUp), (std::vector<std::pair<int, int>>{{kKeyR, 0}}));
    EXPECT_EQ(log_.OfType(tInputEvent::kVKeyUp), (std::vector<std::pair<int, int>>{{kKeyR, 0}}));
    EXPECT_FALSE(input_.VKeyPressed(kKeyR));
}

TEST_F(BasicInput, PressIsReportedOncePerPress)
{
    Key(kKeySpace, true);
    // The first query after a press reports it. While the key stays down, later queries report
    // nothing, although KeyPressed still sees it held.
    EXPECT_TRUE(input_.KeyReleasedPressed(kKeySpace));
    for (int frame = 0; frame < 3; ++frame) {
        Key(kKeySpace, true);
        EXPECT_FALSE(input_.KeyReleasedPressed(kKeySpace));
        EXPECT_TRUE(input_.KeyPressed(kKeySpace));
    }
    Key(kKeySpace, false);
    Key(kKeySpace, true);
    // On a held key, VKeySetReleaseFlag returns true and marks that press as used.
    // ReleasedVKeyPressed then stays false until the key is released and pressed again.
    EXPECT_TRUE(input_.VKeySetReleaseFlag(kKeySpace));
    EXPECT_FALSE(input_.ReleasedVKeyPressed(kKeySpace));
    Key(kKeySpace, false);
    Key(kKeySpace, true);
    EXPECT_TRUE(input_.ReleasedVKeyPressed(kKeySpace));
    EXPECT_FALSE(input_.ReleasedVKeyPressed(0)) << "No Key is never pressed";
}

TEST_F(BasicInput, ModifiersAreCarriedInKeyEvents)
{
    Key(kKeyLeftShift, true);
    Key(kKeyRightControl, true);
    Key(kKeyUp, true);
    // The third down, for Up, carries the shift and control bits from the left shift and right
    // control held before it. The left and right variants set the same modifier bit.
    const auto downs = log_.OfType(tInputEvent::kKeyDown);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[2], std::make_pair(int{kKeyUp}, kModifierShift | kModifierControl));
    EXPECT_TRUE(input_.ShiftPressed());
    EXPECT_TRUE(input_.CtrlPressed());
    EXPECT_FALSE(input_.AltPressed());
}

TEST_F(BasicInput, BindingsByActionName)
{
    // One name can bind several keys. The last argument picks when the binding is active: on a
    // single press, while held, or while the key is up.
    input_.AddBinding("jump", kKeySpace, kBindingOncePerPress);
    input_.AddBinding("left", kKeyLeft, kBindingWhileHeld);
    input_.AddBinding("left", kKeyNumpadEnter, kBindingWhileHeld);
    input_.AddBinding("idle", kKeyReturn, kBindingWhileUp);
    // A while-up binding is active before any key is pressed.
    EXPECT_TRUE(input_.IsActionActive("idle", false));
    EXPECT_FALSE(input_.IsActionActive("left", false));

    Key(kKeyNumpadEnter, true);
    EXPECT_TRUE(input_.IsActionActive("left", false)) << "either key of the name";
    Key(kKeySpace, true);
    // Passing true only peeks, so the press is still there for the consuming call with false.
    // After that call it is gone until the next press.
    EXPECT_TRUE(input_.IsActionActive("jump", true));
    EXPECT_TRUE(input_.IsActionActive("jump", true)) << "peeking consumes nothing";
    EXPECT_TRUE(input_.IsActionActive("jump", false));
    EXPECT_FALSE(input_.IsActionActive("jump", false)) << "once per press";
    Key(kKeyReturn, true);
    // Holding Return makes the while-up action inactive.
    EXPECT_FALSE(input_.IsActionActive("idle", false));
    Key(kKeyReturn, false);

    // Press of mode 1 and 3 and release of mode 2 send the action.
    std::vector<std::string> actions;
    // Collect the action names from the binding events in log order. The keypad Enter press gives
    // left, the Space press gives jump, and the Return release gives idle; the Return press adds
    // none.
    for (const tInputEvent& event : log_.events) {
        if (event.type == tInputEvent::kBindingActive) {
            actions.push_back(event.text);
        }
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"left", "jump", "idle"}));

    // Removing by name drops both keys bound to left, so left is inactive even though keypad Enter
    // is still held.
    input_.RemoveBinding("left");
    EXPECT_FALSE(input_.IsActionActive("left", false));
}

TEST_F(BasicInput, HandlersRunOnPressRepeatAndRelease)
{
    struct Counter {
        int calls = 0;
        void Hit() { ++calls; }
    } press, repeat, release;
    // Each Counter's Hit is bound as an Escape handler with its own trigger: first press, repeat
    // or release.
    input_.AddVKeyHandler(XInput::VKeyHandler::Bind(&press, &Counter::Hit), kKeyEscape, kHandlerOnPress);
    input_.AddVKeyHandler(XInput::VKeyHandler::Bind(&repeat, &Counter::Hit), kKeyEscape, kHandlerOnRepeat);
    input_.AddVKeyHandler(XInput::VKeyHandler::Bind(&release, &Counter::Hit), kKeyEscape, kHandlerOnRelease);
    Key(kKeyEscape, true);
    // A second down while Escape is held counts as a repeat, not a new press.
    Key(kKeyEscape, true);
    Key(kKeyEscape, false);
    EXPECT_EQ(press.calls, 1);
    EXPECT_EQ(repeat.calls, 1);
    EXPECT_EQ(release.calls, 1);
    // A fresh Bind of the same object and method removes the registered press handler, so the next
    // press leaves its count at 1.
    input_.RemoveVKeyHandler(XInput::VKeyHandler::Bind(&press, &Counter::Hit));
    Key(kKeyEscape, true);
    EXPECT_EQ(press.calls, 1);
}

TEST_F(BasicInput, FirstPressedKeyIsTheLowestHeldKeyAndNeverMouseMovement)
{
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
    Key(kKeyDown, true);
    Key(kKeyReturn, true);
    // Down and Return are both held, and the lower key number, Return, is the answer.
    EXPECT_EQ(input_.FirstPressedVKey(), kKeyReturn);
    Key(kKeyReturn, false);
    Key(kKeyDown, false);
    // Moving the real cursor between two Updates holds the rightward mouse-movement key.
    // FirstPressedVKey skips it and still answers 0.
    SetCursorPos(0, 0);
    input_.Update();
    SetCursorPos(200, 200);
    input_.Update();
    EXPECT_TRUE(input_.VKeyPressed(kMouseMoveRight));
    EXPECT_EQ(input_.FirstPressedVKey(), 0);
}

TEST_F(BasicInput, QueriesOutsideTheTable)
{
    // Index 0 is the no-key entry, and one past the last entry gives an empty name. Analog index 0
    // is outside this service's table, so it gives the text Invalid Index and device -1.
    // Out-of-range keys read as unpressed or map to 0.
    EXPECT_EQ(input_.VKeyName(0), "No Key");
    EXPECT_EQ(input_.VKeyName(input_.VKeyCount()), "");
    EXPECT_EQ(input_.MapKeyToVKey(kKeyNumberCount), 0);
    EXPECT_FALSE(input_.KeyPressed(300));
    EXPECT_EQ(input_.KeyMapping(12345), 0);
    EXPECT_EQ(input_.AnalogControlName(0), "Invalid Index");
    EXPECT_EQ(input_.AnalogControlDevice(0), -1);
    EXPECT_FALSE(input_.VKeyPressed(-1));
}

TEST_F(BasicInput, WheelNotchesSendOneEventEach)
{
    // The wheel delta sits in the high word as a signed value. -240 is two notches of 120 and logs
    // two wheel-down events. The 100 and 120 deltas together add only one wheel-up.
    SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, 100), 0);
    SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(log_.OfType(tInputEvent::kWheelDown).size(), 2u);
    EXPECT_EQ(log_.OfType(tInputEvent::kWheelUp).size(), 1u);
}

TEST_F(BasicInput, InactiveWindowChangesKeysSilently)
{
    // WA_INACTIVE in the low word deactivates the window, and the nonzero high word is the
    // minimised flag. The log is cleared so that only what follows is checked.
    SendMessageA(window_, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    log_.events.clear();
    Key(kKeyReturn, true);
    // While inactive, the key state still follows the messages, down then up, but nothing reaches
    // the listener.
    EXPECT_TRUE(input_.VKeyPressed(kKeyReturn));
    Key(kKeyReturn, false);
    EXPECT_TRUE(log_.events.empty());
    EXPECT_TRUE(input_.VKeyReleased(kKeyReturn));
    // The minimised flag in the high word does not make the window active.
    SendMessageA(window_, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
    Key(kKeyReturn, true);
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(BasicInput, InitializeAgainStartsFromNothing)
{
    // A mapping set before Release must not survive into the next Initialize.
    input_.SetKeyMapping(0, kKeyEscape);
    input_.Release();
    // After Release the key table is empty, so keys read as unpressed and names are empty.
    EXPECT_FALSE(input_.VKeyPressed(kKeyEscape));
    EXPECT_EQ(input_.VKeyName(1), "");
    ASSERT_TRUE(input_.Initialize(&registry_, window_));
    // The fresh start has the default table: key map slots at 0, an identity mapping from key to
    // virtual key, kKeyNumberCount entries, and device 0 named Keyboard.
    EXPECT_EQ(input_.KeyMapping(0), 0);
    EXPECT_EQ(input_.VKeyCount(), kKeyNumberCount);
    EXPECT_EQ(input_.DeviceName(0), "Keyboard");
    EXPECT_EQ(input_.MapKeyToVKey(kKeyEscape), kKeyEscape);
}

// The key map's stream: every entry names the device and the control within it.
class KeyMapStream : public BasicInput {
protected:
    // Writes the current key map into a new buffer through a memory stream, and fails the test if
    // SaveBindings reports failure.
    ByteBuffer Saved()
    {
        ByteBuffer bytes;
        MemoryStream stream(bytes, 2);
        EXPECT_TRUE(input_.SaveBindings(stream));
        return bytes;
    }
    // Reads a key map back from the given bytes and returns LoadBindings' result.
    bool Load(const ByteBuffer& bytes)
    {
        MemoryStream stream(bytes, 1);
        return input_.LoadBindings(stream);
    }
};

TEST_F(KeyMapStream, SavedMapLoadsBack)
{
    // Three slots name real keys. 5000 names no virtual key, so only three entries are written.
    input_.SetKeyMapping(0, kKeyReturn);
    input_.SetKeyMapping(1, kKeyEscape);
    input_.SetKeyMapping(4, kMouseButtonRight);
    input_.SetKeyMapping(7, 5000);  // no such virtual key: not written
    const ByteBuffer bytes = Saved();
    // count, then id, name length, "Keyboard", control index (key 28 is control 27 of the keyboard).
    ASSERT_GE(bytes.Size(), 24u);
    EXPECT_EQ(bytes.ToString().substr(0, 24), std::string("\x03\0\0\0\0\0\0\0\x08\0\0\0Keyboard\x1B\0\0\0", 24));
    // Clearing first proves the values come from the loaded bytes. Slot 7 stays 0 because it was
    // never written.
    input_.ClearKeyMappings();
    EXPECT_TRUE(Load(bytes));
    EXPECT_EQ(input_.KeyMapping(0), kKeyReturn);
    EXPECT_EQ(input_.KeyMapping(1), kKeyEscape);
    EXPECT_EQ(input_.KeyMapping(4), kMouseButtonRight);
    EXPECT_EQ(input_.KeyMapping(7), 0);
}

TEST_F(KeyMapStream, DamagedStreamsLeaveNoMap)
{
    // A single mapping gives a short stream with one entry to cut and splice.
    input_.SetKeyMapping(0, kKeyReturn);
    const std::string whole = Saved().ToString();
    // Each case breaks the layout checked above. The first four bytes hold the count, bytes 8 to
    // 11 hold the name length, and the entry ends with the control index. Cutting or replacing
    // those fields leaves fewer bytes than the stream claims.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short count", std::string("\x01\0", 2)},
        {"count beyond the bytes", std::string("\xFF\xFF\xFF\xFF", 4) + whole.substr(4)},
        {"name longer than the bytes", whole.substr(0, 8) + std::string("\xF0\xFF\xFF\x7F", 4) + whole.substr(12)},
        {"cut in the name", whole.substr(0, 16)},
        {"cut before the control", whole.substr(0, whole.size() - 2)},
    };
    for (const auto& damaged : cases) {
        // Slot 9 is set before every load. A failed load must leave both it and slot 0 at 0, so no
        // part of the old map or the damaged one remains.
        input_.SetKeyMapping(9, kKeyEscape);
        ByteBuffer bytes;
        bytes.AppendData(reinterpret_cast<const uint8_t*>(damaged.bytes.data()),
                         static_cast<uint32_t>(damaged.bytes.size()));
        EXPECT_FALSE(Load(bytes)) << damaged.name;
        EXPECT_EQ(input_.KeyMapping(9), 0) << damaged.name;
        EXPECT_EQ(input_.KeyMapping(0), 0) << damaged.name;
    }
    ByteBuffer unknownDevice;
    // One entry for a device named Pad, which this service lacks. The stream is read to its end,
    // so loading succeeds, but the entry maps nothing.
    const std::string other = std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0Pad\x01\0\0\0", 19);
    unknownDevice.AppendData(reinterpret_cast<const uint8_t*>(other.data()), static_cast<uint32_t>(other.size()));
    EXPECT_TRUE(Load(unknownDevice)) << "read, with an entry that finds no device";
    EXPECT_EQ(input_.KeyMapping(2), 0);
}

}  // namespace

namespace {

// A service whose own start-up fails after the base's.
class FailingInput : public Vantor::XBasicInput {
public:
    // Runs the base start-up, then undoes it with AbortInitialize and reports failure, so the test
    // can check what that leaves behind.
    bool Initialize(Osk::IEnvironment* registry, HWND window) override
    {
        XBasicInput::Initialize(registry, window);
        AbortInitialize();
        return false;
    }
    void Update() override {}
    bool HasForceFeedback(int) const override { return false; }
    int ForceAxisCount(int) const override { return 0; }
    bool SetDeviceForce(int, int, int) override { return false; }
};

class FailedStart : public inputtest::InputWindow {};

// A service that builds its own devices and controls.
class DeviceBuildingInput : public Vantor::XBasicInput {
public:
    using XBasicInput::AbortInitialize;
    using XBasicInput::AddDevice;
    using XBasicInput::AddDeviceAnalogControl;
    using XBasicInput::AddDeviceControl;
    using XBasicInput::controls_;
    using XBasicInput::devices_;
    // The pure virtual members are stubbed. The using declarations above make the protected
    // device-building calls and tables public to the test.
    void Update() override {}
    bool HasForceFeedback(int) const override { return false; }
    int ForceAxisCount(int) const override { return 0; }
    bool SetDeviceForce(int, int, int) override { return false; }
};

// Keeps each line logged as "channel: line".
class LineLogger : public IDebugService {
public:
    void SetViewerOutput(const std::string&, bool) override {}
    void SetFileOutput(const std::string&, bool) override {}
    bool IsViewerOutput(const std::string&) const override { return true; }
    bool IsFileOutput(const std::string&) const override { return false; }
    // Each line is kept as channel, colon, line so the whole sequence can be compared. LogF output
    // is dropped.
    void Log(const std::string& channel, const std::string& line) override { lines.push_back(channel + ": " + line); }
    void LogF(const std::string&, const char*, ...) override {}
    std::vector<std::string> lines;
};

class DeviceControls : public inputtest::InputWindow {};

TEST_F(DeviceControls, EachControlKnowsItsPlaceInTheServiceAndInItsDevice)
{
    LineLogger logger;
    // The logger is registered under Logger before Initialize. Its lines are cleared afterwards so
    // only the add calls below are compared.
    registry_.SetService("Logger", &logger);
    DeviceBuildingInput input;
    input.Initialize(&registry_, window_);
    logger.lines.clear();

    // With no device added, every device index is invalid and -1 comes back.
    EXPECT_EQ(input.AddDeviceControl(0, VirtualKeyDef(0, "A", VirtualKeyDef::kButton, 0)), -1) << "no device yet";
    EXPECT_EQ(input.AddDevice(InputDevice("Pad")), 0);
    EXPECT_EQ(input.AddDevice(InputDevice("Wheel")), 1);
    // The return value is the control's index within its device. The global index counts every
    // digital control in call order: Left is global 0 and index 0 of Wheel, Fire is global 1 and
    // index 0 of Pad, and Right is global 2 and index 1 of Wheel.
    EXPECT_EQ(input.AddDeviceControl(1, VirtualKeyDef(1, "Left", VirtualKeyDef::kButton, 0)), 0);
    EXPECT_EQ(input.AddDeviceControl(0, VirtualKeyDef(0, "Fire", VirtualKeyDef::kButton, 4)), 0);
    EXPECT_EQ(input.AddDeviceControl(1, VirtualKeyDef(1, "Right", VirtualKeyDef::kButton, 8)), 1);
    EXPECT_EQ(input.AddDeviceAnalogControl(2, VirtualKeyDef(2, "Z", VirtualKeyDef::kAbsoluteAxis, 0)), -1)
        << "the device count is no device";
    // Analog controls are numbered on their own, so X is analog 0 even though three digital
    // controls exist.
    EXPECT_EQ(input.AddDeviceAnalogControl(1, VirtualKeyDef(1, "X", VirtualKeyDef::kAbsoluteAxis, 12)), 0);

    ASSERT_EQ(input.controls_.size(), 3u);
    const struct {
        const char* name;
        int global;
        int inDevice;
    } digital[] = {{"Left", 0, 0}, {"Fire", 1, 0}, {"Right", 2, 1}};
    // Each digital control must agree in both places: the service-wide table at its global index,
    // and its device's own list at its in-device index.
    for (const auto& c : digital) {
        const VirtualKeyDef& control = input.controls_[size_t(c.global)];
        EXPECT_EQ(control.name, c.name);
        EXPECT_EQ(control.globalIndex, c.global) << c.name;
        EXPECT_EQ(control.deviceControlIndex, c.inDevice) << c.name;
        const InputDevice& device = input.devices_[size_t(control.deviceIndex)];
        ASSERT_LT(size_t(c.inDevice), device.controls.size()) << c.name;
        EXPECT_EQ(device.controls[size_t(c.inDevice)].name, c.name);
        EXPECT_EQ(device.controls[size_t(c.inDevice)].globalIndex, c.global) << c.name;
    }
    EXPECT_TRUE(input.devices_[0].analogControls.empty());
    ASSERT_EQ(input.devices_[1].analogControls.size(), 1u);
    EXPECT_EQ(input.devices_[1].analogControls[0].globalIndex, 0);
    EXPECT_EQ(input.devices_[1].analogControls[0].deviceControlIndex, 0);
    EXPECT_EQ(input.AnalogControlCount(), 1);
    EXPECT_EQ(input.AnalogControlName(0), "X");
    EXPECT_EQ(input.AnalogControlDevice(0), 1);

    // Every add logs its device index on Input.Full. It then logs either done there or an
    // invalid-index line on Input.General.
    const std::vector<std::string> expected = {
        "Input.Full: AddDeviceControl 0",       "Input.General: AddDeviceControl invalid device index 0",
        "Input.Full: AddDeviceControl 1",       "Input.Full: AddDeviceControl done",
        "Input.Full: AddDeviceControl 0",       "Input.Full: AddDeviceControl done",
        "Input.Full: AddDeviceControl 1",       "Input.Full: AddDeviceControl done",
        "Input.Full: AddDeviceAnalogControl 2", "Input.General: AddDeviceAnalogControl invalid device index 2",
        "Input.Full: AddDeviceAnalogControl 1", "Input.Full: AddDeviceAnalogControl done",
    };
    EXPECT_EQ(logger.lines, expected);
    // The service is torn down while the logger is still registered, and the logger is
    // unregistered before it goes out of scope.
    input.AbortInitialize();
    registry_.RemoveService("Logger");
}

TEST_F(FailedStart, LeavesTheWindowUnhookedAndNoKeys)
{
    FailingInput input;
    // After the failed start no window hook remains, the key table is empty, and the service
    // reports itself uninitialized.
    EXPECT_FALSE(input.Initialize(&registry_, window_));
    EXPECT_TRUE(manager_.IsEmpty());
    EXPECT_EQ(input.VKeyCount(), 0);
    EXPECT_FALSE(input.IsInitialized());
    EXPECT_EQ(input.VKeyName(0), "");
}

}  // namespace
