// A game host for running levels without the application: the game's kinds,
// every texture section a whole 32 x 32 texture that is not there, and no
// renderer, sound or input unless a subclass brings them.
#pragma once

#include "game/level/GameHost.h"
#include "game/level/KindRegistry.h"

#include <string>

class BlankGameHost : public GameHost {
public:
    BlankGameHost() { kinds.AddGameKinds(); }

    const KindRegistry& Kinds() const override { return kinds; }
    TextureSection Section(const std::string&) const override
    {
        TextureSection section;
        section.width = 32;
        section.height = 32;
        section.u1 = 1.0f;
        section.v1 = 1.0f;
        return section;
    }
    TextureRecord* Texture(const std::string&) const override { return nullptr; }
    XSound::SoundHandle Sound(const std::string&) const override { return 0; }
    XRenderer* Renderer() const override { return nullptr; }
    XSound* SoundService() const override { return nullptr; }
    Vantor::XInput* Input() const override { return nullptr; }
    uint32_t BoundKey(uint32_t) const override { return 0; }

    KindRegistry kinds;
};
