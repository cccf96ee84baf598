/*
 * Base of the input services: a table of virtual keys with their controls and devices, which turns
 * up and down reports into state flags, handler calls, events to listeners and binding events. A
 * derived service calls Initialize, adds devices and controls, sets initialized_, and then feeds
 * states through SetVKeyState from window messages and per-frame polling. Messages reach
 * HandleWindowMessage through the subclass manager's handler or through ForwardingWindowProc; it
 * tracks activation, sends Windows key, character, wheel and mouse events, and then passes the
 * message on. Key numbers map to vkeys through layoutLookup_ first and then deviceLookup_. keyMap_
 * maps ids to vkeys and is saved and loaded by device name and control index.
 */
#include "framework/input/XBasicInput.h"

#include "Common/services/DebugLog.h"
#include "Common/services/IDebugService.h"
#include "framework/app/ISubclassManager.h"
#include "framework/input/KeyNumbers.h"
#include "framework/input/WindowsKeyTable.h"
#include "win32/win32.h"

#include <cstdarg>
#include <cstdio>

namespace Vantor {
namespace {

constexpr const char* kFull = "Input.Full";
constexpr const char* kGeneral = "Input.General";
constexpr const char* kHookName = "XInput";

// A single slot holding the most recently constructed service, which ForwardingWindowProc uses.
XBasicInput*& CurrentInput()
{
    static XBasicInput* current = nullptr;
    return current;
}

// Returns null when there is no registry or when the service is not an ISubclassManager.
ISubclassManager* SubclassManagerOf(Osk::IEnvironment* registry)
{
    if (registry == nullptr) {
        return nullptr;
    }
    return dynamic_cast<ISubclassManager*>(registry->GetService("SubclassManager"));
}

bool StreamUsable(const IIOStream& stream) { return stream.IsOpen() && !stream.IsFailed(); }

}  // namespace

// A second instance replaces the first as current.
XBasicInput::XBasicInput() { CurrentInput() = this; }

// The slot is cleared only when it still points at this instance, so a newer service stays
// current.
XBasicInput::~XBasicInput()
{
    XBasicInput::Release();
    if (CurrentInput() == this) {
        CurrentInput() = nullptr;
    }
}

XBasicInput* XBasicInput::Current() { return CurrentInput(); }

// Without a current service, messages go straight to the default window procedure.
LRESULT CALLBACK XBasicInput::ForwardingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    XBasicInput* input = CurrentInput();
    return input != nullptr ? input->HandleWindowMessage(window, message, wParam, lParam)
                            : DefWindowProcA(window, message, wParam, lParam);
}

// Does nothing without a logger. vsnprintf truncates longer text to 4999 characters.
void XBasicInput::Log(const char* channel, const char* format, ...) const
{
    if (logger_ == nullptr) {
        return;
    }
    char buffer[5000];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    logger_->Log(channel, buffer);
}

// Returns true but leaves initialized_ false; the derived service sets it once its own setup
// succeeds, and until then every query reports nothing.
bool XBasicInput::Initialize(Osk::IEnvironment* registry, HWND window)
{
    if (initialized_) {
        return true;
    }
    environment_ = registry;
    logger_ = registry != nullptr ? dynamic_cast<IDebugService*>(registry->GetService("Logger")) : nullptr;
    Log(kFull, "XBasicInput::Initialize");
    // A service initialised again (the console closed) starts from nothing.
    controls_.clear();
    analogControls_.clear();
    devices_.clear();
    keyMap_.clear();
    deviceLookup_.clear();
    layoutLookup_.clear();
    vkeys_.clear();
    swapButtons_ = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    window_ = window;
    mouseWindow_ = window;
    vkeyCount_ = 1;
    UINT delay = 0;
    DWORD speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    // The keyboard delay setting 0 to 3 gives 250 to 1000 ms. A speed of 31 gives 31 × 367 / 400 =
    // 28 ms, and a speed of 0 gives 0, so every held report repeats.
    repeatDelay_ = (delay + 1u) * 250u;
    repeatInterval_ = static_cast<uint32_t>(speed) * 367u / 400u;
    // active_ is true only when a window is given and is the active one at this point; WM_ACTIVATE
    // updates it afterwards.
    active_ = window != nullptr && GetActiveWindow() == window;
    Log(kFull, "Subclassing Window");
    Subclass();
    Log(kFull, "XBasicInput::Initialize done");
    return true;
}

