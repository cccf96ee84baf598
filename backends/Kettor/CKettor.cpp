/*
 * A DirectInput 8 input back-end. Initialize creates the DirectInput object and collects the
 * attached devices. It sorts them so keyboards and mice come first and game controllers follow by
 * name, then opens each device and turns every data-producing object into a control that reserves
 * virtual-key slots. While a device is being described, the members currentDevice_, currentType_,
 * controllerCount_ and vkeyCount_ carry state between the enumeration callbacks, so
 * CreateVirtualKeys can only run once every device has been added. Each Update polls every device
 * into its own buffer, and ConvertState turns the raw values into virtual-key states. Window
 * activation acquires or releases the devices and their force-feedback effects.
 */
#include "CKettor.h"

#include "framework/input/KeyNames.h"
#include "framework/input/KeyNumbers.h"
#include "win32/win32.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Vantor {
namespace {

// Log channel for step-by-step tracing of enumeration and setup.
constexpr const char* kFull = "Input.Full";
// Log channel for failures and unexpected findings.
constexpr const char* kGeneral = "Input.General";
// Each controller's first 16 buttons get numbered key numbers; the 17th and later buttons get key
// number 0.
constexpr int kNumberedButtons = 16;

// GET_DIDEVICE_TYPE keeps only the low byte of dwDevType, the main device type, and ignores the
// subtype.
bool IsKeyboardOrMouse(DWORD type)
{
    const BYTE kind = GET_DIDEVICE_TYPE(type);
    return kind == DI8DEVTYPE_KEYBOARD || kind == DI8DEVTYPE_MOUSE;
}

// The Windows virtual-key code of a keyboard key by its DIK code; 0 for the
// navigation keys from Page Up to Delete (the numeric pad without Num Lock
// gives the same codes, and must not stand for them) and for keys without one.
int WindowsCodeOf(int dikCode)
{
    const int code = static_cast<int>(MapVirtualKeyA(Vantor::KeyNames::ScanCode(dikCode), MAPVK_VSC_TO_VK));
    return code >= VK_PRIOR && code <= VK_DELETE ? 0 : code;
}

// Devices are collected here first and opened later, so they can be sorted before any of them gets
// a device index or virtual keys.
struct Enumeration {
    CKettor* input;
    std::vector<DIDEVICEINSTANCEA> devices;
};

}  // namespace

// Release does nothing unless Initialize succeeded, so destroying an object that never started is
// harmless.
CKettor::~CKettor() { CKettor::Release(); }

// Returns null for any index outside devices_, negative ones included.
DeviceImpl* CKettor::ImplOf(int device) const
{
    return device >= 0 && device < static_cast<int>(devices_.size()) ? devices_[static_cast<size_t>(device)].impl
                                                                     : nullptr;
}

// Copies each instance and always continues, so every attached device is collected.
BOOL CALLBACK CKettor::CollectDevice(LPCDIDEVICEINSTANCEA instance, LPVOID context)
{
    static_cast<Enumeration*>(context)->devices.push_back(*instance);
    return DIENUM_CONTINUE;
}

