// The device-independent part of every input service: the virtual-key table
// with its press, auto-repeat and release rules, bindings by action name,
// key-number lookups, the key map and its stream format, devices and
// controls, the mouse position, the hook on the input window's messages and
// the input events. A subclass opens the devices, builds the virtual keys and
// reports their state with SetVKeyState from its Update.
#pragma once

#include "Common/events/EventProducerImpl.h"
#include "Common/services/DebugLog.h"
#include "Common/services/ServiceImpl.h"
#include "framework/input/InputDevice.h"
#include "framework/input/VirtualKey.h"
#include "framework/input/VirtualKeyDef.h"
#include "framework/input/XInput.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class IDebugService;

namespace Vantor {

class XBasicInput : public EventProducerImpl<tInputEvent, Osk::Service::ServiceImpl<XInput>> {
public:
    XBasicInput();
    XBasicInput(const XBasicInput&) = delete;
    XBasicInput& operator=(const XBasicInput&) = delete;
    ~XBasicInput() override;

    bool Initialize(Osk::IEnvironment* registry, HWND window) override;
    bool Release() override;
    bool IsInitialized() const override { return initialized_; }
    void SetWindow(HWND window) override { mouseWindow_ = window; }
    bool SetParams(int unused, int motionThreshold, int deadZone) override;
    bool HasJoystick() const override { return false; }

    void AddBinding(const std::string& action, int vkey, int mode) override;
    void RemoveBinding(const std::string& action) override;
    bool IsActionActive(const std::string& action, bool peek) override;
    bool IsVKeyBound(int vkey, std::string& action) const override;
    bool AddVKeyHandler(const VKeyHandler& handler, int vkey, int kind) override;
    bool RemoveVKeyHandler(const VKeyHandler& handler) override;
    int FirstPressedVKey() const override;

    int WinVKeyToKey(int windowsCode) const override;
    bool KeyPressed(int key) const override;
    bool KeyReleased(int key) const override;
    bool KeyReleasedPressed(int key) override;
    int MapKeyToVKey(int key) const override;

    bool VKeyPressed(int vkey) const override;
    bool ReleasedVKeyPressed(int vkey) override;
    bool VKeyReleased(int vkey) const override;
    bool VKeySetReleaseFlag(int vkey) override;
    bool VKeyChanged(int vkey) const override;
    void ClearMouseButtons() override;
    bool ShiftPressed() const override;
    bool CtrlPressed() const override;
    bool AltPressed() const override;

    int MouseX() const override { return initialized_ ? mouseX_ : 0; }
    int MouseY() const override { return initialized_ ? mouseY_ : 0; }
    POINT& MousePos(POINT& position) const override;
    int MouseButtons() const override;

    std::string VKeyName(int vkey) const override;
    std::string AnalogControlName(int index) const override;
    int AnalogControlType(int index) const override;
    int AnalogControlDevice(int index) const override;
    int AnalogControlValue(int index) const override;
    int AnalogControlMin(int index) const override;
    int AnalogControlMax(int index) const override;
    int AnalogControlCount() const override { return static_cast<int>(analogControls_.size()); }
    std::string ControlName(int index) const override;
    int ControlType(int index) const override;
    int VKeyDevice(int vkey) const override;
    int VKeyCount() const override { return vkeyCount_; }
    std::string DeviceName(int index) const override;

    void SetKeyMapping(int entry, int vkey) override { keyMap_[entry] = vkey; }
    bool RemoveKeyMapping(int entry) override { return keyMap_.erase(entry) != 0; }
    bool SaveBindings(IIOStream& stream) const override;
    bool LoadBindings(IIOStream& stream) override;
    void ClearKeyMappings() override { keyMap_.clear(); }
    int KeyMapping(int entry) const override;

    void TaskExit() override
    {
        RemoveAllListeners();
        Release();
    }
    void TaskRun(float) override { Update(); }

    // The hook on every message of the input window (through the service
    // "SubclassManager"): activation, key, character, mouse and wheel events.
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The process's current input object; a plain window procedure forwards
    // every message to it.
    static XBasicInput* Current();
    static LRESULT CALLBACK ForwardingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Reports the current state of one virtual key: presses, repeats,
    // releases, their handlers and events.
    void SetVKeyState(int vkey, bool down);
    int AddDevice(const InputDevice& device);
    // The index of the control within its device; -1 for an unknown device.
    int AddDeviceControl(int device, const VirtualKeyDef& control);
    int AddDeviceAnalogControl(int device, const VirtualKeyDef& control);
    // A subclass whose own start-up fails after the base's Initialize undoes it.
    void AbortInitialize();
    void Log(const char* channel, const char* format, ...) const TARNEL_PRINTF(3, 4);
    int ModifierBits() const;
    void ClearChangedFlags();
    // The cursor in client coordinates of `window` (when it exists).
    static POINT CursorIn(HWND window);
    // An event of the type at the mouse position, with the buttons held.
    void SendMouseEvent(int type);
    // The cursor's place in the mouse window becomes the mouse position, sent
    // to the listeners while the input is active.
    void TakeMousePosition();

    Osk::IEnvironment* environment_ = nullptr;
    IDebugService* logger_ = nullptr;
    std::multimap<std::string, std::pair<int, int>> bindings_;  // action → (mode, virtual key)
    std::map<int, int> deviceLookup_;                           // key number → virtual key
    std::multimap<int, int> layoutLookup_;                      // key number → virtual keys
    std::map<int, int> keyMap_;
    std::vector<VirtualKeyDef> controls_;
    std::vector<VirtualKeyDef> analogControls_;
    std::vector<InputDevice> devices_;
    std::map<std::pair<int, int>, VKeyHandler> handlers_;  // (virtual key, kind)
    HWND window_ = nullptr;
    HWND mouseWindow_ = nullptr;
    bool initialized_ = false;
    bool swapButtons_ = false;
    std::vector<VirtualKey> vkeys_;
    int vkeyCount_ = 0;
    uint32_t now_ = 0;
    uint32_t repeatDelay_ = 0;
    uint32_t repeatInterval_ = 0;
    bool active_ = false;
    int deadZone_ = 16000;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int unusedParam_ = 5;
    int motionThreshold_ = 5;

private:
    bool Subclass();
    bool Unsubclass();
    bool IsValid(int vkey) const { return vkey >= 0 && vkey < vkeyCount_ && vkey < static_cast<int>(vkeys_.size()); }
    bool IsMovement(const VirtualKey& key) const;
    // Whether the test holds for one of the key number's virtual keys, those
    // of the layout first, then the device's; false for a key number out of
    // range or before Initialize.
    template <typename Test>
    bool AnyVKeyOfKey(int key, Test test) const;
    bool WarnOutOfBounds(const char* operation, int vkey) const;
    // Appends a copy of the control to `all` and to the device's own list,
    // each knowing both its places; the operation names the log lines.
    int AddControl(const char* operation, std::vector<VirtualKeyDef>& all, std::vector<VirtualKeyDef> InputDevice::*own,
                   int device, const VirtualKeyDef& control);
    void CallHandler(int vkey, int kind) const;
    void SendKeyEvents(const VirtualKey& key, int vkey, int keyType, int vkeyType);
    void SendBindingEvent(int vkey);
};

}  // namespace Vantor
