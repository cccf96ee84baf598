// The base of the game's states: a game state with the GUI component that
// stands for it on the screen (null while it has none).
#pragma once

#include "framework/states/IGameState.h"

namespace GUI {
class Component;
}

template <typename Renderer>
class GUIGameState : public IGameState<Renderer> {
public:
    GUI::Component* screen = nullptr;
};