// A second call after a successful one returns true without doing anything. initialized_ is set
// only at the very end, so any failure leaves Release with nothing to undo.
bool CKettor::Initialize(Osk::IEnvironment* registry, HWND window)
{
    if (initialized_) {
        return true;
    }
    if (!XBasicInput::Initialize(registry, window)) {
        return false;
    }
    Log(kFull, "Kettor Initialize");
    // DirectInput8Create needs the module instance, which is taken from the window.
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    void* created = nullptr;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr))) {
        Log(kGeneral, "Kettor DirectInput8Create failed");
        AbortInitialize();
        return false;
    }
    directInput_ = static_cast<IDirectInput8A*>(created);
    // These are reset before enumeration because AddInputDevice and DescribeObject read and
    // advance them.
    currentDevice_ = 0;
    controllerCount_ = 0;
    Log(kFull, "Kettor Enumerating Devices");
    Enumeration enumeration{this, {}};
    if (FAILED(
            directInput_->EnumDevices(DI8DEVCLASS_ALL, &CKettor::CollectDevice, &enumeration, DIEDFL_ATTACHEDONLY))) {
        Log(kGeneral, "Kettor Enumerating Devices failed");
        directInput_->Release();
        directInput_ = nullptr;
        AbortInitialize();
        return false;
    }
    // Keyboards and mice first, then the game controllers by name, so that
    // their virtual keys do not depend on the order they were plugged in.
    std::stable_sort(enumeration.devices.begin(), enumeration.devices.end(),
                     [](const DIDEVICEINSTANCEA& a, const DIDEVICEINSTANCEA& b) {
                         // When exactly one of the two devices is a keyboard or mouse, that one
                         // sorts first.
                         const bool aFirst = IsKeyboardOrMouse(a.dwDevType);
                         const bool bFirst = IsKeyboardOrMouse(b.dwDevType);
                         if (aFirst != bFirst) {
                             return aFirst;
                         }
                         // Two keyboards or mice compare as equal, so stable_sort keeps their
                         // enumeration order. Controllers sort by instance name, so "Pad A"
                         // becomes the first controller even if "Pad B" was enumerated before it.
                         return !aFirst && std::strcmp(a.tszInstanceName, b.tszInstanceName) < 0;
                     });
    for (const DIDEVICEINSTANCEA& device : enumeration.devices) {
        // A device that cannot be created is skipped without a log entry.
        AddInputDevice(device);
    }
    Log(kFull, "Kettor Enumerating Devices done");
    Log(kFull, "Kettor Creating Virtual Keys");
    // This must follow all AddInputDevice calls, because vkeys_ is sized from the vkeyCount_ that
    // DescribeObject has accumulated.
    CreateVirtualKeys();
    Log(kFull, "Kettor Creating Virtual Keys done");
    Log(kFull, "Kettor Initialize done");
    initialized_ = true;
    return true;
}

// Opens one device and describes its objects.
void CKettor::AddInputDevice(const DIDEVICEINSTANCEA& instance)
{
    IDirectInputDevice8A* device = nullptr;
    if (FAILED(directInput_->CreateDevice(instance.guidInstance, &device, nullptr)) || device == nullptr) {
        return;
    }
    Log(kFull, "Enum Device %s", instance.tszInstanceName);
    // currentDevice_ and currentType_ are set before EnumObjects, because the DescribeObject
    // callback reads both of them.
    currentDevice_ = AddDevice(InputDevice(instance.tszInstanceName, new DeviceImpl(device)));
    currentType_ = instance.dwDevType;
    device->EnumObjects(&CKettor::DescribeObject, this, DIDFT_ALL);
    // The count grows only after the objects are described. So the first controller is described
    // with count 0 and gets kFirstController, and the second gets kSecondController. A third or
    // later controller gets no controller bits.
    if (!IsKeyboardOrMouse(currentType_)) {
        ++controllerCount_;
    }
    // Built from the controls that EnumObjects has just added, so it has to come after it.
    SetDataFormat(currentDevice_);
    static const GUID kNone{};
    // The driver GUID's last part may be anything: the first three name a driver.
    if (std::memcmp(&instance.guidFFDriver, &kNone, 8) != 0) {
        // A zero driver GUID means the device has no force feedback, so no effect is created for
        // it.
        CreateFFEffect(currentDevice_);
    }
}

BOOL CALLBACK CKettor::DescribeObject(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context)
{
    // Objects flagged DIDFT_NODATA produce no data, so they get no control, no virtual-key slot
    // and no data-format entry.
    if ((DIDFT_GETTYPE(object->dwType) & DIDFT_NODATA) == 0) {
        static_cast<CKettor*>(context)->DescribeObject(*object);
    }
    return DIENUM_CONTINUE;
}