// Undoes the subclassing after a derived setup fails, so no handler is left pointing at a
// half-built service.
void XBasicInput::AbortInitialize()
{
    if (IsWindow(window_)) {
        Unsubclass();
    }
    vkeys_.clear();
    vkeyCount_ = 0;
    initialized_ = false;
}

bool XBasicInput::Release()
{
    if (!initialized_) {
        return true;
    }
    Log(kFull, "XBasicInput::Release");
    if (IsWindow(window_)) {
        Unsubclass();
    }
    Log(kFull, "XBasicInput::Release done");
    initialized_ = false;
    return true;
}

// Without a subclass manager, no handler is registered and the call still reports success.
bool XBasicInput::Subclass()
{
    Log(kFull, "SubclassingInputWindow");
    if (ISubclassManager* manager = SubclassManagerOf(environment_)) {
        return manager->AddHandler(kHookName, ISubclassManager::Handler::Bind(this, &XBasicInput::HandleWindowMessage));
    }
    Log(kFull, "SubclassingInputWindow done");
    return true;
}

bool XBasicInput::Unsubclass()
{
    Log(kFull, "UnSubclassingInputWindow");
    ISubclassManager* manager = SubclassManagerOf(environment_);
    Log(kFull, "UnSubclassingInputWindow done");
    return manager == nullptr || manager->RemoveHandler(kHookName);
}

// -1 keeps the current value of each parameter. The call fails before initialisation.
bool XBasicInput::SetParams(int unused, int motionThreshold, int deadZone)
{
    if (!initialized_) {
        return false;
    }
    if (unused != -1) {
        unusedParam_ = unused;
    }
    if (motionThreshold != -1) {
        motionThreshold_ = motionThreshold;
    }
    if (deadZone != -1) {
        deadZone_ = deadZone;
    }
    return true;
}

void XBasicInput::AddBinding(const std::string& action, int vkey, int mode)
{
    // IsActionActive checks every binding stored under the action, and RemoveBinding erases by
    // action name.
    bindings_.emplace(action, std::make_pair(mode, vkey));
}

void XBasicInput::RemoveBinding(const std::string& action) { bindings_.erase(action); }

// The first binding found active decides. A once-per-press binding without peek consumes the press
// by clearing released, so the next call is false until the key goes up and down again; peek runs
// the same test without consuming.
bool XBasicInput::IsActionActive(const std::string& action, bool peek)
{
    if (!initialized_) {
        return false;
    }
    const auto range = bindings_.equal_range(action);
    for (auto it = range.first; it != range.second; ++it) {
        const int mode = it->second.first;
        const int vkey = it->second.second;
        bool active = false;
        switch (mode) {
        case kBindingWhileHeld: active = VKeyPressed(vkey); break;
        case kBindingWhileUp: active = !VKeyPressed(vkey); break;
        case kBindingOncePerPress:
            active = peek ? VKeyPressed(vkey) && VKeyReleased(vkey) : ReleasedVKeyPressed(vkey);
            break;
        default: break;
        }
        if (active) {
            return true;
        }
    }
    return false;
}

// Fills action with the first binding of vkey, in bindings_ order, whose condition holds now.
// Nothing is consumed.
bool XBasicInput::IsVKeyBound(int vkey, std::string& action) const
{
    if (!initialized_) {
        return false;
    }
    const bool held = IsValid(vkey) && vkeys_[static_cast<size_t>(vkey)].pressed;
    const bool unconsumed = held && vkeys_[static_cast<size_t>(vkey)].released;
    for (const auto& [name, binding] : bindings_) {
        if (binding.second != vkey) {
            continue;
        }
        const int mode = binding.first;
        if ((mode == kBindingWhileHeld && held) || (mode == kBindingWhileUp && !held) ||
            (mode == kBindingOncePerPress && unconsumed)) {
            action = name;
            return true;
        }
    }
    return false;
}

