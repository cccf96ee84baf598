// The game's music: one piece plays at a time, looped, from
// "sounds/<name>.ogg" in the program folder; a change of piece fades the old
// one out and the new one in at 50 volume units a second.
#pragma once

#include <string>

class LocalRegistry;
class XMusic;

class MusicFader {
public:
    static constexpr float kUnitsPerSecond = 50.0f;

    // The music service is looked up on every call: it may come and go.
    using MusicSource = XMusic* (*)(void* context);

    MusicFader(const LocalRegistry& settings, MusicSource source, void* context)
        : settings_(settings), source_(source), context_(context)
    {}

    void Play(const std::string& name);
    void Update(float seconds);

    const std::string& Current() const { return current_; }
    const std::string& Next() const { return next_; }
    bool FadingIn() const { return fadingIn_; }
    bool FadingOut() const { return fadingOut_; }
    float Volume() const { return volume_; }

private:
    void Start(XMusic* music);
    // "Music.Volume", no higher than 100.
    float Setting() const;

    const LocalRegistry& settings_;
    MusicSource source_;
    void* context_;
    std::string current_;
    std::string next_;
    bool fadingOut_ = false;
    bool fadingIn_ = false;
    float volume_ = 0.0f;
};
