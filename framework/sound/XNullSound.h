// Stands in for a missing sound back-end: every operation answers at once
// with a fixed result and does nothing else, so callers never need to ask
// whether a real back-end is loaded.
#pragma once

#include "framework/sound/XSound.h"

class XNullSound : public XSound {
public:
    // Global events reach this listener but are dropped, so registering it changes nothing.
    void ProcessGlobalEvent(const GlobalEvent&) override {}
    // Succeeds whatever environment, window or option it gets, null ones included, because none of
    // them is read.
    bool Initialize(Osk::IEnvironment*, HWND, int) override { return true; }
    bool Release() override { return true; }
    void Operation05() override {}
    bool Operation06() override { return true; }
    // Accepts any volume, even outside 0 to 100, since nothing is stored.
    bool SetVolume(int, int) override { return true; }
    // Most integer operations answer 0; the value is fixed and does not depend on the arguments.
    int Operation08(intptr_t) override { return 0; }
    int Operation09(intptr_t, intptr_t, intptr_t) override { return 0; }
    int Operation10(intptr_t, intptr_t, intptr_t) override { return 0; }
    int Operation11(intptr_t, intptr_t, intptr_t) override { return 0; }
    int Operation12(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        return 0;
    }
    int Operation13(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    // Defined in the source file. It zeroes each out-parameter the caller passes as non-null and
    // returns true, so a caller reading them never gets uninitialised values.
    bool Operation14(intptr_t, intptr_t, intptr_t, int* out1, int* out2, int* out3, int* out4) override;
    bool Operation15(intptr_t) override { return true; }
    bool Operation16(intptr_t, intptr_t, intptr_t) override { return true; }
    bool Operation17(intptr_t, intptr_t, intptr_t) override { return true; }
    bool Operation18(intptr_t) override { return true; }
    int Operation19() override { return 0; }
    // Play, PlayLooped and Stop report success for any handle, 0 included, so callers that check
    // the result see no error while nothing sounds.
    bool Play(SoundHandle, int) override { return true; }
    bool Operation21(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return true; }
    bool PlayLooped(SoundHandle) override { return true; }
    bool Operation23(intptr_t, intptr_t) override { return true; }
    bool Operation24(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return true; }
    bool Stop(SoundHandle) override { return true; }
    bool Operation26(intptr_t) override { return true; }
    bool Operation27() override { return true; }
    bool Operation28(intptr_t) override { return true; }
    // One of the few operations that answer false, and it does so on every call.
    bool Operation29(intptr_t) override { return false; }
    void Operation30(intptr_t) override {}
    void Operation31(intptr_t) override {}
    bool Operation32(intptr_t) override { return true; }
    bool Operation33(intptr_t) override { return true; }
    bool Operation34(intptr_t, intptr_t) override { return true; }
    // This and the next operation answer 1 where the other integer operations answer 0; the value
    // never depends on the argument.
    int Operation35(intptr_t) override { return 1; }
    int Operation36(intptr_t) override { return 1; }
    bool Operation37(intptr_t, intptr_t) override { return true; }
    int Operation38(intptr_t) override { return 0; }
    bool Operation39(intptr_t, intptr_t) override { return true; }
    bool Operation40(intptr_t, intptr_t) override { return true; }
    int Operation41(intptr_t) override { return 0; }
    bool Operation42(intptr_t, intptr_t) override { return true; }
    int Operation43(intptr_t) override { return 0; }
    int Operation44(intptr_t) override { return 0; }
    bool Operation45(intptr_t, intptr_t) override { return true; }
    int Operation46(intptr_t) override { return 0; }
    bool Operation47(intptr_t, intptr_t) override { return true; }
    bool Operation48(intptr_t, intptr_t) override { return true; }
    int Operation49(intptr_t) override { return 0; }
    bool Operation50() override { return true; }
    bool Operation51(intptr_t, intptr_t, intptr_t) override { return true; }
    bool Operation52(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return true; }
    bool Operation53(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                     intptr_t argument10, intptr_t argument11, intptr_t argument12) override
    {
        return true;
    }
    bool Operation54(intptr_t) override { return true; }
    bool Operation55(intptr_t) override { return true; }
    bool Operation56(intptr_t) override { return true; }
    bool Operation57(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return true; }
    // Like every operation here, it ignores its arguments. The object keeps no state, so calls in
    // any order or number give the same results.
    bool Operation58(intptr_t, intptr_t, intptr_t, intptr_t) override { return true; }
};