bool XBasicInput::AddVKeyHandler(const VKeyHandler& handler, int vkey, int kind)
{
    // There is one handler per pair of vkey and kind; a later one replaces an earlier one.
    handlers_[{vkey, kind}] = handler;
    return true;
}

// Removes only the first matching entry, and reports true whether or not anything matched.
bool XBasicInput::RemoveVKeyHandler(const VKeyHandler& handler)
{
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->second == handler) {
            handlers_.erase(it);
            break;
        }
    }
    return true;
}

// Returns the lowest held vkey, or 0 when none is held.
int XBasicInput::FirstPressedVKey() const
{
    if (!initialized_) {
        return 0;
    }
    // Mouse movement is no key a player holds on purpose.
    for (int vkey = 1; IsValid(vkey); ++vkey) {
        const VirtualKey& key = vkeys_[static_cast<size_t>(vkey)];
        if (key.pressed && !IsMovement(key)) {
            return vkey;
        }
    }
    return 0;
}

int XBasicInput::WinVKeyToKey(int windowsCode) const { return WindowsKeyToKeyNumber(windowsCode); }

// Tries every layout mapping of the key, then its device mapping. Keys outside 0 to 292, and calls
// before initialisation, give false.
template <typename Test>
bool XBasicInput::AnyVKeyOfKey(int key, Test test) const
{
    if (!initialized_ || key < 0 || key >= kKeyNumberCount) {
        return false;
    }
    const auto range = layoutLookup_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        if (test(it->second)) {
            return true;
        }
    }
    const auto device = deviceLookup_.find(key);
    return device != deviceLookup_.end() && test(device->second);
}

bool XBasicInput::KeyPressed(int key) const
{
    return AnyVKeyOfKey(key, [this](int vkey) { return VKeyPressed(vkey); });
}

bool XBasicInput::KeyReleased(int key) const
{
    return AnyVKeyOfKey(key, [this](int vkey) { return VKeyReleased(vkey); });
}

bool XBasicInput::KeyReleasedPressed(int key)
{
    return AnyVKeyOfKey(key, [this](int vkey) { return ReleasedVKeyPressed(vkey); });
}

// A layout mapping wins over a device mapping. The 0 returned on failure is the no-key vkey, which
// SetVKeyState ignores.
int XBasicInput::MapKeyToVKey(int key) const
{
    if (!initialized_) {
        DebugLog("XBasicInput::MapKeyToVKey not initialized");
        return 0;
    }
    if (key < 0 || key >= kKeyNumberCount) {
        DebugLog("XBasicInput::MapKeyToVKey out of bounds");
        return 0;
    }
    const auto layout = layoutLookup_.find(key);
    if (layout != layoutLookup_.end()) {
        return layout->second;
    }
    const auto device = deviceLookup_.find(key);
    if (device != deviceLookup_.end()) {
        return device->second;
    }
    DebugLog("XBasicInput::MapKeyToVKey no mapping found");
    return 0;
}

// Relative-axis controls are the mouse-movement keys.
bool XBasicInput::IsMovement(const VirtualKey& key) const
{
    return key.control >= 0 && key.control < static_cast<int>(controls_.size()) &&
           controls_[static_cast<size_t>(key.control)].kind == VirtualKeyDef::kRelativeAxis;
}

// Returns false so that callers can return its result directly.
bool XBasicInput::WarnOutOfBounds(const char* operation, int vkey) const
{
    DebugLogWarning("CKettor::%s VKey Index out of bounds %d >= %d!", operation, vkey, vkeyCount_);
    return false;
}

bool XBasicInput::VKeyPressed(int vkey) const
{
    if (!initialized_) {
        return false;
    }
    if (!IsValid(vkey)) {
        return WarnOutOfBounds("VKeyPressed", vkey);
    }
    return vkeys_[static_cast<size_t>(vkey)].pressed;
}

