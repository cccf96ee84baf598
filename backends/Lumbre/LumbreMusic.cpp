#include "LumbreMusic.h"

#include "MixerDevice.h"

#include "Common/services/DebugLog.h"

#include <SDL_mixer.h>

#include <algorithm>

LumbreMusic::~LumbreMusic() { Release(); }

bool LumbreMusic::Initialize(Osk::IEnvironment* services, HWND)
{
    Release();
    if (!MixerDevice::Open("Lumbre")) {
        return false;
    }
    open_ = true;
    looping_ = false;
    volume_ = 100;
    Mix_VolumeMusic(MixerDevice::MixerVolume(volume_));
    SetEnvironment(services);
    return true;
}

bool LumbreMusic::Release()
{
    if (!open_) {
        return true;
    }
    FreeMusic();
    MixerDevice::Close();
    open_ = false;
    SetEnvironment(nullptr);
    return true;
}

void LumbreMusic::FreeMusic()
{
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (source_ != nullptr) {
        SDL_RWclose(source_);
        source_ = nullptr;
    }
}

bool LumbreMusic::SetVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    if (open_) {
        Mix_VolumeMusic(MixerDevice::MixerVolume(volume_));
    }
    return true;
}

bool LumbreMusic::Play(const char* fileName)
{
    FreeMusic();
    if (!open_ || fileName == nullptr) {
        return false;
    }
    const std::string path = MixerDevice::FilePath(fileName);
    // The file stays open while the piece streams from it, and is closed
    // here, not by the mixer, which leaves it open on some of its failures.
    source_ = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    const char* problem = path.empty()         ? "no path of this system"
                          : source_ == nullptr ? SDL_GetError()
                                               : MixerDevice::RefusedFile(source_, false);
    if (problem == nullptr) {
        music_ = Mix_LoadMUS_RW(source_, 0);
        problem = music_ == nullptr ? Mix_GetError() : nullptr;
    }
    if (problem != nullptr) {
        DebugLogError("Lumbre: music %s not loaded (%s)", fileName, problem);
        FreeMusic();
        return false;
    }
    if (Mix_PlayMusic(music_, looping_ ? -1 : 1) != 0) {
        DebugLogError("Lumbre: music %s does not play (%s)", fileName, Mix_GetError());
        FreeMusic();
        return false;
    }
    return true;
}

bool LumbreMusic::SetLooping(int looping)
{
    const bool wanted = looping != 0;
    if (wanted == looping_) {
        return true;
    }
    looping_ = wanted;
    // The mixer fixes the repeats when a piece starts: a playing piece starts
    // over with the new setting at the place it had reached.
    if (music_ != nullptr && Mix_PlayingMusic() != 0) {
        const double position = Mix_GetMusicPosition(music_);
        if (Mix_PlayMusic(music_, looping_ ? -1 : 1) == 0 && position > 0.0) {
            Mix_SetMusicPosition(position);
        }
    }
    return true;
}