// Turns one device object into a control. Its dataOffset is the object's dwOfs, and firstVKey is
// vkeyCount_ before this object's slots are added.
void CKettor::DescribeObject(const DIDEVICEOBJECTINSTANCEA& object)
{
    Log(kFull, "Enum Object %s", object.tszName);
    VirtualKeyDef control(currentDevice_, object.tszName, VirtualKeyDef::kNone, static_cast<int>(object.dwOfs));
    control.typeBits = static_cast<int>(object.dwType);
    control.firstVKey = vkeyCount_;
    int bits = 0;
    const BYTE deviceKind = GET_DIDEVICE_TYPE(currentType_);
    if (deviceKind == DI8DEVTYPE_KEYBOARD) {
        bits = VirtualKeyDef::kKeyboard;
        control.kind = VirtualKeyDef::kButton;
        control.windowsCode = WindowsCodeOf(control.dataOffset);
        // Only DIK codes from 1 to kKeyDelete take a name from KeyNames. Other keys keep the name
        // DirectInput gives the object.
        if (control.dataOffset > 0 && control.dataOffset <= kKeyDelete) {
            control.name = KeyNames::Name(control.dataOffset);
        }
    } else if (deviceKind == DI8DEVTYPE_MOUSE) {
        bits = VirtualKeyDef::kMouse;
    } else if (controllerCount_ == 0) {
        bits = VirtualKeyDef::kFirstController;
    } else if (controllerCount_ == 1) {
        bits = VirtualKeyDef::kSecondController;
    } else {
        Log(kGeneral, "Unknown Device Type found");
    }
    IDirectInputDevice8A* device = ImplOf(currentDevice_)->device;
    const BYTE type = DIDFT_GETTYPE(object.dwType);
    // Reads the object's range by its type id. On success the range becomes the control's minimum
    // and maximum, and `found` is logged as a format string with two %d. On failure the bounds
    // stay as they were.
    auto readRange = [&](const char* found) {
        DIPROPRANGE range{};
        range.diph.dwSize = sizeof range;
        range.diph.dwHeaderSize = sizeof range.diph;
        range.diph.dwObj = object.dwType;
        range.diph.dwHow = DIPH_BYID;
        const HRESULT result = device->GetProperty(DIPROP_RANGE, &range.diph);
        if (SUCCEEDED(result)) {
            control.minimum = range.lMin;
            control.maximum = range.lMax;
            Log(kFull, found, static_cast<int>(range.lMin), static_cast<int>(range.lMax));
            return true;
        }
        Log(kGeneral, "GetProperty failed %x", static_cast<unsigned>(result));
        return false;
    };
    // Only X and Y axes get axis bits. Other axes get none, and so CreateVirtualKeys gives them no
    // key numbers.
    auto axisBits = [&] {
        if (IsEqualGUID(object.guidType, GUID_XAxis)) {
            bits |= VirtualKeyDef::kXAxis;
        } else if (IsEqualGUID(object.guidType, GUID_YAxis)) {
            bits |= VirtualKeyDef::kYAxis;
        }
    };
    if ((type & DIDFT_ABSAXIS) != 0) {
        DeviceImpl* impl = ImplOf(currentDevice_);
        // Records at most two force-feedback actuator axes. CreateFFEffect uses their offsets as
        // the effect's axes.
        if ((object.dwFlags & DIDOI_FFACTUATOR) != 0 && impl->forceAxisCount < 2) {
            impl->forceAxes[impl->forceAxisCount++] = object.dwOfs;
        }
        axisBits();
        // If the range cannot be read, the control keeps its earlier kind (kButton on a keyboard,
        // otherwise kNone).
        if (readRange("Absolute Axis found, Range %d bis %d")) {
            control.kind = VirtualKeyDef::kAbsoluteAxis;
        }
        // Each axis reserves two slots: one for the low side and one for the high side.
        vkeyCount_ += 2;
        // deviceBits is set here as well as at the end, because AddDeviceAnalogControl takes the
        // control as it stands at this moment. analogIndex is the position the copy will take in
        // analogControls_.
        control.deviceBits = bits;
        control.analogIndex = static_cast<int>(analogControls_.size());
        AddDeviceAnalogControl(currentDevice_, control);
    } else if ((type & DIDFT_RELAXIS) != 0) {
        axisBits();
        control.kind = VirtualKeyDef::kRelativeAxis;
        // A relative axis keeps its kind even when its range cannot be read.
        readRange("Relative Axis found, Range %d bis %d");
        vkeyCount_ += 2;
    } else if ((type & DIDFT_BUTTON) != 0) {
        control.kind = VirtualKeyDef::kButton;
        Log(kFull, "Pushbutton found");
        vkeyCount_ += 1;
    } else if ((type & DIDFT_POV) != 0) {
        control.kind = VirtualKeyDef::kPointOfView;
        Log(kFull, "POV found");
        // A point-of-view control reserves four slots: left, right, up and down.
        vkeyCount_ += 4;
        control.deviceBits = bits;
        control.analogIndex = static_cast<int>(analogControls_.size());
        AddDeviceAnalogControl(currentDevice_, control);
    } else {
        // An unsupported object reserves no slot, but it is still added as a device control below
        // and so still gets a data-format entry.
        Log(kGeneral, "Unsupported control type found (%x)", static_cast<unsigned>(object.dwType));
    }
    control.deviceBits = bits;
    Log(kFull, "Device Control Index (%d)", AddDeviceControl(currentDevice_, control));
}

