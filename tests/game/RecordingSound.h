// A sound service that plays nothing and records what the game asks of it,
// by sound name: "Play Carrot", "PlayLooped Burning", "Stop Burning". Its
// handles are numbers it gives to names.
#pragma once

#include "framework/sound/XNullSound.h"

#include <string>
#include <vector>

class RecordingSound : public XNullSound {
public:
    SoundHandle Handle(const std::string& name)
    {
        for (size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                return static_cast<SoundHandle>(i + 1);
            }
        }
        names_.push_back(name);
        return static_cast<SoundHandle>(names_.size());
    }

    bool Play(SoundHandle sound, int) override { return Record("Play", sound); }
    bool PlayLooped(SoundHandle sound) override { return Record("PlayLooped", sound); }
    bool Stop(SoundHandle sound) override { return Record("Stop", sound); }

    // The requests other than stopping, which the level sends freely.
    std::vector<std::string> Played() const
    {
        std::vector<std::string> played;
        for (const std::string& request : requests) {
            if (request.rfind("Stop ", 0) != 0) {
                played.push_back(request);
            }
        }
        return played;
    }

    std::vector<std::string> requests;

private:
    bool Record(const char* what, SoundHandle sound)
    {
        const size_t index = static_cast<size_t>(sound) - 1;
        requests.push_back(std::string(what) + " " + (index < names_.size() ? names_[index] : "?"));
        return true;
    }

    std::vector<std::string> names_;
};
