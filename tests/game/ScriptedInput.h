// An input service driven by the test: keys are held and released by
// virtual key, and every press is reported once by ReleasedVKeyPressed until
// it is consumed. Everything else answers as an input service without
// devices.
#pragma once

#include "Common/events/EventProducerImpl.h"
#include "Common/services/ServiceImpl.h"
#include "framework/input/XInput.h"

#include <set>

class ScriptedInput : public EventProducerImpl<Vantor::tInputEvent, Osk::Service::ServiceImpl<Vantor::XInput>> {
public:
    void Press(int vkey)
    {
        held_.insert(vkey);
        unconsumed_.insert(vkey);
    }
    void Release(int vkey) { held_.erase(vkey); }
    void ReleaseAll() { held_.clear(); }

    bool Initialize(Osk::IEnvironment*, HWND) override { return true; }
    bool Release() override { return true; }
    bool IsInitialized() const override { return true; }
    void SetWindow(HWND) override {}
    bool SetParams(int, int, int) override { return true; }
    bool HasJoystick() const override { return false; }
    void AddBinding(const std::string&, int, int) override {}
    void RemoveBinding(const std::string&) override {}
    bool IsActionActive(const std::string&, bool) override { return false; }
    bool IsVKeyBound(int, std::string&) const override { return false; }
    bool AddVKeyHandler(const VKeyHandler&, int, int) override { return false; }
    bool RemoveVKeyHandler(const VKeyHandler&) override { return false; }
    int FirstPressedVKey() const override { return held_.empty() ? 0 : *held_.begin(); }
    int WinVKeyToKey(int) const override { return 0; }
    bool KeyPressed(int) const override { return false; }
    bool KeyReleased(int) const override { return true; }
    bool KeyReleasedPressed(int) override { return false; }
    int MapKeyToVKey(int key) const override { return key; }
    bool VKeyPressed(int vkey) const override { return vkey != 0 && held_.count(vkey) != 0; }
    bool ReleasedVKeyPressed(int vkey) override { return vkey != 0 && unconsumed_.erase(vkey) != 0; }
    bool VKeyReleased(int vkey) const override { return held_.count(vkey) == 0; }
    bool VKeySetReleaseFlag(int vkey) override { return unconsumed_.erase(vkey) != 0; }
    bool VKeyChanged(int) const override { return false; }
    void ClearMouseButtons() override {}
    bool ShiftPressed() const override { return false; }
    bool CtrlPressed() const override { return false; }
    bool AltPressed() const override { return false; }
    int MouseX() const override { return 0; }
    int MouseY() const override { return 0; }
    POINT& MousePos(POINT& position) const override
    {
        position.x = 0;
        position.y = 0;
        return position;
    }
    int MouseButtons() const override { return 0; }
    std::string VKeyName(int) const override { return ""; }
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
    bool SaveBindings(IIOStream&) const override { return true; }
    bool LoadBindings(IIOStream&) override { return true; }
    void ClearKeyMappings() override {}
    int KeyMapping(int) const override { return 0; }
    void Update() override {}

private:
    std::set<int> held_;
    std::set<int> unconsumed_;
};
