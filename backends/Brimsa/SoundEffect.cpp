#include "SoundEffect.h"

#include "MixerDevice.h"

#include "Common/services/DebugLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

SoundEffect::SoundEffect(const std::string& name, const std::string& file, const std::string& linuxPath)
{
    if (file.empty()) {
        DebugLogError("Brimsa: Sound %s names no File", name.c_str());
        return;
    }
    if (linuxPath.empty()) {
        DebugLogError("Brimsa: Sound %s: %s is no path of this system", name.c_str(), file.c_str());
        return;
    }
    // The file is closed here, not by the mixer, which leaves it open on some
    // of its failures.
    SDL_RWops* source = SDL_RWFromFile(linuxPath.c_str(), "rb");
    const char* problem = source == nullptr ? SDL_GetError() : MixerDevice::RefusedFile(source, true);
    if (problem == nullptr) {
        chunk_ = Mix_LoadWAV_RW(source, 0);
        problem = chunk_ == nullptr ? Mix_GetError() : nullptr;
        FitBuffer();
    }
    if (source != nullptr) {
        SDL_RWclose(source);
    }
    if (problem != nullptr) {
        DebugLogError("Brimsa: Sound %s: %s not loaded (%s)", name.c_str(), file.c_str(), problem);
    }
}

SoundEffect::~SoundEffect() { Reset(); }

void SoundEffect::FitBuffer()
{
    // The mixer converts a sound into a buffer sized for the largest
    // conversion it might make, several times the converted sound, and keeps
    // all of it; only the sound's own bytes stay.
    if (chunk_ == nullptr || chunk_->allocated == 0 || chunk_->alen == 0) {
        return;
    }
    if (void* fitted = SDL_realloc(chunk_->abuf, chunk_->alen)) {
        chunk_->abuf = static_cast<Uint8*>(fitted);
    }
}

bool SoundEffect::Reset()
{
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);  // halts the channels playing it first
        chunk_ = nullptr;
    }
    return true;
}

void* SoundEffect::Get(const std::string& partName) { return partName == "Sound" ? this : nullptr; }
