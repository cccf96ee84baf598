/*
 * These are shared helpers for the game's screens. Each one reads the services passed in, or the
 * current ones. When the input service is missing, it does nothing, returns false or returns an
 * empty name. Events go to the process-wide event queue. Popping is guarded by a flag, so a state
 * posts at most one pop request.
 */
#include "game/states/GameState.h"

#include "Common/services/EventQueue.h"
#include "framework/input/XInput.h"

bool GameState::ConfirmPressed(GameServices& services)
{
    Vantor::XInput* input = services.Input();
    if (input == nullptr) {
        return false;
    }
    for (const int key : {28, 156, 29, 57}) {
        if (input->KeyReleasedPressed(key)) {
            return true;
        }
    }
    return input->ReleasedVKeyPressed(input->KeyMapping(4));
}

void GameState::Post(const char* name, const std::string& text)
{
    EventQueue::Instance().PostEvent(name, text, 0, 0, 0, 0);
}

std::string GameState::BoundKeyName(GameServices& services, uint32_t action)
{
    Vantor::XInput* input = services.Input();
    return input != nullptr ? input->VKeyName(static_cast<int>(services.BoundKey(action))) : std::string();
}

void GameState::PlayMenuSound(GameServices& services) { services.PlaySoundByName("Menu"); }

void GameState::DrawTitleBars(GameServices& services, XRenderer& renderer)
{
    struct Bar {
        const char* name;
        int y;
        int height;
    };
    // The three bars stack from y 60. The top bar ends at 92, the 96-pixel middle at 188 and the
    // bottom at 220. Each bar is stretched across 800 pixels.
    for (const Bar& bar : {Bar{"GUI.T", 60, 32}, Bar{"GUI.M", 92, 96}, Bar{"GUI.B", 188, 32}}) {
        const TextureSection section = services.Section(bar.name);
        renderer.RenderTextureSection(0, bar.y, &section, 0xFFFFFFFFu, 800, bar.height, 0xFFFFFFFFu, 0.0f);
    }
}

void GameState::PopSelf()
{
    if (popRequested_) {
        return;
    }
    popRequested_ = true;
    EventQueue::Instance().PostEvent("App.PopState", reinterpret_cast<intptr_t>(this), 0, 0, 0);
}
