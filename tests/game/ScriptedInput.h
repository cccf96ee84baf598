// An input service driven by the test: keys are held and released by
// virtual key, and every press is reported once by ReleasedVKeyPressed until
// it is consumed. Everything else answers as an input service without
// devices.
#pragma once

#include "../support/DevicelessInput.h"

#include <set>

class ScriptedInput : public DevicelessInput {
public:
    void Press(int vkey)
    {
        held_.insert(vkey);
        unconsumed_.insert(vkey);
    }
    void Release(int vkey) { held_.erase(vkey); }
    void ReleaseAll() { held_.clear(); }

    using DevicelessInput::Release;
    int FirstPressedVKey() const override { return held_.empty() ? 0 : *held_.begin(); }
    bool VKeyPressed(int vkey) const override { return vkey != 0 && held_.count(vkey) != 0; }
    bool ReleasedVKeyPressed(int vkey) override { return vkey != 0 && unconsumed_.erase(vkey) != 0; }
    bool VKeyReleased(int vkey) const override { return held_.count(vkey) == 0; }
    bool VKeySetReleaseFlag(int vkey) override { return unconsumed_.erase(vkey) != 0; }

private:
    std::set<int> held_;
    std::set<int> unconsumed_;
};