// True once per press. Say an up report leaves released true and a press sets pressed: the first
// call returns true and clears released, later calls return false, and the next up report sets
// released again.
bool XBasicInput::ReleasedVKeyPressed(int vkey)
{
    if (!initialized_) {
        return false;
    }
    if (!IsValid(vkey)) {
        return WarnOutOfBounds("ReleasedVKeyPressed", vkey);
    }
    VirtualKey& key = vkeys_[static_cast<size_t>(vkey)];
    if (key.pressed && key.released) {
        key.released = false;
        return true;
    }
    return false;
}

bool XBasicInput::VKeyReleased(int vkey) const
{
    if (!initialized_) {
        return false;
    }
    if (!IsValid(vkey)) {
        return WarnOutOfBounds("VKeyReleased", vkey);
    }
    return vkeys_[static_cast<size_t>(vkey)].released;
}

// Marks a held key's press as consumed, as ReleasedVKeyPressed does, without reporting it.
bool XBasicInput::VKeySetReleaseFlag(int vkey)
{
    if (!initialized_) {
        return false;
    }
    if (!IsValid(vkey)) {
        return WarnOutOfBounds("VKeySetReleaseFlag", vkey);
    }
    VirtualKey& key = vkeys_[static_cast<size_t>(vkey)];
    if (key.pressed) {
        key.released = false;
    }
    return true;
}

bool XBasicInput::VKeyChanged(int vkey) const
{
    return initialized_ && IsValid(vkey) && vkeys_[static_cast<size_t>(vkey)].changed;
}

// Clears pressed directly, with no events or handler calls, and leaves released untouched.
void XBasicInput::ClearMouseButtons()
{
    for (int vkey = kMouseButtonLeft; vkey <= kMouseButtonMiddle; ++vkey) {
        if (IsValid(vkey)) {
            vkeys_[static_cast<size_t>(vkey)].pressed = false;
        }
    }
}

// Either the left or the right key counts.
bool XBasicInput::ShiftPressed() const { return KeyPressed(kKeyLeftShift) || KeyPressed(kKeyRightShift); }
bool XBasicInput::CtrlPressed() const { return KeyPressed(kKeyLeftControl) || KeyPressed(kKeyRightControl); }
bool XBasicInput::AltPressed() const { return KeyPressed(kKeyLeftAlt) || KeyPressed(kKeyRightAlt); }

POINT& XBasicInput::MousePos(POINT& position) const
{
    position.x = MouseX();
    position.y = MouseY();
    return position;
}

// Left and middle held give 1 | 4 = 5.
int XBasicInput::MouseButtons() const
{
    int bits = 0;
    bits |= KeyPressed(kMouseButtonLeft) ? kMouseBitLeft : 0;
    bits |= KeyPressed(kMouseButtonRight) ? kMouseBitRight : 0;
    bits |= KeyPressed(kMouseButtonMiddle) ? kMouseBitMiddle : 0;
    return bits;
}

int XBasicInput::ModifierBits() const
{
    int bits = 0;
    bits |= ShiftPressed() ? kModifierShift : 0;
    bits |= CtrlPressed() ? kModifierControl : 0;
    bits |= AltPressed() ? kModifierAlt : 0;
    return bits;
}

std::string XBasicInput::VKeyName(int vkey) const
{
    return IsValid(vkey) ? vkeys_[static_cast<size_t>(vkey)].name : std::string();
}

std::string XBasicInput::AnalogControlName(int index) const
{
    // Out-of-range indexes give the text "Invalid Index" rather than an empty name.
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].name
                                                      : std::string("Invalid Index");
}

int XBasicInput::AnalogControlType(int index) const
{
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].kind : 0;
}

int XBasicInput::AnalogControlDevice(int index) const
{
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].deviceIndex : -1;
}

int XBasicInput::AnalogControlValue(int index) const
{
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].value : 0;
}

int XBasicInput::AnalogControlMin(int index) const
{
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].minimum : 0;
}

int XBasicInput::AnalogControlMax(int index) const
{
    return index >= 0 && index < AnalogControlCount() ? analogControls_[static_cast<size_t>(index)].maximum : 0;
}

