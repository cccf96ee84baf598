// The game application as the level's tests see it: the game's kinds, the
// recording renderer and sound, the scripted input, sections of fixed sizes
// and texture coordinates, and the game actions bound to virtual keys
// 100 + action.
#pragma once

#include "RecordingRenderer.h"
#include "RecordingSound.h"
#include "ScriptedInput.h"

#include "framework/render/TextureRecord.h"
#include "game/level/GameHost.h"
#include "game/level/KindRegistry.h"

#include <map>
#include <string>

class TestHost : public GameHost {
public:
    static constexpr int kFirstActionKey = 100;

    TestHost() { kinds.AddGameKinds(); }

    // The virtual key bound to a game action.
    static int Key(uint32_t action) { return kFirstActionKey + static_cast<int>(action); }

    const KindRegistry& Kinds() const override { return kinds; }
    // 32 x 32 pixels unless `sizes` says otherwise; every section's texture
    // coordinates are (0.25, 0.5) to (0.375, 0.75).
    TextureSection Section(const std::string& sectionName) const override
    {
        TextureSection section;
        const auto size = sizes.find(sectionName);
        section.width = size != sizes.end() ? size->second.first : 32;
        section.height = size != sizes.end() ? size->second.second : 32;
        section.u0 = 0.25f;
        section.u1 = 0.375f;
        section.v0 = 0.5f;
        section.v1 = 0.75f;
        return section;
    }
    TextureRecord* Texture(const std::string& textureName) const override
    {
        return textureName == "Tiles.1" ? &tiles_ : nullptr;
    }
    XSound::SoundHandle Sound(const std::string& soundName) const override { return sound.Handle(soundName); }
    XRenderer* Renderer() const override { return &renderer; }
    XSound* SoundService() const override { return &sound; }
    Vantor::XInput* Input() const override { return &input; }
    uint32_t BoundKey(uint32_t action) const override { return action <= 6 ? static_cast<uint32_t>(Key(action)) : 0; }

    KindRegistry kinds;
    std::map<std::string, std::pair<int, int>> sizes;
    mutable RecordingRenderer renderer;
    mutable RecordingSound sound;
    mutable ScriptedInput input;

private:
    mutable TextureRecord tiles_;
};
