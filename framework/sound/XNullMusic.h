// Stands in for a missing music back-end: every operation answers at once
// with a fixed result and does nothing else. Play fails, so callers that
// ignore its result simply get silence.
#pragma once

#include "framework/sound/XMusic.h"

class XNullMusic : public XMusic {
public:
    bool Initialize(Osk::IEnvironment*, HWND) override { return true; }
    bool Release() override { return true; }
    bool Operation11() override { return true; }
    bool SetVolume(int) override { return true; }
    int Operation13() override { return 0; }
    bool Operation14(intptr_t) override { return false; }
    bool Play(const char*) override { return false; }
    bool SetLooping(int) override { return true; }
    void Operation17() override {}
    bool Operation18() override { return true; }
    bool Operation19() override { return true; }
    bool Operation20() override { return true; }
};