// Gives every control one data-format entry with no GUID, matched by its type bits, at its own
// dataOffset. The state buffer is sized to 4 bytes per control and zeroed; for example, 10
// controls give 40 bytes. A failed SetDataFormat is only logged.
void CKettor::SetDataFormat(int device)
{
    InputDevice& owner = devices_[static_cast<size_t>(device)];
    std::vector<DIOBJECTDATAFORMAT> objects;
    for (const VirtualKeyDef& control : owner.controls) {
        objects.push_back({nullptr, static_cast<DWORD>(control.dataOffset), static_cast<DWORD>(control.typeBits), 0});
    }
    const DWORD dataSize = static_cast<DWORD>(4 * objects.size());
    owner.state.assign(dataSize, 0);
    DIDATAFORMAT format{
        sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), 0, dataSize, static_cast<DWORD>(objects.size()),
        objects.data()};
    const HRESULT result = owner.impl->device->SetDataFormat(&format);
    if (SUCCEEDED(result)) {
        Log(kFull, "SetDataFormat succeeded (%d Bytes allocated)", static_cast<int>(dataSize));
    } else {
        Log(kGeneral, "SetDataFormat failed %x", static_cast<unsigned>(result));
    }
}

// Sets up one constant-force effect that starts at magnitude 0 and direction 0 and runs until
// stopped. Returns false, leaving no effect, if any step fails, so HasForceFeedback then answers
// false.
bool CKettor::CreateFFEffect(int device)
{
    DeviceImpl& impl = *ImplOf(device);
    DIPROPDWORD autoCenter{};
    autoCenter.diph.dwSize = sizeof autoCenter;
    autoCenter.diph.dwHeaderSize = sizeof autoCenter.diph;
    autoCenter.diph.dwHow = DIPH_DEVICE;
    autoCenter.dwData = DIPROPAUTOCENTER_OFF;
    // Auto-centring is turned off first so that it does not act against the effect.
    if (FAILED(impl.device->SetProperty(DIPROP_AUTOCENTER, &autoCenter.diph))) {
        Log(kGeneral, "CreateFFEffect, setproperty failed");
        return false;
    }
    // The effect uses the actuator axes that DescribeObject recorded, at most two. With none there
    // is nothing to push, so no effect is made.
    impl.forceAxisCount = std::min(impl.forceAxisCount, 2);
    if (impl.forceAxisCount == 0) {
        Log(kGeneral, "CreateFFEffect, no axis detected");
        return false;
    }
    impl.forces[0] = impl.forces[1] = 0;
    DICONSTANTFORCE constant{0};
    DIEFFECT effect{};
    effect.dwSize = sizeof effect;
    effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    effect.dwDuration = INFINITE;
    effect.dwGain = DI_FFNOMINALMAX;
    effect.dwTriggerButton = DIEB_NOTRIGGER;
    effect.cAxes = static_cast<DWORD>(impl.forceAxisCount);
    effect.rgdwAxes = impl.forceAxes;
    effect.rglDirection = impl.forces;
    effect.cbTypeSpecificParams = sizeof constant;
    effect.lpvTypeSpecificParams = &constant;
    // Only force-feedback devices get an exclusive cooperative level. They keep it in the
    // background as well.
    if (FAILED(impl.device->SetCooperativeLevel(window_, DISCL_EXCLUSIVE | DISCL_BACKGROUND))) {
        Log(kGeneral, "CreateEffect cannot set coop level");
        return false;
    }
    // The result is not checked. CreateEffect follows either way.
    impl.device->Acquire();
    if (FAILED(impl.device->CreateEffect(GUID_ConstantForce, &effect, &impl.effect, nullptr))) {
        impl.effect = nullptr;
        Log(kGeneral, "CreateFFEffect, CreateEffect failed");
        return false;
    }
    return impl.effect != nullptr;
}

