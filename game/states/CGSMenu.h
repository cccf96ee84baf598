// The main menu over the still "title" level: the pulsing title, the list
// "Play Game", "Options", "Quit" and the shortcut keys P, O, D and Escape.
#pragma once

#include "game/level/Level.h"
#include "game/states/GameState.h"
#include "game/ui/MenuList.h"

class CGSMenu : public GameState {
public:
    CGSMenu();

    ICloneAble* Clone() const override;
    void Init() override;
    void Update(float seconds) override;
    void Display(XRenderer* renderer) override;

    // The pulse belongs to the menu screen, not to one visit of it.
    static float& PulseClock();
    static int& PulseValue();

    MenuList& Menu() { return menu_; }
    Level& Scenery() { return level_; }

private:
    MenuList menu_;
    Level level_;
};
