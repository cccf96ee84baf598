// An input service without devices for test doubles: no key is held, the
// mouse rests at a fixed point, nothing is bound and every call succeeds.
// Doubles derive from it and answer only what their test drives.
#pragma once

#include "Common/events/EventProducerImpl.h"
#include "Common/services/ServiceImpl.h"
#include "framework/input/XInput.h"

#include <string>

// Each override returns a fixed value or the stored mouse position and changes no state. A double
// that overrides only some members therefore leaves the rest acting as an idle input service.
class DevicelessInput : public EventProducerImpl<Vantor::tInputEvent, Osk::Service::ServiceImpl<Vantor::XInput>> {
public:
    // The position is set only here and nothing moves it afterwards; the defaults put the mouse at
    // (0, 0).
    explicit DevicelessInput(int mouseX = 0, int mouseY = 0) : mouseX_(mouseX), mouseY_(mouseY) {}

    bool Initialize(Osk::IEnvironment*, HWND) override { return true; }
    bool Release() override { return true; }
    bool IsInitialized() const override { return true; }
    void SetWindow(HWND) override {}
    bool SetParams(int, int, int) override { return true; }
    bool HasJoystick() const override { return false; }
    // Binding changes are accepted but have no effect: after AddBinding, IsActionActive and
    // IsVKeyBound still answer false.
    void AddBinding(const std::string&, int, int) override {}
    void RemoveBinding(const std::string&) override {}
    bool IsActionActive(const std::string&, bool) override { return false; }
    bool IsVKeyBound(int, std::string&) const override { return false; }
    // Registering or removing a virtual-key handler reports failure, unlike the binding calls
    // above, which quietly succeed.
    bool AddVKeyHandler(const VKeyHandler&, int, int) override { return false; }
    bool RemoveVKeyHandler(const VKeyHandler&) override { return false; }
    int FirstPressedVKey() const override { return 0; }
    int WinVKeyToKey(int) const override { return 0; }
    bool KeyPressed(int) const override { return false; }
    // Every released query answers true and every pressed query answers false, so a caller asking
    // either way finds no key held.
    bool KeyReleased(int) const override { return true; }
    bool KeyReleasedPressed(int) override { return false; }
    // Keys map to virtual keys unchanged, so MapKeyToVKey(30) is 30, while WinVKeyToKey answers 0
    // for any input.
    int MapKeyToVKey(int key) const override { return key; }
    bool VKeyPressed(int) const override { return false; }
    bool ReleasedVKeyPressed(int) override { return false; }
    bool VKeyReleased(int) const override { return true; }
    bool VKeySetReleaseFlag(int) override { return false; }
    bool VKeyChanged(int) const override { return false; }
    void ClearMouseButtons() override {}
    bool ShiftPressed() const override { return false; }
    bool CtrlPressed() const override { return false; }
    bool AltPressed() const override { return false; }
    int MouseX() const override { return mouseX_; }
    int MouseY() const override { return mouseY_; }
    // Fills the caller's POINT and returns that same object, so MousePos(p).x equals MouseX().
    POINT& MousePos(POINT& position) const override
    {
        position.x = mouseX_;
        position.y = mouseY_;
        return position;
    }
    int MouseButtons() const override { return 0; }
    std::string VKeyName(int) const override { return ""; }
    // The analog queries describe zero controls: the count is 0 and any index has device -1, but
    // the name is this fixed text, not an empty string.
    std::string AnalogControlName(int) const override { return "Invalid Index"; }
    int AnalogControlType(int) const override { return 0; }
    int AnalogControlDevice(int) const override { return -1; }
    int AnalogControlValue(int) const override { return 0; }
    int AnalogControlMin(int) const override { return 0; }
    int AnalogControlMax(int) const override { return 0; }
    int AnalogControlCount() const override { return 0; }
    std::string ControlName(int) const override { return ""; }
    int ControlType(int) const override { return 0; }
    int VKeyDevice(int) const override { return 0; }
    int VKeyCount() const override { return 0; }
    std::string DeviceName(int) const override { return ""; }
    bool HasForceFeedback(int) const override { return false; }
    int ForceAxisCount(int) const override { return 0; }
    bool SetDeviceForce(int, int, int) override { return false; }
    void SetKeyMapping(int, int) override {}
    bool RemoveKeyMapping(int) override { return false; }
    // Saving and loading bindings both report success without touching the stream.
    bool SaveBindings(IIOStream&) const override { return true; }
    bool LoadBindings(IIOStream&) override { return true; }
    void ClearKeyMappings() override {}
    int KeyMapping(int) const override { return 0; }
    // Update does nothing, and no member of this class produces input events.
    void Update() override {}

private:
    int mouseX_;
    int mouseY_;
};
