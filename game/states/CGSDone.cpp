/*
 * Runs the closing screen. Init loads the still backdrop. Update returns to the main menu on key 1
 * or a confirm press, unless another state covers this one. Display draws the level, the title
 * bars and two lines of text.
 */
#include "game/states/CGSDone.h"

#include "Common/services/DebugLog.h"
#include "framework/input/XInput.h"
#include "game/states/Backdrop.h"

CGSDone::CGSDone() : level_(*GameServices::Current()) {}

ICloneAble* CGSDone::Clone() const
{
    auto* copy = new CGSDone;
    copy->SetClassName("GSDone");
    return copy;
}

void CGSDone::Init() { Backdrop::Load(level_); }

void CGSDone::Update(float)
{
    if (IsCovered()) {
        return;
    }
    Vantor::XInput* input = Services().Input();
    if (input == nullptr) {
        return;
    }
    if (input->KeyReleasedPressed(1)) {
        Post("App.ChangeState", "GSMenu");
    }
    if (ConfirmPressed(Services())) {
        Post("App.ChangeState", "GSMenu");
    }
}

void CGSDone::Display(XRenderer* renderer)
{
    level_.Render(*renderer);
    renderer->SetRenderMode(6);
    DrawTitleBars(Services(), *renderer);
    DrawCentredText(*renderer, 95, "WELL DONE, that's all for now!");
    DrawCentredText(*renderer, 140, "That's all folks, hope you liked it!");
}

void CGSDone::DrawCentredText(XRenderer& renderer, int y, const std::string& text) const
{
    XFont* font = Services().Font("GUI");
    // Without the font the line is skipped with a warning, and the rest of the screen still draws.
    if (font == nullptr) {
        DebugLogWarning("CGSDone Font GUI not found");
        return;
    }
    const int x = (800 - font->TextWidth(text.c_str())) / 2;
    renderer.PrintText(font, x, y, text.c_str(), 0xFFFFFFFFu, 0.0f);
}
