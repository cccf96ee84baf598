// The base of the game's states: a game state with the GUI component that
// stands for it on the screen (null while it has none). The screen draws
// nothing itself; its custom-display event calls the state's Display.
#pragma once

#include "framework/states/IGameState.h"
#include "gui/OutputEvent.h"
#include "gui/components/CustomDisplayRecord.h"

#include <type_traits>

class XRenderer;

namespace GUI {
class Component;
}

template <typename Renderer>
class GUIGameState : public IGameState<Renderer> {
public:
    // The handler of the screen's output event 0x1300: Display with the
    // renderer of the custom-display record.
    void DisplayState(const GUI::OutputEvent& event)
    {
        const auto* const record = reinterpret_cast<const CustomDisplayRecord*>(event.param1);
        if (record == nullptr) {
            return;
        }
        if constexpr (std::is_convertible_v<XRenderer*, Renderer*>) {
            this->Display(record->renderer);
        }
    }

    GUI::Component* screen = nullptr;
};