// Appends the two mouse-wheel controls, sizes vkeys_, and then walks controls_ in order. Each
// control is given 1, 2 or 4 consecutive slots starting at `next`, which begins at 1 because slot
// 0 is "No Key".
void CKettor::CreateVirtualKeys()
{
    // These are the two slots for the wheel controls added just below.
    vkeyCount_ += 2;
    for (int wheel = 0; wheel < 2; ++wheel) {
        VirtualKeyDef control(-1, wheel == 0 ? "Mousewheel up" : "Mousewheel down", VirtualKeyDef::kNone, wheel);
        control.deviceBits = VirtualKeyDef::kMouse;
        control.globalIndex = static_cast<int>(controls_.size());
        control.firstVKey = vkeyCount_ - 2 + wheel;
        controls_.push_back(control);
    }
    vkeys_.assign(static_cast<size_t>(vkeyCount_), VirtualKey(0));
    Log(kFull, "Allocating %d Virtual Keys", vkeyCount_);
    vkeys_[0].name = "No Key";
    int next = 1;
    int mouseButtons = 0;
    int controllerButtons[2] = {0, 0};
    auto give = [&](int vkey, const VirtualKeyDef& control, int index, const std::string& name, int key) {
        VirtualKey& target = vkeys_[static_cast<size_t>(vkey)];
        target.name = name;
        target.control = index;
        target.deviceControl = control.deviceControlIndex;
        target.keyNumber = key;
        target.released = true;
    };
    for (int m = 0; m < static_cast<int>(controls_.size()); ++m) {
        const VirtualKeyDef& control = controls_[static_cast<size_t>(m)];
        Log(kFull, "Virtual Key %d", next);
        Log(kFull, "Create Virtual Key Type %d, Device Type %d", control.kind, control.deviceBits);
        Log(kFull, "Key Name %s", control.name.c_str());
        // Once `next` reaches the end of vkeys_, every remaining control is skipped and gets no
        // slot.
        if (next >= vkeyCount_) {
            Log(kGeneral, "Error, Virtual Key out of bounds");
            continue;
        }
        const BYTE type = DIDFT_GETTYPE(control.typeBits);
        const int bits = control.deviceBits;
        const int controller = (bits & VirtualKeyDef::kFirstController) != 0    ? 0
                               : (bits & VirtualKeyDef::kSecondController) != 0 ? 1
                                                                                : -1;
        // Controls with typeBits 0 are treated as the wheels: dataOffset 0 is up and anything else
        // is down.
        if (control.typeBits == 0) {
            give(next, control, m, control.name, control.dataOffset == 0 ? kWheelUp : kWheelDown);
            deviceLookup_[control.dataOffset == 0 ? kWheelUp : kWheelDown] = next;
            next += 1;
        } else if ((type & DIDFT_BUTTON) != 0) {
            int key = 0;
            if ((bits & VirtualKeyDef::kKeyboard) != 0) {
                // Scan codes above the last key number are no key numbers.
                key = control.dataOffset > 0 && control.dataOffset <= kKeyDelete ? control.dataOffset : 0;
            } else if ((bits & VirtualKeyDef::kMouse) != 0) {
                // Only the first three mouse buttons get key numbers, kMouseButtonLeft plus 0, 1
                // and 2. Further buttons get 0.
                key = mouseButtons < 3 ? kMouseButtonLeft + mouseButtons : 0;
                ++mouseButtons;
            } else if (controller >= 0) {
                // Buttons are numbered per controller in description order. For example, the
                // second controller's fifth button is kController2Button0 + 4.
                const int number = controllerButtons[controller]++;
                const int first = controller == 0 ? kController1Button0 : kController2Button0;
                key = number < kNumberedButtons ? first + number : 0;
            }
            give(next, control, m, control.name, key);
            if (key != 0) {
                // Buttons are looked up by firstVKey, while wheels and axes use `next`.
                deviceLookup_[key] = control.firstVKey;
            }
            if ((bits & VirtualKeyDef::kKeyboard) != 0 && control.windowsCode != 0) {
                // emplace keeps the first slot when two keys give the same layout key.
                layoutLookup_.emplace(WinVKeyToKey(control.windowsCode), control.firstVKey);
            }
            next += 1;
        } else if ((type & (DIDFT_ABSAXIS | DIDFT_RELAXIS)) != 0) {
            int low = 0;
            // A controller's absolute X axis takes the base key number and the one after it. Its Y
            // axis takes base+2 and base+3. Any other axis, or one on a device that is not a
            // controller, gets 0.
            if ((type & DIDFT_ABSAXIS) != 0 && controller >= 0) {
                const int base = controller == 0 ? kController1Left : kController2Left;
                low = (bits & VirtualKeyDef::kXAxis) != 0 ? base : (bits & VirtualKeyDef::kYAxis) != 0 ? base + 2 : 0;
            } else if ((type & DIDFT_ABSAXIS) == 0 && (bits & VirtualKeyDef::kMouse) != 0) {
                low = (bits & VirtualKeyDef::kXAxis) != 0   ? kMouseMoveLeft
                      : (bits & VirtualKeyDef::kYAxis) != 0 ? kMouseMoveUp
                                                            : 0;
            }
            give(next, control, m, control.name + " down", low);
            // The "up" slot holds the high side. ConvertState presses it when the value lies above
            // the centre.
            give(next + 1, control, m, control.name + " up", low != 0 ? low + 1 : 0);
            if (low != 0) {
                deviceLookup_[low] = next;
                deviceLookup_[low + 1] = next + 1;
            }
            next += 2;
        } else if ((type & DIDFT_POV) != 0) {
            static const char* const kDirections[] = {" left", " right", " up", " down"};
            for (int i = 0; i < 4; ++i) {
                // Point-of-view directions get names but never key numbers.
                give(next + i, control, m, control.name + kDirections[i], 0);
            }
            next += 4;
        }
    }
}

