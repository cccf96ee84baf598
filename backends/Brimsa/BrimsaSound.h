// The sound back-end "Brimsa.dll": the project's Sound assets decoded once
// when it starts and played on the mixer's channels, several at once, once or
// looped without a gap until stopped. It hears no global event, and the
// operations the program never calls answer as the do-nothing object does.
#pragma once

#include "SoundEffect.h"

#include "framework/sound/XNullSound.h"

#include <memory>
#include <vector>

namespace Vantor::Asset {
class IAssetLoader;
}

class BrimsaSound : public XNullSound {
public:
    // The channels when Initialize's option names none: room for a burst of
    // effects over a looped one.
    static constexpr int kDefaultChannels = 16;
    static constexpr int kMaxChannels = 256;

    BrimsaSound() = default;
    ~BrimsaSound() override;
    BrimsaSound(const BrimsaSound&) = delete;
    BrimsaSound& operator=(const BrimsaSound&) = delete;

    // Opens the audio device and decodes every Sound asset of the service
    // "AssetLoader", attaching an effect to each. `option` is the number of
    // effects that can sound at once (below 1: kDefaultChannels). False only
    // when no audio driver starts at all.
    bool Initialize(Osk::IEnvironment* environment, HWND window, int option) override;
    // Stops everything, detaches and frees the effects, leaves the device.
    bool Release() override;
    // 0 to 100, clamped; the second argument is not used.
    bool SetVolume(int volume, int second) override;
    // Once, on a free channel or in place of the oldest effect played once.
    // The second argument is not used.
    bool Play(SoundHandle sound, int second) override;
    // Until Stop; a sound already looping keeps its one loop.
    bool PlayLooped(SoundHandle sound) override;
    // Every channel playing the sound, looped or not.
    bool Stop(SoundHandle sound) override;

private:
    // The effect of a handle this back-end gave out, or null.
    SoundEffect* Find(SoundHandle sound) const;
    // Starts the effect on a free channel, or on the oldest one playing an
    // effect once when none is free; the channel, or -1.
    int Start(SoundEffect& effect, int loops);
    void LoadEffects();
    void ApplyVolume() const;
    void FreeEffects();

    bool open_ = false;
    int channels_ = 0;
    int volume_ = 100;
    Vantor::Asset::IAssetLoader* loader_ = nullptr;
    std::vector<std::unique_ptr<SoundEffect>> effects_;
    std::vector<bool> looping_;  // per channel: what it last started loops
};
