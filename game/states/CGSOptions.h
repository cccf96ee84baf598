// The options screen over the play screen or the main menu: the effect and
// music volumes, the keys of the seven game actions, the window mode and the
// way back.
#pragma once

#include "game/states/GameState.h"
#include "game/ui/MenuList.h"

class CGSOptions : public GameState {
public:
    CGSOptions();

    ICloneAble* Clone() const override;
    void Init() override;
    void Update(float seconds) override;
    void Display(XRenderer* renderer) override;

    // Rebuilds the volume and key lines from the current values.
    void RefreshItemText(int index);

    MenuList& Menu() { return menu_; }
    bool WaitingForKey() const { return waitingForKey_; }

private:
    // The line's number in the list opened from the game.
    int Number(int index) const { return index + (FromMenu() ? 1 : 0); }
    bool FromMenu() const { return parameters.count("Menu") != 0; }
    std::string LineText(int number) const;
    void StepVolume(int number, int step);

    MenuList menu_;
    bool waitingForKey_ = false;
};
