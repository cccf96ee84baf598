// A sound or music file of arbitrary bytes, as the audio back-ends meet it on
// SDL's dummy driver: the sound back-end decodes it as a Sound asset when it
// starts and plays, loops and stops it; the music back-end streams it, once
// and looped. Whatever the bytes, every call is answered and nothing breaks.
#include "FuzzSupport.h"

#include "BrimsaSound.h"
#include "LumbreMusic.h"

#include "Common/services/Environment.h"
#include "framework/assets/XAsset.h"
#include "framework/assets/XAssetLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using fuzzsupport::Check;
using Vantor::Asset::XAssetLoader;

struct Backends {
    fuzzsupport::ScratchFile file{"audio"};
    BrimsaSound sound;
    LumbreMusic music;

    Backends()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string project =
            std::string("<AssetProject><AssetGroup Type=\"Sound\"><Sound Name=\"Fuzz\" File=\"") + file.WindowsPath() +
            "\"/></AssetGroup></AssetProject>";
        Check(XAssetLoader::Instance().LoadAssetProjectText(project.data(), project.size()));
        Osk::Service::Environment::Instance().SetService("AssetLoader", &XAssetLoader::Instance());
        // The music holds the device open, so the sound back-end joins it
        // for every input instead of opening it anew.
        Check(music.Initialize(&Osk::Service::Environment::Instance(), nullptr));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Backends backends;
    backends.file.Write(data, size);

    Check(backends.sound.Initialize(&Osk::Service::Environment::Instance(), nullptr, 16));
    Vantor::Asset::XAsset* asset = XAssetLoader::Instance().Asset(4, "Fuzz");
    Check(asset != nullptr);
    const auto handle = reinterpret_cast<XSound::SoundHandle>(asset->Get("Sound"));
    backends.sound.Play(handle, 0);
    backends.sound.PlayLooped(handle);
    backends.sound.Stop(handle);
    Check(backends.sound.Release());
    Check(XAssetLoader::Instance().Asset(4, "Fuzz") == nullptr);

    backends.music.Play(backends.file.WindowsPath());
    backends.music.SetLooping(1);
    backends.music.SetLooping(0);
    backends.music.Play(nullptr);
    return 0;
}
