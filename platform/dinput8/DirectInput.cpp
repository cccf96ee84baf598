// DirectInput8Create and the DirectInput object: the keyboard, the mouse and
// the attached SDL joysticks in plug order.
#include "DirectInputDevice.h"
#include "JoystickGuid.h"

#include "win32/dinput.h"
#include "win32/layer.h"

#include <cstdio>

extern "C" {
const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_XAxis = {0xA36D02E0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_YAxis = {0xA36D02E1, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_ZAxis = {0xA36D02E2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_RxAxis = {0xA36D02F4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_RyAxis = {0xA36D02F5, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_RzAxis = {0xA36D02E3, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_Slider = {0xA36D02E4, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_Button = {0xA36D02F0, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_Key = {0x55728220, 0xD33C, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_POV = {0xA36D02F2, 0xC9F3, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_ConstantForce = {0x13541C20, 0x8E33, 0x11D0, {0x9A, 0xD0, 0x00, 0xA0, 0xC9, 0xA0, 0x6E, 0x35}};
}

namespace win32layer {
namespace {

// The instance and product GUIDs are the same, so CreateDevice matches on either. snprintf cuts
// long names to the buffer and always terminates them.
DIDEVICEINSTANCEA Instance(const GUID& guid, DWORD type, const char* name)
{
    DIDEVICEINSTANCEA instance{};
    instance.dwSize = sizeof instance;
    instance.guidInstance = guid;
    instance.guidProduct = guid;
    instance.dwDevType = type;
    std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", name);
    std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s", name);
    return instance;
}

// Every attached device, in the order EnumDevices lists them.
std::vector<std::pair<DIDEVICEINSTANCEA, uint32_t>> AttachedDevices()
{
    std::vector<std::pair<DIDEVICEINSTANCEA, uint32_t>> devices;
    // The low byte of the type is the device type that GET_DIDEVICE_TYPE reads back; the shifted
    // value fills the second byte. The keyboard and mouse always come first, with id 0.
    devices.emplace_back(Instance(GUID_SysKeyboard, DI8DEVTYPE_KEYBOARD | (4 << 8), "Keyboard"), 0);
    devices.emplace_back(Instance(GUID_SysMouse, DI8DEVTYPE_MOUSE | (1 << 8), "Mouse"), 0);
    // The list is rebuilt on every call, so it reflects joysticks plugged in or removed since the
    // last one.
    for (const JoystickGuid::Attached& joystick : JoystickGuid::AttachedJoysticks()) {
        const JoystickInfo& info = joystick.info;
        // SDL names are UTF-8; the instance names are the layer's Latin-1.
        const std::string name = Utf8ToLatin1(info.name);
        DIDEVICEINSTANCEA instance =
            Instance(JoystickGuid::Instance(info.name, joystick.occurrence), DI8DEVTYPE_JOYSTICK, name.c_str());
        // Only joysticks that can rumble get a force-feedback GUID; the rest keep the zero GUID
        // that EnumDevices tests for.
        if (info.rumble) {
            instance.guidFFDriver = JoystickGuid::ForceDriver(info.name, joystick.occurrence);
        }
        // The SDL id is stored beside the instance so that CreateDevice can pass it to the device.
        devices.emplace_back(instance, info.id);
    }
    return devices;
}

class DirectInput final : public IDirectInput8A {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Only IID_IDirectInput8A is answered, not IUnknown; a match adds a reference for the
        // caller.
        if (IsEqualGUID(iid, IID_IDirectInput8A)) {
            AddRef();
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT CreateDevice(REFIID guid, LPDIRECTINPUTDEVICE8A* device, IUnknown*) override
    {
        if (device == nullptr) {
            return DIERR_INVALIDPARAM;
        }
        *device = nullptr;
        // The first device whose instance or product GUID matches is used. A joystick that has
        // been unplugged is no longer listed and gives DIERR_DEVICENOTREG.
        for (const auto& [instance, id] : AttachedDevices()) {
            if (!IsEqualGUID(guid, instance.guidInstance) && !IsEqualGUID(guid, instance.guidProduct)) {
                continue;
            }
            const BYTE type = GET_DIDEVICE_TYPE(instance.dwDevType);
            // Any device that is neither keyboard nor mouse becomes a joystick; the outer pointer
            // is ignored.
            const auto kind = type == DI8DEVTYPE_KEYBOARD ? DirectInputDevice::Kind::Keyboard
                              : type == DI8DEVTYPE_MOUSE  ? DirectInputDevice::Kind::Mouse
                                                          : DirectInputDevice::Kind::Joystick;
            *device = new DirectInputDevice(kind, instance, id);
            return DI_OK;
        }
        return DIERR_DEVICENOTREG;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) override
    {
        // Classes above DI8DEVCLASS_GAMECTRL are refused.
        if (callback == nullptr || deviceClass > DI8DEVCLASS_GAMECTRL) {
            return DIERR_INVALIDPARAM;
        }
        for (const auto& [instance, id] : AttachedDevices()) {
            const BYTE type = GET_DIDEVICE_TYPE(instance.dwDevType);
            const DWORD instanceClass = type == DI8DEVTYPE_KEYBOARD ? DI8DEVCLASS_KEYBOARD
                                        : type == DI8DEVTYPE_MOUSE  ? DI8DEVCLASS_POINTER
                                                                    : DI8DEVCLASS_GAMECTRL;
            // DI8DEVCLASS_ALL passes every device; otherwise the class must match the one derived
            // from the device type.
            if (deviceClass != DI8DEVCLASS_ALL && deviceClass != instanceClass) {
                continue;
            }
            // With DIEDFL_FORCEFEEDBACK, only devices with a nonzero force-feedback GUID are
            // listed; other flags are ignored.
            if ((flags & DIEDFL_FORCEFEEDBACK) != 0 && IsEqualGUID(instance.guidFFDriver, GUID{})) {
                continue;
            }
            // The callback gets a pointer into a temporary list, valid only for the length of the
            // call.
            if (callback(&instance, context) == DIENUM_STOP) {
                break;
            }
        }
        return DI_OK;
    }

private:
    // Starts at one reference, held by whoever created the object.
    ULONG references_ = 1;
};

}  // namespace
}  // namespace win32layer

extern "C" {

HRESULT WINAPI DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* object, IUnknown* outer)
{
    if (object == nullptr) {
        return DIERR_INVALIDPARAM;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return DIERR_NOINTERFACE;
    }
    // Only the exact DIRECTINPUT_VERSION and the A interface are accepted.
    if (version != DIRECTINPUT_VERSION || !IsEqualGUID(iid, IID_IDirectInput8A)) {
        return DIERR_NOINTERFACE;
    }
    *object = static_cast<IDirectInput8A*>(new win32layer::DirectInput());
    return DI_OK;
}

}  // extern "C"
