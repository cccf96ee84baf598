// One DirectInput device of the layer: the keyboard, the mouse or one SDL
// joystick. It lists its objects, keeps the data format the program set
// (where each object's value goes in the state), is acquired and released,
// and writes its current state in that format.
#pragma once

#include "win32/dinput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win32layer {

class DirectInputDevice final : public IDirectInputDevice8A {
public:
    enum class Kind { Keyboard, Mouse, Joystick };

    struct Object {
        const GUID* guidType;
        DWORD ofs;  // the object's place in its native layout
        DWORD type;
        DWORD flags;
        std::string name;
        LONG minimum = 0;
        LONG maximum = 65535;
        int index = 0;           // key code, axis, button or hat number
        long formatOffset = -1;  // where SetDataFormat put it; -1: not in the format
    };

    // `joystickId` names the SDL device of a joystick.
    DirectInputDevice(Kind kind, const DIDEVICEINSTANCEA& instance, uint32_t joystickId);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) override;
    HRESULT GetProperty(const GUID* property, LPDIPROPHEADER header) override;
    HRESULT SetProperty(const GUID* property, LPCDIPROPHEADER header) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    // Keys and buttons 0x80 when down, axes their reading (the mouse its
    // movement since the last read), hats hundredths of a degree clockwise
    // from forward (0xFFFFFFFF centred).
    HRESULT GetDeviceState(DWORD size, LPVOID data) override;
    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT GetDeviceInfo(LPDIDEVICEINSTANCEA instance) override;
    HRESULT CreateEffect(REFIID effect, LPCDIEFFECT parameters, LPDIRECTINPUTEFFECT* created, IUnknown* outer) override;
    HRESULT Poll() override;

    bool HasForceFeedback() const;
    // The SDL device behind a joystick since it was last acquired.
    uint32_t JoystickId() const { return joystickId_; }

private:
    ~DirectInputDevice() = default;
    void AddKeyboardObjects();
    void AddMouseObjects();
    void AddJoystickObjects();
    Object* FindObject(DWORD how, DWORD which);

    ULONG references_ = 1;
    Kind kind_;
    DIDEVICEINSTANCEA instance_;
    uint32_t joystickId_;
    std::vector<Object> objects_;
    DWORD dataSize_ = 0;
    bool formatSet_ = false;
    bool acquired_ = false;
    DWORD cooperation_ = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    bool autoCenter_ = true;
};

}  // namespace win32layer
