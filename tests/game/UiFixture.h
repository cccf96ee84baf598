// The game application as the overlays see it: a "GUI" font of 8 pixels a
// character and 16 pixels a line, sections that remember their names, a
// renderer that records the 2D drawing as text and an input whose key numbers
// are pressed by the test.
#pragma once

#include "RecordingRenderer.h"
#include "RecordingSound.h"
#include "ScriptedInput.h"

#include "framework/render/XFont.h"
#include "game/level/KindRegistry.h"
#include "game/app/GameServices.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

class FixedFont : public XFont {
public:
    int TextWidth(const char* text) override { return 8 * static_cast<int>(std::strlen(text)); }
    int TextHeight(const char*) override { return 16; }
};

class KeyInput : public ScriptedInput {
public:
    void PressKey(int key) { keys_.insert(key); }
    bool KeyReleasedPressed(int key) override { return keys_.erase(key) != 0; }
    std::string VKeyName(int vkey) const override { return "Key" + std::to_string(vkey); }
    // A held virtual key; fresh when its press is not yet consumed.
    void Hold(int vkey, bool fresh)
    {
        held_.insert(vkey);
        if (fresh) {
            fresh_.insert(vkey);
        }
    }
    void Free()
    {
        held_.clear();
        fresh_.clear();
    }
    int FirstPressedVKey() const override { return held_.empty() ? ScriptedInput::FirstPressedVKey() : *held_.begin(); }
    bool VKeyReleased(int vkey) const override { return held_.count(vkey) == 0 || fresh_.count(vkey) != 0; }
    bool VKeySetReleaseFlag(int vkey) override { return fresh_.erase(vkey) != 0; }

private:
    std::set<int> keys_;
    std::set<int> held_;
    std::set<int> fresh_;
};

// Records "Section <name> x y w h", "Text x y <text> colour" and
// "TextScaled x y <text>" and the render modes as "Mode m".
class OverlayRenderer : public RecordingRenderer {
public:
    explicit OverlayRenderer(const std::vector<std::string>* names_) : names(names_) {}

    void RenderTextureSection(int x, int y, const TextureSection* section, uint32_t, int width, int height, uint32_t,
                              float) override
    {
        drawn.push_back("Section " + names->at(static_cast<size_t>(section->x)) + " " + std::to_string(x) + " " +
                        std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height));
    }
    void PrintText(XFont*, int x, int y, const char* text, uint32_t colour, float) override
    {
        char c[16];
        std::snprintf(c, sizeof c, "%08X", colour);
        drawn.push_back("Text " + std::to_string(x) + " " + std::to_string(y) + " " + text + " " + c);
    }
    void PrintTextScaled(XFont*, int x, int y, const char* text, float, float, uint32_t, int, int, int, float) override
    {
        drawn.push_back("TextScaled " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    }
    void SetRenderMode(int mode) override { drawn.push_back("Mode " + std::to_string(mode)); }

    const std::vector<std::string>* names;
    std::vector<std::string> drawn;
};

// Also the game's services: music requests, bindings, volumes and window
// toggles are recorded; it is the current services while it lives.
class UiFixtureHost : public GameServices {
public:
    UiFixtureHost()
    {
        kinds.AddGameKinds();
        GameServices::SetCurrent(this);
    }
    ~UiFixtureHost() override { GameServices::SetCurrent(nullptr); }

    const KindRegistry& Kinds() const override { return kinds; }
    // 16 x 16 pixels; x holds the name's index in `sectionNames`.
    TextureSection Section(const std::string& name) const override
    {
        TextureSection section;
        section.x = static_cast<int32_t>(sectionNames.size());
        sectionNames.push_back(name);
        section.width = 16;
        section.height = 16;
        return section;
    }
    TextureRecord* Texture(const std::string&) const override { return nullptr; }
    XSound::SoundHandle Sound(const std::string& name) const override { return sound.Handle(name); }
    XRenderer* Renderer() const override { return &renderer; }
    XSound* SoundService() const override { return &sound; }
    Vantor::XInput* Input() const override { return &input; }
    uint32_t BoundKey(uint32_t action) const override
    {
        const auto bound = bindings.find(action);
        return bound != bindings.end() ? bound->second : 0;
    }
    XFont* Font(const std::string& name) const override { return name == "GUI" && hasFont ? &font : nullptr; }

    void PlayMusic(const std::string& name) override { music.push_back(name); }
    void SetBinding(uint32_t action, uint32_t virtualKey) override { bindings[action] = virtualKey; }
    uint32_t EffectVolume() const override { return effectVolume; }
    uint32_t MusicVolume() const override { return musicVolume; }
    void SetVarI(const std::string& key, int32_t value) override
    {
        (key == "FX.Volume" ? effectVolume : musicVolume) = static_cast<uint32_t>(value);
    }
    void ToggleFullscreen() override { ++toggles; }
    IEventProducer<Osk::Gamebase::tXFrameEvent>* FrameEvents() override { return nullptr; }

    KindRegistry kinds;
    std::vector<std::string> music;
    uint32_t effectVolume = 100;
    uint32_t musicVolume = 80;
    int toggles = 0;
    mutable std::vector<std::string> sectionNames;
    mutable OverlayRenderer renderer{&sectionNames};
    mutable RecordingSound sound;
    mutable KeyInput input;
    mutable FixedFont font;
    std::map<uint32_t, uint32_t> bindings;
    bool hasFont = true;
};