void CKettor::Update()
{
    if (!initialized_) {
        return;
    }
    now_ = GetTickCount();
    // Changed flags are cleared before any device is read, so only this frame's transitions remain
    // flagged.
    ClearChangedFlags();
    // Without its window the mouse keeps its last position.
    if (mouseWindow_ != nullptr && IsWindow(mouseWindow_)) {
        TakeMousePosition();
    } else if (active_) {
        SendMouseEvent(tInputEvent::kMousePosition);
    }
    for (int device = 0; device < static_cast<int>(devices_.size()); ++device) {
        if (DeviceImpl* impl = ImplOf(device); impl != nullptr && impl->device != nullptr) {
            Poll(device);
        }
    }
}

void CKettor::StartEffect(DeviceImpl& impl) const
{
    if (impl.effect != nullptr) {
        // Plays the effect once with no flags. Since its duration is INFINITE, it runs until
        // stopped.
        impl.effect->Start(1, 0);
    }
}

void CKettor::Poll(int device)
{
    InputDevice& owner = devices_[static_cast<size_t>(device)];
    DeviceImpl& impl = *owner.impl;
    HRESULT result = impl.device->Poll();
    // A device that is not acquired is acquired again only while the window is active. Even then
    // its state is not read until the next Update, and a successful acquire restarts the effect.
    if (result == DIERR_NOTACQUIRED) {
        if (active_) {
            const HRESULT acquired = impl.device->Acquire();
            if (FAILED(acquired)) {
                Log(kGeneral, "Acquire failed %x", static_cast<unsigned>(acquired));
            } else {
                StartEffect(impl);
            }
        }
        return;
    }
    // Any other failure leaves the virtual keys as they were last set.
    if (FAILED(result)) {
        Log(kGeneral, "Poll failed %x", static_cast<unsigned>(result));
        return;
    }
    result = impl.device->GetDeviceState(static_cast<DWORD>(owner.state.size()), owner.state.data());
    if (FAILED(result)) {
        Log(kGeneral, "GetDeviceState failed %x", static_cast<unsigned>(result));
        return;
    }
    ConvertState(device);
}

