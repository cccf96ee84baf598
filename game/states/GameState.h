// The base of the game's screens: a state that reads the keyboard through the
// input service, declines GUI output events and knows whether another state
// lies above it. The helpers reach the current game application.
#pragma once

#include "framework/render/XRenderer.h"
#include "framework/states/GUIGameState.h"
#include "framework/states/GUIGameStateManager.h"
#include "game/app/GameServices.h"

#include <string>

class GameState : public GUIGameState<XRenderer> {
public:
    // Return, numeric-pad Enter, left Control, Space and the input service's
    // key-map entry 4.
    static bool ConfirmPressed(GameServices& services);
    static void Post(const char* name, const std::string& text);
    static void PlayMenuSound(GameServices& services);
    // The name of the key bound to a game action; empty without an input
    // service.
    static std::string BoundKeyName(GameServices& services, uint32_t action);
    // The title bars of the menu and closing screens.
    static void DrawTitleBars(GameServices& services, XRenderer& renderer);

    // Another state is the top of the stack this one is on.
    bool IsCovered() const { return stack != nullptr && stack->CurrentState() != this; }
    // Asks the stack once to pop this state.
    void PopSelf();

protected:
    GameServices& Services() const { return *GameServices::Current(); }

private:
    bool popRequested_ = false;
};