std::string XBasicInput::ControlName(int index) const
{
    return index >= 0 && index < static_cast<int>(controls_.size()) ? controls_[static_cast<size_t>(index)].name
                                                                    : std::string();
}

int XBasicInput::ControlType(int index) const
{
    return index >= 0 && index < static_cast<int>(controls_.size()) ? controls_[static_cast<size_t>(index)].kind : 0;
}

int XBasicInput::VKeyDevice(int vkey) const
{
    if (!IsValid(vkey)) {
        return 0;
    }
    const int control = vkeys_[static_cast<size_t>(vkey)].control;
    return control >= 0 && control < static_cast<int>(controls_.size())
               ? controls_[static_cast<size_t>(control)].deviceIndex
               : 0;
}

std::string XBasicInput::DeviceName(int index) const
{
    return index >= 0 && index < static_cast<int>(devices_.size()) ? devices_[static_cast<size_t>(index)].name
                                                                   : std::string();
}

int XBasicInput::KeyMapping(int entry) const
{
    // Ids without a mapping give 0, the no-key vkey.
    const auto it = keyMap_.find(entry);
    return it != keyMap_.end() ? it->second : 0;
}

// Writes the entry count as u32, then for each entry its id, the length of the device name, the
// name's bytes and the control's index within its device. Mappings whose vkey, control or device
// is out of range are skipped. Entries are collected first so that the count matches what is
// written.
bool XBasicInput::SaveBindings(IIOStream& stream) const
{
    if (!StreamUsable(stream)) {
        return false;
    }
    struct Entry {
        uint32_t id;
        const std::string* device;
        uint32_t control;
    };
    std::vector<Entry> entries;
    for (const auto& [id, vkey] : keyMap_) {
        if (!IsValid(vkey)) {
            continue;
        }
        const VirtualKey& key = vkeys_[static_cast<size_t>(vkey)];
        if (key.control < 0 || key.control >= static_cast<int>(controls_.size())) {
            continue;
        }
        const int device = controls_[static_cast<size_t>(key.control)].deviceIndex;
        if (device < 0 || device >= static_cast<int>(devices_.size())) {
            continue;
        }
        entries.push_back({static_cast<uint32_t>(id), &devices_[static_cast<size_t>(device)].name,
                           static_cast<uint32_t>(key.deviceControl)});
    }
    stream.WriteU32(static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
        stream.WriteU32(entry.id);
        stream.WriteU32(static_cast<uint32_t>(entry.device->size()));
        stream.WriteBlock(entry.device->data(), static_cast<uint32_t>(entry.device->size()));
        stream.WriteU32(entry.control);
    }
    return !stream.IsFailed();
}

bool XBasicInput::LoadBindings(IIOStream& stream)
{
    // keyMap_ is cleared first and replaced only after every entry has been read, so any failure
    // leaves it empty.
    keyMap_.clear();
    if (!StreamUsable(stream) || stream.BytesLeft() < 4) {
        return false;
    }
    // Each entry takes at least its id, name length and control.
    constexpr uint64_t kSmallestEntry = 12;
    const uint32_t count = stream.ReadU32();
    // With 100 bytes left, at most 100 / 12 = 8 entries fit; a larger count is rejected before
    // anything is allocated.
    if (count > stream.BytesLeft() / kSmallestEntry) {
        return false;
    }
    std::map<int, int> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        if (stream.BytesLeft() < kSmallestEntry) {
            return false;
        }
        const uint32_t id = stream.ReadU32();
        const uint32_t length = stream.ReadU32();
        // BytesLeft is at least 8 here, after the check for 12, so subtracting the 4 bytes kept
        // for the control cannot wrap.
        if (length > stream.BytesLeft() - 4) {
            return false;
        }
        std::string name(length, '\0');
        if (stream.ReadBlock(name.data(), length) != length) {
            return false;
        }
        const uint32_t control = stream.ReadU32();
        if (stream.IsFailed()) {
            return false;
        }
        // The first device with the name decides. An entry whose device or control no longer
        // exists is dropped without failing the load.
        for (const InputDevice& device : devices_) {
            if (device.name == name && device.controls.size() > control) {
                loaded[static_cast<int>(id)] = device.controls[control].firstVKey;
                break;
            }
        }
    }
    keyMap_ = std::move(loaded);
    return true;
}