// Reads up to 4 bytes little-endian at each control's offset and sets the control's virtual keys
// from them, starting at firstVKey.
void CKettor::ConvertState(int device)
{
    InputDevice& owner = devices_[static_cast<size_t>(device)];
    const size_t size = owner.state.size();
    for (const VirtualKeyDef& control : owner.controls) {
        // Each control's value is read where it lies, never past the buffer.
        const size_t offset = static_cast<size_t>(control.dataOffset);
        if (control.dataOffset < 0 || offset >= size) {
            continue;
        }
        uint32_t raw = 0;
        std::memcpy(&raw, owner.state.data() + offset, std::min<size_t>(4, size - offset));
        const int32_t v = static_cast<int32_t>(raw);
        const int q = control.firstVKey;
        const BYTE type = DIDFT_GETTYPE(control.typeBits);
        if ((type & DIDFT_BUTTON) != 0) {
            // A button counts as pressed when bit 0x80 of its first byte is set.
            SetVKeyState(q, (raw & 0x80) != 0);
        } else if ((type & DIDFT_ABSAXIS) != 0) {
            // The raw value is stored both in the global analog list and in the device's own copy,
            // each only if its index is in range.
            if (control.analogIndex >= 0 && control.analogIndex < static_cast<int>(analogControls_.size())) {
                VirtualKeyDef& analog = analogControls_[static_cast<size_t>(control.analogIndex)];
                analog.value = v;
                const int own = analog.deviceControlIndex;
                if (own >= 0 && own < static_cast<int>(owner.analogControls.size())) {
                    owner.analogControls[static_cast<size_t>(own)].value = v;
                }
            }
            // The centre is computed in 64 bits so the span cannot overflow. With a range of 0 to
            // 65535 the centre is 32767, and the low slot is pressed only below 32767 - deadZone_.
            const int64_t centre = control.minimum + (static_cast<int64_t>(control.maximum) - control.minimum) / 2;
            SetVKeyState(q, v < centre - deadZone_);
            SetVKeyState(q + 1, v > centre + deadZone_);
        } else if ((type & DIDFT_RELAXIS) != 0) {
            // The reading is already the movement since the last poll.
            const int delta = v;
            // Movements no larger than motionThreshold_ release both slots. A larger movement
            // presses the low slot when negative and the high slot otherwise. For example, -5 with
            // a threshold of 2 presses the low slot.
            if (std::abs(delta) > motionThreshold_) {
                SetVKeyState(q, delta < 0);
                SetVKeyState(q + 1, delta >= 0);
            } else {
                SetVKeyState(q, false);
                SetVKeyState(q + 1, false);
            }
        } else if ((type & DIDFT_POV) != 0) {
            int angle = -1;
            // A low word of 0xFFFF means centred, stored as -1. Otherwise the raw value is
            // hundredths of a degree, so 9000 becomes 90.
            if ((raw & 0xFFFF) != 0xFFFF) {
                angle = static_cast<int>(raw / 100);
            }
            if (control.analogIndex >= 0 && control.analogIndex < static_cast<int>(analogControls_.size())) {
                analogControls_[static_cast<size_t>(control.analogIndex)].value = angle;
            }
            const bool centred = angle < 0;
            // The sectors overlap at their bounds, so 45 presses both up and right, while 90
            // presses right alone. 0 counts as up.
            SetVKeyState(q, !centred && angle >= 225 && angle <= 315);
            SetVKeyState(q + 1, !centred && angle >= 45 && angle <= 135);
            SetVKeyState(q + 2, !centred && (angle <= 45 || angle >= 315));
            SetVKeyState(q + 3, !centred && angle >= 135 && angle <= 225);
        }
    }
}

LRESULT CKettor::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base handles the message first, and its result is returned unchanged.
    const LRESULT result = XBasicInput::HandleWindowMessage(window, message, wParam, lParam);
    if (message == WM_ACTIVATE) {
        // WA_ACTIVE and WA_CLICKACTIVE both count as active.
        const bool active = LOWORD(wParam) != WA_INACTIVE;
        for (int device = 0; device < static_cast<int>(devices_.size()); ++device) {
            DeviceImpl* impl = ImplOf(device);
            if (impl == nullptr || impl->device == nullptr) {
                continue;
            }
            if (active) {
                impl->device->Acquire();
                StartEffect(*impl);
            } else {
                // The effect is stopped before the device gives up its acquisition.
                if (impl->effect != nullptr) {
                    impl->effect->Stop();
                }
                impl->device->Unacquire();
            }
        }
    }
    return result;
}

