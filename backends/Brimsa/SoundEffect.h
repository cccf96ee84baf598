// The object of one Sound asset: the effect (a WAV or Ogg Vorbis file)
// decoded once, in the device's format, when the sound back-end starts. Its part "Sound" is the handle the
// program passes back to Play, PlayLooped and Stop, which is the object's own
// address. A file that was missing or could not be decoded leaves an effect
// without samples: it is found by name and plays nothing.
#pragma once

#include "framework/assets/XAsset.h"

#include <string>

struct Mix_Chunk;

class SoundEffect : public Vantor::Asset::XAsset {
public:
    // Decodes `linuxPath`; a failure is logged with the asset's name and file.
    SoundEffect(const std::string& name, const std::string& file, const std::string& linuxPath);
    ~SoundEffect() override;
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Stops every channel that plays the effect and drops its samples; true.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    // Null when nothing was decoded.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    void FitBuffer();

    Mix_Chunk* chunk_ = nullptr;
};
