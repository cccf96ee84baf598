// The framework with a renderer loader that loads nothing, its back-end slots
// and stored names open to the tests, and a sound and a music back-end that
// remember the volumes they were given.
#pragma once

#include "framework/app/Framework.h"
#include "framework/sound/XNullMusic.h"
#include "framework/sound/XNullSound.h"

#include <vector>

namespace testsupport {

class TestFramework : public Osk::Gamebase::Framework {
public:
    bool LoadRenderer(const char*) override { return false; }

    using Framework::inputLibraryName_;
    using Framework::music_;
    using Framework::musicLibraryName_;
    using Framework::rendererLibraryName_;
    using Framework::sound_;
    using Framework::soundLibraryName_;
    using Framework::spareFlag_;
};

class VolumeSound : public XNullSound {
public:
    bool SetVolume(int volume, int second) override
    {
        volumes.push_back(volume);
        seconds.push_back(second);
        return true;
    }
    std::vector<int> volumes;
    std::vector<int> seconds;
};

class VolumeMusic : public XNullMusic {
public:
    bool SetVolume(int volume) override
    {
        volumes.push_back(volume);
        return true;
    }
    std::vector<int> volumes;
};

}  // namespace testsupport
