/*
 * Shows the splash picture and waits for a key. The picture is loaded at 256 by 256 when the state
 * starts and released when it leaves. When one of two fixed keys or two bound actions is released,
 * the state posts a change to the main menu. Without an input service it waits.
 */
#include "game/states/CGSSplash.h"

#include "Common/core/CloneFactory.h"
#include "Common/io/AppPath.h"
#include "framework/input/XInput.h"

ICloneAble* CGSSplash::Clone() const
{
    auto* copy = new CGSSplash;
    // The copy carries the same name under which the state factory registers this class.
    copy->SetClassName("GSSplash");
    return copy;
}

void CGSSplash::Init()
{
    picture_.SetRenderer(Services().Renderer(), Services().FrameEvents());
    picture_.Load(AppPathText("images/splashresized.png"), 256, 256);
}

void CGSSplash::Exit() { picture_.Release(); }

void CGSSplash::Update(float)
{
    Vantor::XInput* input = Services().Input();
    if (input == nullptr) {
        return;
    }
    if (input->KeyReleasedPressed(1) || input->KeyReleasedPressed(57) ||
        input->ReleasedVKeyPressed(static_cast<int>(Services().BoundKey(4))) ||
        input->ReleasedVKeyPressed(static_cast<int>(Services().BoundKey(5)))) {
        Post("App.ChangeState", "GSMenu");
    }
}

void CGSSplash::Display(XRenderer* renderer)
{
    renderer->SetRenderMode(1);
    renderer->SetState(2, 1, 0);
    picture_.Draw(renderer, 0, 0, 0xFFFFFFFFu);
}
