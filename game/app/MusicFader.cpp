#include "game/app/MusicFader.h"

#include "Common/io/AppPath.h"
#include "Common/settings/LocalRegistry.h"
#include "framework/sound/XMusic.h"

#include <algorithm>

void MusicFader::Play(const std::string& name)
{
    if (name == current_) {
        return;
    }
    if (current_.empty()) {
        fadingIn_ = true;
        current_ = name;
        Start(source_(context_));
        return;
    }
    next_ = name;
    if (!fadingOut_) {
        // A fade-out starts from what is heard: never above the setting, so
        // muted music stays silent while it fades.
        volume_ = std::min(volume_, Setting());
    }
    fadingOut_ = true;
    fadingIn_ = false;
}

void MusicFader::Start(XMusic* music)
{
    if (music == nullptr) {
        return;
    }
    music->SetVolume(0);
    music->Play(AppPathText("sounds/%s.ogg", current_.c_str()).c_str());
    music->SetLooping(1);
}

float MusicFader::Setting() const
{
    return static_cast<float>(std::min<uint32_t>(settings_.GetVarUI("Music.Volume"), 100u));
}

void MusicFader::Update(float seconds)
{
    XMusic* music = source_(context_);
    if (fadingOut_) {
        volume_ -= kUnitsPerSecond * seconds;
        if (volume_ <= 0.0f) {
            fadingOut_ = false;
            fadingIn_ = true;
            current_ = next_;
            next_.clear();
            Start(music);
        } else if (music != nullptr) {
            music->SetVolume(static_cast<int>(volume_));
        }
    } else if (fadingIn_) {
        volume_ += kUnitsPerSecond * seconds;
        const float setting = Setting();
        if (volume_ >= setting) {
            fadingIn_ = false;
            // The volume member is kept at what is heard, so that a later
            // fade-out starts from there.
            volume_ = setting;
            if (music != nullptr) {
                music->SetVolume(static_cast<int>(setting));
            }
        } else if (music != nullptr) {
            music->SetVolume(static_cast<int>(volume_));
        }
    }
}
