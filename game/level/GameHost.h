// What the level and its objects need of the game application: the tile and
// unit kinds, the renderer, the project's sections, textures and sounds by name, the sound
// and input services and the keys bound to the game actions. The game's
// application class provides it; tests provide their own.
#pragma once

#include "Common/Grafik/mesh/TextureSection.h"
#include "framework/sound/XSound.h"

#include <cstdint>
#include <string>

struct TextureRecord;
class KindRegistry;
class XRenderer;

namespace Vantor {
class XInput;
}

class GameHost {
public:
    virtual ~GameHost() = default;

    virtual const KindRegistry& Kinds() const = 0;
    // An empty section for a name the project lacks.
    virtual TextureSection Section(const std::string& name) const = 0;
    // Null for a name the project lacks.
    virtual TextureRecord* Texture(const std::string& name) const = 0;
    // 0 for a name the project lacks.
    virtual XSound::SoundHandle Sound(const std::string& name) const = 0;
    // Null without a renderer.
    virtual XRenderer* Renderer() const = 0;
    // Null without a sound service.
    virtual XSound* SoundService() const = 0;
    // Null without an input service.
    virtual Vantor::XInput* Input() const = 0;
    // The virtual key bound to a game action, 0 when none is.
    virtual uint32_t BoundKey(uint32_t action) const = 0;

    // Plays the sound of that name once; nothing without a sound service.
    void PlaySoundByName(const std::string& name) const
    {
        if (XSound* sound = SoundService()) {
            sound->Play(Sound(name), 0);
        }
    }
};
