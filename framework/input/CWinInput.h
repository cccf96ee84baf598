// The input service over Win32 alone: the keyboard from the input window's key
// messages, the mouse by polling the cursor and buttons once per frame, and
// two game controllers through "winmm.dll"'s joyGetPos. Its virtual keys are
// the key numbers themselves (293 of them).
#pragma once

#include "framework/input/XBasicInput.h"
#include "win32/winmm.h"

namespace Vantor {

class CWinInput : public XBasicInput {
public:
    CWinInput() = default;
    ~CWinInput() override;

    bool Initialize(Osk::IEnvironment* registry, HWND window) override;
    bool Release() override;
    void Update() override;
    bool HasForceFeedback(int) const override { return false; }
    int ForceAxisCount(int) const override { return 0; }
    bool SetDeviceForce(int, int, int) override { return false; }
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using JoyGetPos = MMRESULT (*)(UINT, LPJOYINFO);
    using JoyGetNumDevs = UINT (*)();

    // The key number of a key message: by the physical key (its scan code)
    // where it has one, else through the Windows virtual-key table.
    int KeyOfMessage(WPARAM wParam, LPARAM lParam) const;
    void AddKey(int device, int key, const std::string& name, int kind);
    void PollController(unsigned int id, int firstKey);

    HMODULE winmm_ = nullptr;
    JoyGetPos joyGetPos_ = nullptr;
    JoyGetNumDevs joyGetNumDevs_ = nullptr;
    POINT previous_{};
    POINT movement_{};
    // AltGr arrives as left Control followed by right Alt.
    bool lastDownWasLeftControl_ = false;
    bool leftControlHeldBefore_ = false;
};

}  // namespace Vantor
