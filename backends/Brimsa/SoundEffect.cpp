#include "SoundEffect.h"

#include "Common/services/DebugLog.h"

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
    chunk_ = Mix_LoadWAV(linuxPath.c_str());
    if (chunk_ == nullptr) {
        DebugLogError("Brimsa: Sound %s: %s not loaded (%s)", name.c_str(), file.c_str(), Mix_GetError());
    }
}

SoundEffect::~SoundEffect() { Reset(); }

bool SoundEffect::Reset()
{
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);  // halts the channels playing it first
        chunk_ = nullptr;
    }
    return true;
}

void* SoundEffect::Get(const std::string& partName) { return partName == "Sound" ? this : nullptr; }
