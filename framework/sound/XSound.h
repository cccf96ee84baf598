// The contract of the sound back-end: its service part is registered as
// "Sound", and it hears the global events. The back-end implements it by
// slot, so the order of the operations must not change; the OperationNN
// entries (NN their slot, the destructor being slot 1) are not called by the
// program and hold their places only. During Initialize the back-end sets its
// objects for the project's Sound assets into the service "AssetLoader".
#pragma once

#include <cstdint>

#include "Common/services/IEnvironment.h"
#include "Common/services/IGlobalEventListener.h"
#include "Common/services/Service.h"
#include "win32/types.h"

class XSound : public IGlobalEventListener, public Osk::Service::Service {
public:
    // Owned by the back-end and passed back unchanged; pointer-sized. The part
    // "Sound" of a Sound asset's object is the handle itself.
    using SoundHandle = intptr_t;

    // False makes the loader fall back to the do-nothing object.
    virtual bool Initialize(Osk::IEnvironment* environment, HWND window, int option) = 0;
    // Before the library is freed.
    virtual bool Release() = 0;
    virtual void Operation05() = 0;
    virtual bool Operation06() = 0;
    // 0 to 100.
    virtual bool SetVolume(int volume, int second) = 0;
    virtual int Operation08(intptr_t argument1) = 0;
    virtual int Operation09(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual int Operation10(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual int Operation11(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual int Operation12(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                            intptr_t argument5, intptr_t argument6, intptr_t argument7, intptr_t argument8) = 0;
    virtual int Operation13(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                            intptr_t argument5, intptr_t argument6, intptr_t argument7) = 0;
    virtual bool Operation14(intptr_t argument1, intptr_t argument2, intptr_t argument3, int* out1, int* out2,
                             int* out3, int* out4) = 0;
    virtual bool Operation15(intptr_t argument1) = 0;
    virtual bool Operation16(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual bool Operation17(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual bool Operation18(intptr_t argument1) = 0;
    virtual int Operation19() = 0;
    // Plays the sound once.
    virtual bool Play(SoundHandle sound, int second) = 0;
    virtual bool Operation21(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                             intptr_t argument5, intptr_t argument6, intptr_t argument7) = 0;
    // Plays the sound over and over until it is stopped.
    virtual bool PlayLooped(SoundHandle sound) = 0;
    virtual bool Operation23(intptr_t argument1, intptr_t argument2) = 0;
    virtual bool Operation24(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                             intptr_t argument5) = 0;
    virtual bool Stop(SoundHandle sound) = 0;
    virtual bool Operation26(intptr_t argument1) = 0;
    virtual bool Operation27() = 0;
    virtual bool Operation28(intptr_t argument1) = 0;
    virtual bool Operation29(intptr_t argument1) = 0;
    virtual void Operation30(intptr_t argument1) = 0;
    virtual void Operation31(intptr_t argument1) = 0;
    virtual bool Operation32(intptr_t argument1) = 0;
    virtual bool Operation33(intptr_t argument1) = 0;
    virtual bool Operation34(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation35(intptr_t argument1) = 0;
    virtual int Operation36(intptr_t argument1) = 0;
    virtual bool Operation37(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation38(intptr_t argument1) = 0;
    virtual bool Operation39(intptr_t argument1, intptr_t argument2) = 0;
    virtual bool Operation40(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation41(intptr_t argument1) = 0;
    virtual bool Operation42(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation43(intptr_t argument1) = 0;
    virtual int Operation44(intptr_t argument1) = 0;
    virtual bool Operation45(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation46(intptr_t argument1) = 0;
    virtual bool Operation47(intptr_t argument1, intptr_t argument2) = 0;
    virtual bool Operation48(intptr_t argument1, intptr_t argument2) = 0;
    virtual int Operation49(intptr_t argument1) = 0;
    virtual bool Operation50() = 0;
    virtual bool Operation51(intptr_t argument1, intptr_t argument2, intptr_t argument3) = 0;
    virtual bool Operation52(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                             intptr_t argument5, intptr_t argument6) = 0;
    virtual bool Operation53(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                             intptr_t argument5, intptr_t argument6, intptr_t argument7, intptr_t argument8,
                             intptr_t argument9, intptr_t argument10, intptr_t argument11, intptr_t argument12) = 0;
    virtual bool Operation54(intptr_t argument1) = 0;
    virtual bool Operation55(intptr_t argument1) = 0;
    virtual bool Operation56(intptr_t argument1) = 0;
    virtual bool Operation57(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4,
                             intptr_t argument5) = 0;
    virtual bool Operation58(intptr_t argument1, intptr_t argument2, intptr_t argument3, intptr_t argument4) = 0;
};
