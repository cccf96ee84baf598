/*
 * Runs the main menu. Init fills the three-entry list, loads the backdrop and starts the title
 * music. Update advances a pulse, handles the shortcut keys, and on confirm acts on the selected
 * entry. Display draws the level, the title bars, the two title pictures under a state set from
 * the pulse, and then the list.
 */
#include "game/states/CGSMenu.h"

#include "framework/input/XInput.h"
#include "game/states/Backdrop.h"

#include <cmath>

CGSMenu::CGSMenu() : menu_(GameServices::Current()), level_(*GameServices::Current()) {}

ICloneAble* CGSMenu::Clone() const
{
    auto* copy = new CGSMenu;
    copy->SetClassName("GSMenu");
    return copy;
}

float& CGSMenu::PulseClock()
{
    // Function-local statics keep the pulse across the fresh objects Clone makes, so the title
    // keeps pulsing from where it was.
    static float clock = 0.0f;
    return clock;
}

int& CGSMenu::PulseValue()
{
    static int value = 8;
    return value;
}

void CGSMenu::Init()
{
    menu_.SetHost(&Services());
    menu_.SetBox({200, 400, 400, 160});
    menu_.Add("Play Game");
    menu_.Add("Options");
    menu_.Add("Quit");
    Backdrop::Load(level_);
    Services().PlayMusic("title");
}

void CGSMenu::Update(float seconds)
{
    if (IsCovered()) {
        return;
    }
    PulseClock() += seconds;
    // sin times 120, truncated, plus 128 stays within 8 to 248; at clock 0 it is 128.
    PulseValue() = static_cast<int>(std::sin(PulseClock()) * 120.0f) + 128;
    Vantor::XInput* input = Services().Input();
    if (input == nullptr) {
        return;
    }
    // The shortcuts act before the list takes input, whatever entry is selected.
    if (input->KeyReleasedPressed(1)) {
        Post("App.ShutDown", "");
    }
    if (input->KeyReleasedPressed(25)) {
        Post("App.ChangeState", "GSGame");
    }
    if (input->KeyReleasedPressed(32)) {
        Post("App.ChangeState", "GSDone");
    }
    if (input->KeyReleasedPressed(24)) {
        Post("App.PushState", "GSOptions( Menu=1 )");
    }
    menu_.Update(seconds);
    if (ConfirmPressed(Services())) {
        // The cases follow the order of Add in Init: 0 plays, 1 pushes the options over the menu,
        // 2 quits.
        switch (menu_.Selected()) {
        case 0: Post("App.ChangeState", "GSGame"); break;
        case 1: Post("App.PushState", "GSOptions( Menu=1 )"); break;
        case 2: Post("App.ShutDown", ""); break;
        default: break;
        }
        PlayMenuSound(Services());
    }
}

void CGSMenu::Display(XRenderer* renderer)
{
    level_.Render(*renderer);
    renderer->SetRenderMode(6);
    DrawTitleBars(Services(), *renderer);
    // The pulse goes into render state 14 for the two title pictures only, and the state is set
    // back to 8 before the list draws.
    renderer->SetState(14, static_cast<uint32_t>(PulseValue()), 0);
    const TextureSection first = Services().Section("Title.1");
    renderer->RenderTextureSection(60, 47, &first, 0xFFFFFFFFu, 410, 198, 0xFFFFFFFFu, 0.0f);
    const TextureSection second = Services().Section("Title.2");
    renderer->RenderTextureSection(470, 58, &second, 0xFFFFFFFFu, 266, 176, 0xFFFFFFFFu, 0.0f);
    renderer->SetState(14, 8, 0);
    menu_.Draw(*renderer);
}
