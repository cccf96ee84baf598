// The game's application: the framework's application with the game's
// start-up (lights, material, kinds, default keys and volumes, the splash
// screen), the music cross-fade and the frame boxes, and the services the
// level and the screens ask of it.
#pragma once

#include "framework/app/CXFrameApp.h"
#include "game/app/GameServices.h"
#include "game/app/MusicFader.h"
#include "game/level/KindRegistry.h"

#include <string>

class Tarnel : public CXFrameApp, public GameServices {
public:
    static constexpr const char* kAssetProject = "Tarnel.assetproject";
    static constexpr const char* kDataFolder = "Osk Games\\Tarnwick";

    Tarnel();
    ~Tarnel() override;

    // Names the asset project and the data folder and reads the project.
    bool SetUpAssetProject();

    bool InitInstance() override;
    void ExitInstance() override;
    void UpdateFrame(float seconds) override;
    void UpdateFixed() override;
    bool ProcessEvent(const FrameEvent& event) override;
    // A GUI output event for the state stack, which handles it.
    bool ProcessOutputEvent(const GUI::OutputEvent& event) { return States().ProcessEvent(event); }

    // Binds the seven game actions to their default keys and stores the
    // default volumes, unless action 0 already has a key.
    void ApplyDefaultSettings();

    void DrawFrameBox(XRenderer& renderer, int x, int y, int columns, int rows) const;
    void DrawFrameBoxSmall(XRenderer& renderer, int x, int y, int columns, int rows) const;

    const MusicFader& Music() const { return fader_; }
    using Framework::Music;

    // GameHost
    const KindRegistry& Kinds() const override { return kinds_; }
    TextureSection Section(const std::string& name) const override { return CXFrameApp::Section(name); }
    TextureRecord* Texture(const std::string& name) const override { return CXFrameApp::Texture(name); }
    XSound::SoundHandle Sound(const std::string& name) const override { return CXFrameApp::Sound(name); }
    XRenderer* Renderer() const override { return CXFrameApp::Renderer(); }
    XSound* SoundService() const override { return Framework::Sound(); }
    Vantor::XInput* Input() const override { return Framework::Input(); }
    uint32_t BoundKey(uint32_t action) const override { return Framework::BoundKey(action); }
    // UiHost
    XFont* Font(const std::string& name) const override { return CXFrameApp::Font(name); }
    // GameServices
    void PlayMusic(const std::string& name) override { fader_.Play(name); }
    void SetBinding(uint32_t action, uint32_t virtualKey) override { Framework::SetBinding(action, virtualKey); }
    uint32_t EffectVolume() const override { return Framework::EffectVolume(); }
    uint32_t MusicVolume() const override { return Framework::MusicVolume(); }
    void SetVarI(const std::string& key, int32_t value) override { LocalRegistry::SetVarI(key, value); }
    void ToggleFullscreen() override { CXFrameApp::ToggleFullscreen(); }
    IEventProducer<Osk::Gamebase::tXFrameEvent>* FrameEvents() override { return this; }

private:
    static XMusic* MusicOf(void* application);
    void SetUpLighting();

    KindRegistry kinds_;
    MusicFader fader_;
    bool listensToGui_ = false;
};
