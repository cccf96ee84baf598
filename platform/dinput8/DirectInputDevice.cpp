/*
 * Implements the layer's DirectInput device for the keyboard, the mouse or one SDL joystick. The
 * constructor builds the object list once for the kind. EnumObjects, FindObject and the property
 * calls read that list, and SetDataFormat writes each object's formatOffset into it. Acquire needs
 * a data format, and GetDeviceState needs both; it then fills the caller's buffer at those offsets
 * from InputState or SdlJoysticks. Losing a joystick in GetDeviceState or Poll clears the acquired
 * flag, and Acquire looks the joystick up again by its instance GUID.
 */
#include "DirectInputDevice.h"

#include "DirectInputEffect.h"
#include "JoystickGuid.h"
#include "../sdl/SdlJoysticks.h"
#include "../user32/InputState.h"
#include "../user32/KeyTable.h"

#include <cstdio>
#include <cstring>

namespace win32layer {
namespace {

// Where a joystick's objects lie in its native layout: axes, then hats, then
// buttons one byte each.
constexpr DWORD kAxisSize = 4;

// Names longer than 259 characters are cut; snprintf leaves the array NUL-terminated either way.
void CopyName(char (&target)[260], const std::string& name)
{
    std::snprintf(target, sizeof target, "%s", name.c_str());
}

const GUID* AxisGuid(int axis)
{
    static const GUID* const kAxes[] = {&GUID_XAxis,  &GUID_YAxis,  &GUID_ZAxis,
                                        &GUID_RxAxis, &GUID_RyAxis, &GUID_RzAxis};
    // Indices 0 to 5 take the six named axis GUIDs; every later axis is a slider.
    return axis < 6 ? kAxes[axis] : &GUID_Slider;
}

std::string Numbered(const char* prefix, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s %d", prefix, number);
    return name;
}

std::string AxisName(int axis)
{
    static const char* const kNames[] = {"X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation"};
    // Axis 6 becomes "Slider 0" and axis 7 "Slider 1", the same split as AxisGuid.
    return axis < 6 ? kNames[axis] : Numbered("Slider", axis - 6);
}

// The hat in hundredths of a degree clockwise from forward.
DWORD HatAngle(uint8_t hat)
{
    // Bit 0x01 is forward, 0x02 right, 0x04 back and 0x08 left. Two neighbouring bits give the
    // diagonal between them, so 0x03 is 4500. Centred (0) and every other combination give
    // 0xFFFFFFFF.
    switch (hat) {
    case 0x01: return 0;
    case 0x03: return 4500;
    case 0x02: return 9000;
    case 0x06: return 13500;
    case 0x04: return 18000;
    case 0x0C: return 22500;
    case 0x08: return 27000;
    case 0x09: return 31500;
    default: return 0xFFFFFFFFu;
    }
}

// Buttons and keys take one byte of the state, axes and hats four.
DWORD SizeOf(DWORD type) { return (DIDFT_GETTYPE(type) & DIDFT_BUTTON) != 0 ? 1 : 4; }

}  // namespace

// No other method adds or removes objects, so positions in objects_ stay valid for SetDataFormat
// and GetDeviceState.
DirectInputDevice::DirectInputDevice(Kind kind, const DIDEVICEINSTANCEA& instance, uint32_t joystickId)
    : kind_(kind), instance_(instance), joystickId_(joystickId)
{
    switch (kind) {
    case Kind::Keyboard: AddKeyboardObjects(); break;
    case Kind::Mouse: AddMouseObjects(); break;
    case Kind::Joystick: AddJoystickObjects(); break;
    }
}

void DirectInputDevice::AddKeyboardObjects()
{
    // Code 0 is skipped. The low seven bits are the scan code and bit 7 marks an extended key, so
    // 0x9C is extended scan 0x1C. Codes without a table entry get no object.
    for (int code = 1; code < 256; ++code) {
        const KeyEntry* entry = KeyTable::FromScanCode(static_cast<BYTE>(code & 0x7F), (code & 0x80) != 0);
        if (entry == nullptr) {
            continue;
        }
        const UINT virtualKey = KeyTable::VirtualKey(*entry, true);
        // Letters and digits are named by their character, and every other key "Key N" after its
        // code, so code 28 is "Key 28".
        std::string name = (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')
                               ? std::string(1, static_cast<char>(virtualKey))
                               : Numbered("Key", code);
        // The native offset, the instance number and the index all equal the code, so
        // GetDeviceState asks ScanKeyDown about that same code.
        objects_.push_back({&GUID_Key, static_cast<DWORD>(code), DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(code), 0,
                            std::move(name), 0, 0, code});
    }
}

void DirectInputDevice::AddMouseObjects()
{
    const GUID* const axes[] = {&GUID_XAxis, &GUID_YAxis, &GUID_ZAxis};
    const char* const names[] = {"X-axis", "Y-axis", "Wheel"};
    // The axes sit at offsets 0, 4 and 8 with instances 0 to 2. The buttons follow at bytes 12, 13
    // and 14 with instances 3 to 5, and their index picks VK_LBUTTON, VK_RBUTTON or VK_MBUTTON in
    // GetDeviceState.
    for (int axis = 0; axis < 3; ++axis) {
        objects_.push_back({axes[axis], static_cast<DWORD>(axis) * kAxisSize, DIDFT_RELAXIS | DIDFT_MAKEINSTANCE(axis),
                            0, names[axis], 0, 0, axis});
    }
    for (int button = 0; button < 3; ++button) {
        objects_.push_back({&GUID_Button, 12 + static_cast<DWORD>(button),
                            DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(3 + button), 0, Numbered("Button", button), 0, 0,
                            button});
    }
}

void DirectInputDevice::AddJoystickObjects()
{
    JoystickInfo info;
    // Each miss resets info, so if no attached device has joystickId_ it ends with zero counts and
    // the joystick gets no objects.
    for (int index = 0; index < SdlJoysticks::Count(); ++index) {
        if (SdlJoysticks::Info(index, &info) && info.id == joystickId_) {
            break;
        }
        info = JoystickInfo{};
    }
    // One counter numbers the axes and then the buttons, so with two axes the buttons get
    // instances 2, 3 and so on. Hats are numbered by their own index.
    DWORD instance = 0;
    for (int axis = 0; axis < info.axes; ++axis) {
        // The force of a rumbling device goes to its X and Y axes.
        const bool actuator = info.rumble && axis < 2;
        objects_.push_back({AxisGuid(axis), static_cast<DWORD>(axis) * kAxisSize,
                            DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(instance++) | (actuator ? DIDFT_FFACTUATOR : 0),
                            actuator ? DWORD{DIDOI_FFACTUATOR} : 0, AxisName(axis), 0, 65535, axis});
    }
    // Example: two axes and one hat put the axes at 0 and 4, the hat at 8 and the buttons at 12,
    // 13 and onward.
    const DWORD hatStart = static_cast<DWORD>(info.axes) * kAxisSize;
    for (int hat = 0; hat < info.hats; ++hat) {
        objects_.push_back({&GUID_POV, hatStart + static_cast<DWORD>(hat) * kAxisSize,
                            DIDFT_POV | DIDFT_MAKEINSTANCE(hat), 0, Numbered("Hat", hat), 0, 0, hat});
    }
    const DWORD buttonStart = hatStart + static_cast<DWORD>(info.hats) * kAxisSize;
    for (int button = 0; button < info.buttons; ++button) {
        objects_.push_back({&GUID_Button, buttonStart + static_cast<DWORD>(button),
                            DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(instance++), 0, Numbered("Button", button), 0, 0,
                            button});
    }
}

// Offers no further interface and clears the out pointer when one is given.
HRESULT DirectInputDevice::QueryInterface(REFIID, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    return E_NOINTERFACE;
}

ULONG DirectInputDevice::AddRef() { return ++references_; }

// The destructor is private, so a count reaching zero here is the only way a device is destroyed.
ULONG DirectInputDevice::Release()
{
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT DirectInputDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags)
{
    if (callback == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    // Only the type bits of flags filter. DIDFT_ALL lists every object; otherwise an object is
    // listed when its type shares a bit with them, so DIDFT_AXIS takes both absolute and relative
    // axes.
    const DWORD kinds = DIDFT_GETTYPE(flags);
    for (const Object& object : objects_) {
        if (kinds != DIDFT_ALL && (DIDFT_GETTYPE(object.type) & kinds) == 0) {
            continue;
        }
        DIDEVICEOBJECTINSTANCEA instance{};
        instance.dwSize = sizeof instance;
        instance.guidType = *object.guidType;
        instance.dwOfs = object.ofs;
        instance.dwType = object.type;
        instance.dwFlags = object.flags;
        CopyName(instance.tszName, object.name);
        // Only actuator axes report a maximum force, the nominal full strength.
        instance.dwFFMaxForce = (object.flags & DIDOI_FFACTUATOR) != 0 ? DI_FFNOMINALMAX : 0;
        if (callback(&instance, context) == DIENUM_STOP) {
            break;
        }
    }
    return DI_OK;
}

DirectInputDevice::Object* DirectInputDevice::FindObject(DWORD how, DWORD which)
{
    for (Object& object : objects_) {
        // By id, both the instance number and the type byte must match. By offset, the object must
        // have been placed by the current data format. DIPH_DEVICE matches nothing here.
        if (how == DIPH_BYID && (object.type & (DIDFT_INSTANCEMASK | 0xFF)) == (which & (DIDFT_INSTANCEMASK | 0xFF))) {
            return &object;
        }
        if (how == DIPH_BYOFFSET && formatSet_ && object.formatOffset == static_cast<long>(which)) {
            return &object;
        }
    }
    return nullptr;
}

HRESULT DirectInputDevice::GetProperty(const GUID* property, LPDIPROPHEADER header)
{
    if (header == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    // The range is kept per object. Joystick axes start at 0 to 65535, while the mouse's relative
    // axes and the keys are refused below.
    if (property == DIPROP_RANGE) {
        if (header->dwSize < sizeof(DIPROPRANGE)) {
            return DIERR_INVALIDPARAM;
        }
        const Object* object = FindObject(header->dwHow, header->dwObj);
        if (object == nullptr) {
            return DIERR_OBJECTNOTFOUND;
        }
        if (DIDFT_GETTYPE(object->type) != DIDFT_ABSAXIS) {
            return DIERR_UNSUPPORTED;  // relative axes have no range
        }
        DIPROPRANGE* range = reinterpret_cast<DIPROPRANGE*>(header);
        range->lMin = object->minimum;
        range->lMax = object->maximum;
        return DI_OK;
    }
    // Autocentre exists only device-wide, and only for a device with force feedback.
    if (property == DIPROP_AUTOCENTER && header->dwHow == DIPH_DEVICE && header->dwSize >= sizeof(DIPROPDWORD)) {
        if (!HasForceFeedback()) {
            return DIERR_UNSUPPORTED;
        }
        reinterpret_cast<DIPROPDWORD*>(header)->dwData = autoCenter_ ? DIPROPAUTOCENTER_ON : DIPROPAUTOCENTER_OFF;
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

HRESULT DirectInputDevice::SetProperty(const GUID* property, LPCDIPROPHEADER header)
{
    if (header == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    if (property == DIPROP_RANGE) {
        if (header->dwSize < sizeof(DIPROPRANGE)) {
            return DIERR_INVALIDPARAM;
        }
        const DIPROPRANGE* range = reinterpret_cast<const DIPROPRANGE*>(header);
        // Equal or inverted bounds are refused before any axis changes.
        if (range->lMin >= range->lMax) {
            return DIERR_INVALIDPARAM;
        }
        for (Object& object : objects_) {
            // DIPH_DEVICE sets every absolute axis. Otherwise only the object FindObject names
            // changes, and a request that matches nothing still returns DI_OK.
            const bool chosen = header->dwHow == DIPH_DEVICE || &object == FindObject(header->dwHow, header->dwObj);
            if (chosen && DIDFT_GETTYPE(object.type) == DIDFT_ABSAXIS) {
                object.minimum = range->lMin;
                object.maximum = range->lMax;
            }
        }
        return DI_OK;
    }
    if (property == DIPROP_AUTOCENTER && header->dwHow == DIPH_DEVICE && header->dwSize >= sizeof(DIPROPDWORD)) {
        if (!HasForceFeedback()) {
            return DIERR_UNSUPPORTED;
        }
        autoCenter_ = reinterpret_cast<const DIPROPDWORD*>(header)->dwData != DIPROPAUTOCENTER_OFF;
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

HRESULT DirectInputDevice::Acquire()
{
    // The format check comes first, so a device without a format is refused even while its
    // joystick is attached.
    if (!formatSet_) {
        return DIERR_INVALIDPARAM;
    }
    // A joystick plugged in again is the same device under a new SDL id.
    if (kind_ == Kind::Joystick && !JoystickGuid::Find(instance_.guidInstance, &joystickId_)) {
        return DIERR_INPUTLOST;
    }
    // This check follows the lookup, so a repeated Acquire still refreshes joystickId_.
    if (acquired_) {
        return DI_NOEFFECT;
    }
    acquired_ = true;
    if (kind_ == Kind::Mouse) {
        int dx = 0;
        int dy = 0;
        int wheel = 0;
        InputState::Instance().TakeMovement(&dx, &dy, &wheel);  // movement from before is not reported
    }
    return DI_OK;
}

HRESULT DirectInputDevice::Unacquire()
{
    if (!acquired_) {
        return DI_NOEFFECT;
    }
    acquired_ = false;
    return DI_OK;
}

HRESULT DirectInputDevice::SetDataFormat(LPCDIDATAFORMAT format)
{
    // The format can change only while the device is unacquired.
    if (acquired_) {
        return DIERR_ACQUIRED;
    }
    // dwDataSize must also be a multiple of four.
    if (format == nullptr || format->dwSize != sizeof(DIDATAFORMAT) ||
        format->dwObjSize != sizeof(DIOBJECTDATAFORMAT) || (format->dwNumObjs != 0 && format->rgodf == nullptr) ||
        format->dwDataSize % 4 != 0) {
        return DIERR_INVALIDPARAM;
    }
    // Offsets are gathered apart and stored only after every entry passes, so a refused format
    // leaves the earlier one in place.
    std::vector<long> offsets(objects_.size(), -1);
    for (DWORD i = 0; i < format->dwNumObjs; ++i) {
        const DIOBJECTDATAFORMAT& wanted = format->rgodf[i];
        const DWORD kinds = DIDFT_GETTYPE(wanted.dwType);
        const bool anyInstance = (wanted.dwType & DIDFT_INSTANCEMASK) == DIDFT_ANYINSTANCE;
        // An entry takes the first object not yet placed that meets three tests. Its type must
        // share a bit with the entry's, or the entry's type is zero. Its instance must match
        // unless DIDFT_ANYINSTANCE is given. Its GUID must match when one is given. An entry that
        // matches nothing is ignored.
        for (size_t o = 0; o < objects_.size(); ++o) {
            const Object& object = objects_[o];
            if (offsets[o] != -1 || (kinds != 0 && (DIDFT_GETTYPE(object.type) & kinds) == 0) ||
                (!anyInstance && (object.type & DIDFT_INSTANCEMASK) != (wanted.dwType & DIDFT_INSTANCEMASK)) ||
                (wanted.pguid != nullptr && !IsEqualGUID(*wanted.pguid, *object.guidType))) {
                continue;
            }
            // The sum is widened to 64 bits so a huge offset cannot wrap. A button at offset 255
            // needs a data size of at least 256.
            if (static_cast<uint64_t>(wanted.dwOfs) + SizeOf(object.type) > format->dwDataSize) {
                return DIERR_INVALIDPARAM;
            }
            offsets[o] = static_cast<long>(wanted.dwOfs);
            break;
        }
    }
    for (size_t o = 0; o < objects_.size(); ++o) {
        objects_[o].formatOffset = offsets[o];
    }
    dataSize_ = format->dwDataSize;
    formatSet_ = true;
    return DI_OK;
}

HRESULT DirectInputDevice::GetDeviceState(DWORD size, LPVOID data)
{
    // The size must equal the one set by SetDataFormat exactly.
    if (data == nullptr || !formatSet_ || size != dataSize_) {
        return DIERR_INVALIDPARAM;
    }
    if (!acquired_) {
        return DIERR_NOTACQUIRED;
    }
    BYTE* bytes = static_cast<BYTE*>(data);
    // Zeroing first leaves gaps and the bytes of unplaced objects at 0.
    std::memset(bytes, 0, size);
    const InputState& input = InputState::Instance();
    int movement[3] = {};
    JoystickState joystick;
    if (kind_ == Kind::Mouse) {
        // Movement is taken once per call for all three axes and then reset, so two reads in a row
        // report it only once.
        InputState::Instance().TakeMovement(&movement[0], &movement[1], &movement[2]);
    } else if (kind_ == Kind::Joystick && !SdlJoysticks::State(joystickId_, &joystick)) {
        // A joystick that is gone loses acquisition, and Acquire must be called again.
        acquired_ = false;
        return DIERR_INPUTLOST;
    }
    static const UINT kMouseButtons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    for (const Object& object : objects_) {
        if (object.formatOffset < 0) {
            continue;
        }
        const BYTE type = DIDFT_GETTYPE(object.type);
        DWORD value = 0;
        switch (kind_) {
        case Kind::Keyboard: value = input.ScanKeyDown(static_cast<BYTE>(object.index)) ? 0x80 : 0; break;
        case Kind::Mouse:
            // Negative movement keeps its bit pattern in the DWORD, so -3 reads back as -3 through
            // a LONG field.
            value = type == DIDFT_RELAXIS ? static_cast<DWORD>(movement[object.index])
                                          : (input.AsyncDown(kMouseButtons[object.index]) ? 0x80 : 0);
            break;
        case Kind::Joystick: {
            // Objects beyond what the current state reports stay 0.
            const size_t i = static_cast<size_t>(object.index);
            if (type == DIDFT_ABSAXIS && i < joystick.axes.size()) {
                // SDL's -32768 .. 32767 onto the axis's range.
                const int64_t span = static_cast<int64_t>(object.maximum) - object.minimum;
                value = static_cast<DWORD>(object.minimum +
                                           (static_cast<int64_t>(joystick.axes[i]) + 32768) * span / 65535);
            } else if (type == DIDFT_POV && i < joystick.hats.size()) {
                value = HatAngle(joystick.hats[i]);
            } else if (type == DIDFT_PSHBUTTON && i < joystick.buttons.size()) {
                value = joystick.buttons[i] ? 0x80 : 0;
            }
            break;
        }
        }
        // Buttons and keys write one byte and axes and hats four, matching the sizes SetDataFormat
        // checked.
        if (SizeOf(object.type) == 1) {
            bytes[object.formatOffset] = static_cast<BYTE>(value);
        } else {
            std::memcpy(bytes + object.formatOffset, &value, sizeof value);
        }
    }
    return DI_OK;
}

HRESULT DirectInputDevice::SetCooperativeLevel(HWND, DWORD flags)
{
    const bool exclusive = (flags & DISCL_EXCLUSIVE) != 0;
    const bool nonExclusive = (flags & DISCL_NONEXCLUSIVE) != 0;
    const bool foreground = (flags & DISCL_FOREGROUND) != 0;
    const bool background = (flags & DISCL_BACKGROUND) != 0;
    // Exactly one of exclusive and non-exclusive, and exactly one of foreground and background,
    // must be given.
    if (exclusive == nonExclusive || foreground == background) {
        return DIERR_INVALIDPARAM;
    }
    // The window is not kept; only CreateEffect reads these flags.
    cooperation_ = flags;
    return DI_OK;
}

HRESULT DirectInputDevice::GetDeviceInfo(LPDIDEVICEINSTANCEA instance)
{
    // Only the exact structure size is accepted.
    if (instance == nullptr || instance->dwSize != sizeof(DIDEVICEINSTANCEA)) {
        return DIERR_INVALIDPARAM;
    }
    *instance = instance_;
    return DI_OK;
}

// GetProperty, SetProperty and CreateEffect check this before touching autocentre or effects.
bool DirectInputDevice::HasForceFeedback() const { return !IsEqualGUID(instance_.guidFFDriver, GUID{}); }

HRESULT DirectInputDevice::CreateEffect(REFIID effect, LPCDIEFFECT parameters, LPDIRECTINPUTEFFECT* created, IUnknown*)
{
    if (created == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    *created = nullptr;
    // Constant force is the only effect offered.
    if (!HasForceFeedback() || !IsEqualGUID(effect, GUID_ConstantForce)) {
        return DIERR_UNSUPPORTED;
    }
    if ((cooperation_ & DISCL_EXCLUSIVE) == 0 || !acquired_) {
        return DIERR_NOTEXCLUSIVEACQUIRED;
    }
    // The new effect holds a device reference that it drops when its own count reaches zero. Only
    // its type-specific parameters are taken here, so it does not start playing.
    DirectInputEffect* made = new DirectInputEffect(this);
    if (parameters != nullptr && parameters->lpvTypeSpecificParams != nullptr) {
        made->SetParameters(parameters, DIEP_TYPESPECIFICPARAMS);
    }
    *created = made;
    return DI_OK;
}

HRESULT DirectInputDevice::Poll()
{
    if (!acquired_) {
        return DIERR_NOTACQUIRED;
    }
    if (kind_ != Kind::Joystick) {
        return DI_NOEFFECT;  // the keyboard and mouse need no polling
    }
    // The state read here only checks that the device is still attached; GetDeviceState fetches
    // its own.
    SdlJoysticks::Refresh();
    JoystickState state;
    if (!SdlJoysticks::State(joystickId_, &state)) {
        acquired_ = false;
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

}  // namespace win32layer
