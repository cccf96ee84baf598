// What the game's screens need of the game application: the overlays' host,
// the music, the key bindings, the volumes, the window mode and the event
// producer that split textures listen to. The application registers itself
// as the current one; tests register their own.
#pragma once

#include "Common/events/IEventProducer.h"
#include "framework/events/XFrameEvent.h"
#include "game/ui/UiHost.h"

#include <cstdint>
#include <string>

class GameServices : public UiHost {
public:
    ~GameServices() override = default;

    // Null until an application registers itself.
    static GameServices* Current() { return current_; }
    static void SetCurrent(GameServices* services) { current_ = services; }

    virtual void PlayMusic(const std::string& name) = 0;
    virtual void SetBinding(uint32_t action, uint32_t virtualKey) = 0;
    virtual uint32_t EffectVolume() const = 0;
    virtual uint32_t MusicVolume() const = 0;
    // Through the settings store, so that the back-ends hear of the change.
    virtual void SetVarI(const std::string& key, int32_t value) = 0;
    virtual void ToggleFullscreen() = 0;
    virtual IEventProducer<Osk::Gamebase::tXFrameEvent>* FrameEvents() = 0;

private:
    static inline GameServices* current_ = nullptr;
};
