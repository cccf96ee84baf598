#include "MixerDevice.h"

#include "Common/io/AppPath.h"
#include "Common/services/DebugLog.h"
#include "win32/layer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

bool StartAudio(const char* owner)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(MixerDevice::kFrequency, AUDIO_S16SYS, MixerDevice::kChannels, MixerDevice::kChunkFrames) ==
            0) {
            return true;
        }
        DebugLogError("%s: the audio device does not open (%s)", owner, Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        DebugLogError("%s: SDL's audio does not start (%s)", owner, SDL_GetError());
    }
    return false;
}

}  // namespace

bool MixerDevice::Open(const char* owner)
{
    if (StartAudio(owner)) {
        return true;
    }
    // Another library holding the device would have let StartAudio join it,
    // so nothing is open: retry on the driver that needs no sound card.
    // The driver is chosen when the audio starts; the hint is dropped again at
    // once, so a later start tries the real drivers first.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = StartAudio(owner);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started) {
        DebugLog("%s: no sound card, playing on SDL's dummy audio driver", owner);
    }
    return started;
}

void MixerDevice::Close()
{
    Mix_CloseAudio();
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerDevice::FilePath(const std::string& name)
{
    const bool full = (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
    return win32layer::ToLinuxPath(full ? name : AppPathText("%s", name.c_str()));
}