bool CKettor::HasForceFeedback(int device) const
{
    if (device < 0 || device >= static_cast<int>(devices_.size())) {
        Log(kGeneral, "Device index out of bounds");
        return false;
    }
    const DeviceImpl* impl = ImplOf(device);
    // True only when CreateFFEffect made an effect for the device.
    return impl != nullptr && impl->effect != nullptr;
}

int CKettor::ForceAxisCount(int device) const
{
    if (device < 0 || device >= static_cast<int>(devices_.size())) {
        Log(kGeneral, "Device index out of bounds");
        return 0;
    }
    const DeviceImpl* impl = ImplOf(device);
    if (impl == nullptr || impl->effect == nullptr) {
        Log(kGeneral, "Accessing device with no effect available");
        return 0;
    }
    return impl->forceAxisCount;
}

// Sets one axis's force from -100 to 100 and updates the single effect from both axes.
bool CKettor::SetDeviceForce(int device, int axis, int force)
{
    if (device < 0 || device >= static_cast<int>(devices_.size())) {
        Log(kGeneral, "Device index out of bounds");
        return false;
    }
    DeviceImpl* impl = ImplOf(device);
    if (impl == nullptr || impl->effect == nullptr) {
        Log(kGeneral, "SetDeviceForce: Accessing Device with no effect available");
        return false;
    }
    if (axis < 0 || axis >= impl->forceAxisCount) {
        Log(kGeneral, "SetDeviceForce: Axis index out of bounds");
        return false;
    }
    // Clamped and scaled to the range -10000 to 10000: 100 becomes 10000 and 150 is treated as
    // 100.
    impl->forces[axis] = std::clamp(force, -100, 100) * 100;
    DICONSTANTFORCE constant{};
    // With one axis the signed value is the magnitude. With two axes it is their length: forces 30
    // and 40 give 3000 and 4000, hence a magnitude of 5000, and the forces array gives the
    // direction.
    if (impl->forceAxisCount == 1) {
        constant.lMagnitude = impl->forces[0];
    } else {
        const double f0 = impl->forces[0];
        const double f1 = impl->forces[1];
        constant.lMagnitude = static_cast<LONG>(std::sqrt(f0 * f0 + f1 * f1));
    }
    DIEFFECT effect{};
    effect.dwSize = sizeof effect;
    effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    effect.cAxes = static_cast<DWORD>(impl->forceAxisCount);
    effect.rglDirection = impl->forces;
    effect.cbTypeSpecificParams = sizeof constant;
    effect.lpvTypeSpecificParams = &constant;
    // DIEP_START restarts the effect with the new parameters. A failure leaves the stored force
    // changed but returns false.
    if (FAILED(impl->effect->SetParameters(&effect, DIEP_DIRECTION | DIEP_TYPESPECIFICPARAMS | DIEP_START))) {
        return false;
    }
    impl->effect->Start(1, 0);
    return true;
}

// Each device's effect is released before its device, and every device before the DirectInput
// object. initialized_ is cleared, so a second call returns true at once.
bool CKettor::Release()
{
    if (!initialized_) {
        return true;
    }
    Log(kFull, "Kettor Release");
    vkeys_.clear();
    vkeyCount_ = 0;
    for (InputDevice& device : devices_) {
        device.state.clear();
        if (DeviceImpl* impl = device.impl) {
            if (impl->effect != nullptr) {
                impl->effect->Stop();
                impl->effect->Release();
            }
            impl->device->Unacquire();
            impl->device->Release();
            delete impl;
            device.impl = nullptr;
        }
    }
    devices_.clear();
    controls_.clear();
    if (directInput_ != nullptr) {
        directInput_->Release();
        directInput_ = nullptr;
    }
    XBasicInput::Release();
    Log(kFull, "Kettor Release done");
    initialized_ = false;
    return true;
}

}  // namespace Vantor
