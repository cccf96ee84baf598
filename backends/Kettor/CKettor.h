// The input service over DirectInput 8: every attached device is enumerated,
// each of its objects becomes a control with one to four virtual keys, the
// keys get key numbers (keyboard scan codes, mouse, two game controllers, the
// wheel), the devices are polled once per frame and force-feedback devices
// play a constant force. Game controllers are taken in name order, so the
// virtual keys stay the same whatever order they were plugged in.
#pragma once

#include "DeviceImpl.h"
#include "framework/input/XBasicInput.h"

#include <vector>

namespace Vantor {

class CKettor : public XBasicInput {
public:
    CKettor() = default;
    ~CKettor() override;

    bool Initialize(Osk::IEnvironment* registry, HWND window) override;
    bool Release() override;
    bool HasJoystick() const override { return controllerCount_ > 0; }
    void Update() override;
    bool HasForceFeedback(int device) const override;
    int ForceAxisCount(int device) const override;
    bool SetDeviceForce(int device, int axis, int force) override;
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static BOOL CALLBACK CollectDevice(LPCDIDEVICEINSTANCEA instance, LPVOID context);
    static BOOL CALLBACK DescribeObject(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID context);
    void AddInputDevice(const DIDEVICEINSTANCEA& instance);
    void DescribeObject(const DIDEVICEOBJECTINSTANCEA& object);
    void SetDataFormat(int device);
    bool CreateFFEffect(int device);
    void CreateVirtualKeys();
    void Poll(int device);
    void ConvertState(int device);
    DeviceImpl* ImplOf(int device) const;
    void StartEffect(DeviceImpl& impl) const;

    IDirectInput8A* directInput_ = nullptr;
    int currentDevice_ = 0;
    int controllerCount_ = 0;
    DWORD currentType_ = 0;
};

}  // namespace Vantor