int XBasicInput::AddDevice(const InputDevice& device)
{
    devices_.push_back(device);
    return static_cast<int>(devices_.size()) - 1;
}

// The member pointer selects either the digital or the analog lists. The control is copied into
// both the service-wide list and the device's own list with both indexes set. It returns the index
// within the device, or -1 for a bad device.
int XBasicInput::AddControl(const char* operation, std::vector<VirtualKeyDef>& all,
                            std::vector<VirtualKeyDef> InputDevice::*own, int device, const VirtualKeyDef& control)
{
    Log(kFull, "%s %d", operation, device);
    if (device < 0 || device >= static_cast<int>(devices_.size())) {
        Log(kGeneral, "%s invalid device index %d", operation, device);
        return -1;
    }
    std::vector<VirtualKeyDef>& ofDevice = devices_[static_cast<size_t>(device)].*own;
    VirtualKeyDef copy = control;
    copy.globalIndex = static_cast<int>(all.size());
    copy.deviceControlIndex = static_cast<int>(ofDevice.size());
    all.push_back(copy);
    ofDevice.push_back(copy);
    Log(kFull, "%s done", operation);
    return copy.deviceControlIndex;
}

int XBasicInput::AddDeviceControl(int device, const VirtualKeyDef& control)
{
    return AddControl("AddDeviceControl", controls_, &InputDevice::controls, device, control);
}

int XBasicInput::AddDeviceAnalogControl(int device, const VirtualKeyDef& control)
{
    return AddControl("AddDeviceAnalogControl", analogControls_, &InputDevice::analogControls, device, control);
}

void XBasicInput::ClearChangedFlags()
{
    for (VirtualKey& key : vkeys_) {
        key.changed = false;
    }
}

// Falls back to screen coordinates when the window is null or no longer exists.
POINT XBasicInput::CursorIn(HWND window)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    if (window != nullptr && IsWindow(window)) {
        ScreenToClient(window, &cursor);
    }
    return cursor;
}

void XBasicInput::CallHandler(int vkey, int kind) const
{
    const auto it = handlers_.find({vkey, kind});
    if (it != handlers_.end()) {
        it->second.Invoke();
    }
}

// Modifiers are read when the event is sent. A Shift press already has pressed set, so its own
// down event carries the Shift bit, and its up event, sent before pressed is cleared, carries it
// too. The key-number event is sent only for vkeys that have a key number.
void XBasicInput::SendKeyEvents(const VirtualKey& key, int vkey, int keyType, int vkeyType)
{
    const int modifiers = ModifierBits();
    if (key.keyNumber != 0) {
        SendEvent(tInputEvent(keyType, key.keyNumber, modifiers));
    }
    SendEvent(tInputEvent(vkeyType, vkey, modifiers));
}

void XBasicInput::SendBindingEvent(int vkey)
{
    std::string action;
    if (IsVKeyBound(vkey, action)) {
        SendEvent(tInputEvent(tInputEvent::kBindingActive, 0, 0, action));
    }
}

