// The contract of the music back-end, registered as "Music". The back-end
// implements it by slot after the service operations, so the order must not
// change; the OperationNN entries (NN their slot, the destructor being slot 1)
// are not called by the program and hold their places only.
#pragma once

#include "Common/services/IEnvironment.h"
#include "Common/services/Service.h"
#include "win32/types.h"

#include <cstdint>

class XMusic : public Osk::Service::Service {
public:
    // False makes the loader fall back to the do-nothing object.
    virtual bool Initialize(Osk::IEnvironment* environment, HWND window) = 0;
    // Before the library is freed.
    virtual bool Release() = 0;
    virtual bool Operation11() = 0;
    // 0 to 100.
    virtual bool SetVolume(int volume) = 0;
    virtual int Operation13() = 0;
    virtual bool Operation14(intptr_t argument) = 0;
    // Starts the music file, given as a full path.
    virtual bool Play(const char* fileName) = 0;
    // Non-zero repeats the piece.
    virtual bool SetLooping(int looping) = 0;
    virtual void Operation17() = 0;
    virtual bool Operation18() = 0;
    virtual bool Operation19() = 0;
    virtual bool Operation20() = 0;
};
