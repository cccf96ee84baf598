/*
 * An SDL_mixer sound backend. Initialize opens the mixer device, allocates channels and makes one
 * SoundEffect for each asset of kind kSoundKind, attaching it to the asset loader. A handle is an
 * effect's address, and Find accepts only addresses of effects still held. Start plays on a free
 * channel or takes over the oldest channel playing once, and tags each channel so that loops are
 * never taken over. Release stops all channels, detaches and frees the effects and closes the
 * device.
 */
#include "BrimsaSound.h"

#include "MixerDevice.h"
#include "SoundEffect.h"

#include "framework/assets/IAssetLoader.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kSoundKind = 4;
// Channel tags: a channel carries the tag of what it last started, so the
// oldest effect played once can give way while loops keep sounding.
constexpr int kOnceTag = 1;
constexpr int kLoopTag = 2;

}  // namespace

BrimsaSound::~BrimsaSound()
{
    // Unloaded without Release: the asset loader may be gone already, so
    // only the mixer's resources are given back.
    if (open_) {
        // Every channel is halted before the effects go.
        Mix_HaltChannel(-1);
        effects_.clear();
        MixerDevice::Close();
    }
}

bool BrimsaSound::Initialize(Osk::IEnvironment* services, HWND, int option)
{
    // Any earlier session is closed first, so a second Initialize starts from a closed backend;
    // when the device does not open, false is returned with the backend closed.
    Release();
    if (!MixerDevice::Open("Brimsa")) {
        return false;
    }
    open_ = true;
    // An option of 0 or below gives kDefaultChannels; a larger option is capped at kMaxChannels.
    channels_ = option < 1 ? kDefaultChannels : std::min(option, kMaxChannels);
    Mix_AllocateChannels(channels_);
    // Every channel starts in the once group, so Mix_GroupOldest may pick any of them until a loop
    // retags it.
    Mix_GroupChannels(0, channels_ - 1, kOnceTag);
    looping_.assign(static_cast<size_t>(channels_), false);
    volume_ = 100;
    ApplyVolume();
    SetEnvironment(services);
    // Without services, or when the service is not an IAssetLoader, no effects are loaded.
    loader_ =
        services == nullptr ? nullptr : dynamic_cast<Vantor::Asset::IAssetLoader*>(services->GetService("AssetLoader"));
    LoadEffects();
    return true;
}

void BrimsaSound::LoadEffects()
{
    if (loader_ == nullptr) {
        return;
    }
    const int count = loader_->AssetCount(kSoundKind);
    for (int index = 0; index < count; ++index) {
        // The attribute text is shared by every call: copied at once.
        const std::string name = loader_->AssetAttribute(kSoundKind, index, "Name");
        const std::string file = loader_->AssetAttribute(kSoundKind, index, "File");
        const std::string path = file.empty() ? std::string() : MixerDevice::FilePath(file);
        effects_.push_back(std::make_unique<SoundEffect>(name, file, path));
        // The loader holds the effect's address, which is also the handle that Play, PlayLooped
        // and Stop accept.
        loader_->SetAsset(kSoundKind, index, effects_.back().get());
    }
}

bool BrimsaSound::Release()
{
    if (!open_) {
        return true;
    }
    // Effects are freed while loader_ is still set, because FreeEffects needs it to detach them.
    Mix_HaltChannel(-1);
    FreeEffects();
    Mix_AllocateChannels(0);
    MixerDevice::Close();
    open_ = false;
    channels_ = 0;
    looping_.clear();
    loader_ = nullptr;
    SetEnvironment(nullptr);
    return true;
}

void BrimsaSound::FreeEffects()
{
    // Only assets attached to one of this backend's effects are detached; an asset attached to
    // something else is left as it is.
    if (loader_ != nullptr) {
        const int count = loader_->AssetCount(kSoundKind);
        for (int index = 0; index < count; ++index) {
            const Vantor::Asset::XAsset* attached = loader_->AssetByIndex(kSoundKind, index);
            for (const std::unique_ptr<SoundEffect>& effect : effects_) {
                if (effect.get() == attached) {
                    loader_->SetAsset(kSoundKind, index, nullptr);
                    break;
                }
            }
        }
    }
    effects_.clear();
}

bool BrimsaSound::SetVolume(int volume, int)
{
    // For example, 150 gives 100 and -5 gives 0; while closed the value is only stored, and the
    // next Initialize resets it to 100.
    volume_ = std::clamp(volume, 0, 100);
    ApplyVolume();
    return true;
}

void BrimsaSound::ApplyVolume() const
{
    if (open_) {
        Mix_Volume(-1, MixerDevice::MixerVolume(volume_));
    }
}

bool BrimsaSound::Play(SoundHandle sound, int)
{
    SoundEffect* effect = Find(sound);
    return effect != nullptr && Start(*effect, 0) >= 0;
}

bool BrimsaSound::PlayLooped(SoundHandle sound)
{
    SoundEffect* effect = Find(sound);
    if (effect == nullptr || effect->Chunk() == nullptr) {
        return false;
    }
    // When this chunk already loops on a channel, true is returned without starting it again, so
    // repeated calls do not stack loops.
    for (int channel = 0; channel < channels_; ++channel) {
        if (looping_[channel] && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == effect->Chunk()) {
            return true;
        }
    }
    return Start(*effect, -1) >= 0;
}

bool BrimsaSound::Stop(SoundHandle sound)
{
    const SoundEffect* effect = Find(sound);
    if (effect == nullptr || effect->Chunk() == nullptr) {
        return false;
    }
    // Every channel playing the chunk is halted, whether it plays once or loops; true even when
    // none was playing.
    for (int channel = 0; channel < channels_; ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == effect->Chunk()) {
            Mix_HaltChannel(channel);
        }
    }
    return true;
}

SoundEffect* BrimsaSound::Find(SoundHandle sound) const
{
    // A handle from before Release, or from another backend, matches no effect and gives null.
    for (const std::unique_ptr<SoundEffect>& effect : effects_) {
        if (reinterpret_cast<SoundHandle>(effect.get()) == sound) {
            return effect.get();
        }
    }
    return nullptr;
}

int BrimsaSound::Start(SoundEffect& effect, int loops)
{
    if (!open_ || effect.Chunk() == nullptr) {
        return -1;
    }
    // A loop count of 0 plays once and -1 loops until halted.
    int channel = Mix_PlayChannel(-1, effect.Chunk(), loops);
    if (channel < 0) {
        // No free channel: the oldest channel in the once group is taken over, so loops keep
        // sounding; -1 when no such channel is playing.
        channel = Mix_GroupOldest(kOnceTag);
        if (channel < 0) {
            return -1;
        }
        channel = Mix_PlayChannel(channel, effect.Chunk(), loops);
    }
    if (channel >= 0) {
        // A loop started on channel 3 moves that channel to kLoopTag, so Mix_GroupOldest skips it;
        // a later once effect on channel 3 moves it back.
        looping_[channel] = loops != 0;
        Mix_GroupChannel(channel, loops == 0 ? kOnceTag : kLoopTag);
    }
    return channel;
}
