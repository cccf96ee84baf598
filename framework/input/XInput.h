// The contract of the input service, registered as "Input": keyboard, mouse
// and game-controller input as virtual keys (the service's own numbering,
// stable from run to run, 0 being "No Key"), key numbers (KeyNumbers.h),
// named bindings, a key map, per-key handlers and input events sent to its
// listeners. The main loop runs it once per frame as a task. Back-ends call
// and implement it by slot, so the order of the operations must not change.
//
// While the service is not initialised, SetParams, the action, key-number,
// virtual-key and mouse queries answer false, 0 or (0, 0); bindings, handlers,
// the key map and the controls work at any time.
#pragma once

#include "Common/services/IEnvironment.h"
#include "Common/io/IIOStream.h"
#include "Common/services/IService.h"
#include "Common/events/Delegate.h"
#include "Common/events/IEventProducer.h"
#include "framework/input/ITask.h"
#include "framework/input/InputEvent.h"
#include "win32/types.h"

#include <string>

namespace Vantor {

class XInput : public Osk::IService, public IEventProducer<tInputEvent>, public Osk::ITask {
public:
    using VKeyHandler = Delegate<void()>;

    // Opens the devices and starts input for the window; callers call it only
    // on a new or released service.
    virtual bool Initialize(Osk::IEnvironment* environment, HWND window) = 0;
    // Stops input and frees the devices. True.
    virtual bool Release() = 0;
    virtual bool IsInitialized() const = 0;
    // The window whose client coordinates the mouse position is in.
    virtual void SetWindow(HWND window) = 0;
    // -1 keeps a value: `unused` (5, stored only), the motion threshold (5),
    // the analog dead zone (16000).
    virtual bool SetParams(int unused, int motionThreshold, int deadZone) = 0;
    virtual bool HasJoystick() const = 0;

    // Several bindings may share an action name; `mode` is a BindingMode.
    virtual void AddBinding(const std::string& action, int vkey, int mode) = 0;
    // Removes every binding of the name.
    virtual void RemoveBinding(const std::string& action) = 0;
    // A once-per-press binding consumes the press unless `peek` is set.
    virtual bool IsActionActive(const std::string& action, bool peek) = 0;
    // Whether a binding on the key is active (peeking); `action` gets the
    // name of the first such binding in name order.
    virtual bool IsVKeyBound(int vkey, std::string& action) const = 0;
    // One handler per key and VKeyHandlerKind; a second one replaces the first.
    virtual bool AddVKeyHandler(const VKeyHandler& handler, int vkey, int kind) = 0;
    virtual bool RemoveVKeyHandler(const VKeyHandler& handler) = 0;
    // The lowest held virtual key above 0, 0 when none is held.
    virtual int FirstPressedVKey() const = 0;

    // The key number of a Windows virtual-key code, 0 for codes of 240 and above.
    virtual int WinVKeyToKey(int windowsCode) const = 0;
    virtual bool KeyPressed(int key) const = 0;
    virtual bool KeyReleased(int key) const = 0;
    // Pressed and not yet consumed: true once per press; consumes it.
    virtual bool KeyReleasedPressed(int key) = 0;
    // The virtual key that stands for a key number, 0 when none does.
    virtual int MapKeyToVKey(int key) const = 0;

    virtual bool VKeyPressed(int vkey) const = 0;
    // Pressed and not yet consumed: true once per press; consumes it.
    virtual bool ReleasedVKeyPressed(int vkey) = 0;
    // True while the key is up and while a press is not yet consumed.
    virtual bool VKeyReleased(int vkey) const = 0;
    // Consumes the current press without reporting it; true for a valid key.
    virtual bool VKeySetReleaseFlag(int vkey) = 0;
    // Went down or repeated during the current frame.
    virtual bool VKeyChanged(int vkey) const = 0;
    virtual void ClearMouseButtons() = 0;
    virtual bool ShiftPressed() const = 0;
    virtual bool CtrlPressed() const = 0;
    virtual bool AltPressed() const = 0;

    virtual int MouseX() const = 0;
    virtual int MouseY() const = 0;
    // Fills and returns `position`, in client coordinates.
    virtual POINT& MousePos(POINT& position) const = 0;
    // MouseButtonBit values.
    virtual int MouseButtons() const = 0;

    // "" for a key outside the table; virtual key 0 is "No Key".
    virtual std::string VKeyName(int vkey) const = 0;
    // "Invalid Index" out of range.
    virtual std::string AnalogControlName(int index) const = 0;
    virtual int AnalogControlType(int index) const = 0;
    // -1 out of range.
    virtual int AnalogControlDevice(int index) const = 0;
    virtual int AnalogControlValue(int index) const = 0;
    virtual int AnalogControlMin(int index) const = 0;
    virtual int AnalogControlMax(int index) const = 0;
    virtual int AnalogControlCount() const = 0;
    // "" out of range.
    virtual std::string ControlName(int index) const = 0;
    virtual int ControlType(int index) const = 0;
    virtual int VKeyDevice(int vkey) const = 0;
    virtual int VKeyCount() const = 0;
    virtual std::string DeviceName(int index) const = 0;
    virtual bool HasForceFeedback(int device) const = 0;
    virtual int ForceAxisCount(int device) const = 0;
    // `force` from -100 to 100.
    virtual bool SetDeviceForce(int device, int axis, int force) = 0;

    // The key map: entry ids to virtual keys.
    virtual void SetKeyMapping(int entry, int vkey) = 0;
    virtual bool RemoveKeyMapping(int entry) = 0;
    virtual bool SaveBindings(IIOStream& stream) const = 0;
    // Clears the key map, then reads it.
    virtual bool LoadBindings(IIOStream& stream) = 0;
    virtual void ClearKeyMappings() = 0;
    // 0 for an entry never set.
    virtual int KeyMapping(int entry) const = 0;

    // The per-frame device update; events are sent from here.
    virtual void Update() = 0;
};

}  // namespace Vantor