// Handles three cases: a new press, a further down report for a held key, and an up report. The
// on-repeat handler runs on every further down report, but repeat events follow the key-repeat
// timing. With a delay of 500 and an interval of 28 and a press at 1000, a report at 1400 sends
// nothing, one at 1500 repeats, one at 1520 doesn't, and one at 1530 does.
void XBasicInput::SetVKeyState(int vkey, bool down)
{
    if (vkey <= 0 || !IsValid(vkey)) {
        return;
    }
    VirtualKey& key = vkeys_[static_cast<size_t>(vkey)];
    if (down && !key.pressed) {
        key.pressed = true;
        key.time = now_;
        key.firstRepeatPending = true;
        key.changed = true;
        if (active_) {
            CallHandler(vkey, kHandlerOnPress);
            SendKeyEvents(key, vkey, tInputEvent::kKeyDown, tInputEvent::kVKeyDown);
            SendBindingEvent(vkey);
        }
        return;
    }
    if (down) {
        if (active_) {
            CallHandler(vkey, kHandlerOnRepeat);
        }
        const uint32_t since = now_ - key.time;
        if ((key.firstRepeatPending && since >= repeatDelay_) ||
            (!key.firstRepeatPending && since >= repeatInterval_)) {
            key.firstRepeatPending = false;
            key.changed = true;
            key.time = now_;
            if (active_) {
                SendKeyEvents(key, vkey, tInputEvent::kKeyDown, tInputEvent::kVKeyDown);
            }
        }
        return;
    }
    if (key.pressed) {
        if (active_) {
            CallHandler(vkey, kHandlerOnRelease);
            SendKeyEvents(key, vkey, tInputEvent::kKeyUp, tInputEvent::kVKeyUp);
        }
        // pressed is cleared before the binding event, so while-up bindings of this vkey are
        // found.
        key.pressed = false;
        if (active_) {
            SendBindingEvent(vkey);
        }
    }
    // released is set on every up report, even for a key that was not held.
    key.released = true;
}

void XBasicInput::SendMouseEvent(int type)
{
    SendEvent(tInputEvent(type, tInputEvent::PackPosition(mouseX_, mouseY_), MouseButtons()));
}

void XBasicInput::TakeMousePosition()
{
    const POINT cursor = CursorIn(mouseWindow_);
    mouseX_ = cursor.x;
    mouseY_ = cursor.y;
    if (active_) {
        SendMouseEvent(tInputEvent::kMousePosition);
    }
}

// WM_ACTIVATE updates active_ even for a service that is not initialised. The other events are
// sent only while the window is active, and every message is then passed on.
LRESULT XBasicInput::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE: active_ = LOWORD(wParam) != WA_INACTIVE; break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (active_) {
            SendEvent(tInputEvent(tInputEvent::kWindowsKeyDown, static_cast<int32_t>(wParam), ModifierBits()));
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (active_) {
            SendEvent(tInputEvent(tInputEvent::kWindowsKeyUp, static_cast<int32_t>(wParam), ModifierBits()));
        }
        break;
    case WM_CHAR:
        if (active_) {
            const int code = static_cast<int>(wParam);
            // The character code is looked up as a virtual-key code, so 'A' (65) gives key number
            // 30.
            SendEvent(tInputEvent(tInputEvent::kCharacter, WinVKeyToKey(code), code));
        }
        break;
    case WM_MOUSEWHEEL:
        if (active_) {
            // A wheel delta of -240 gives -2, so two wheel-down events. A delta below 120 in size
            // gives 0 notches and is dropped.
            const int notches = static_cast<int16_t>(HIWORD(wParam)) / WHEEL_DELTA;
            for (int i = 0; i > notches; --i) {
                SendMouseEvent(tInputEvent::kWheelDown);
                CallHandler(MapKeyToVKey(kWheelDown), kHandlerOnPress);
            }
            for (int i = 0; i < notches; ++i) {
                SendMouseEvent(tInputEvent::kWheelUp);
                CallHandler(MapKeyToVKey(kWheelUp), kHandlerOnPress);
            }
        }
        break;
    default:
        // Mouse messages carry the button state in wParam, so every mouse message keeps the three
        // buttons in step; SetVKeyState checks active_ itself.
        if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
            SetVKeyState(MapKeyToVKey(kMouseButtonLeft), (wParam & MK_LBUTTON) != 0);
            SetVKeyState(MapKeyToVKey(kMouseButtonRight), (wParam & MK_RBUTTON) != 0);
            SetVKeyState(MapKeyToVKey(kMouseButtonMiddle), (wParam & MK_MBUTTON) != 0);
            TakeMousePosition();
        }
        break;
    }
    if (ISubclassManager* manager = SubclassManagerOf(environment_)) {
        return manager->CallNext(window, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace Vantor
