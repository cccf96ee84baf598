#include "game/states/CGSOptions.h"

#include "Common/text/FormatText.h"
#include "framework/input/XInput.h"

#include <algorithm>

namespace {

// Line numbers: 1 and 2 are the volumes, 3 to 9 the seven bindings, 10 window mode and 11 back.
// Confirm treats 0 as the resume entry.
constexpr int kFirstBindingLine = 3;
constexpr int kWindowModeLine = 10;
constexpr int kBackLine = 11;
constexpr const char* kBindingFormats[] = {"Move Left: %s", "Move Right: %s", "Move Up: %s",      "Move Down: %s",
                                           "Jump: %s",      "Menu/Abort: %s", "Restart Level: %s"};

}  // namespace

CGSOptions::CGSOptions() : menu_(GameServices::Current()) {}

ICloneAble* CGSOptions::Clone() const
{
    auto* copy = new CGSOptions;
    copy->SetClassName("GSOptions");
    copy->parameters = parameters;
    return copy;
}

std::string CGSOptions::LineText(int number) const
{
    GameServices& services = Services();
    if (number == 1) {
        return FormatText("Sound Volume %d%%", static_cast<int>(services.EffectVolume()));
    }
    if (number == 2) {
        return FormatText("Music Volume %d%%", static_cast<int>(services.MusicVolume()));
    }
    const uint32_t action = static_cast<uint32_t>(number - kFirstBindingLine);
    return FormatText(kBindingFormats[action], BoundKeyName(services, action).c_str());
}

void CGSOptions::Init()
{
    menu_.SetHost(&Services());
    waitingForKey_ = false;
    if (!FromMenu()) {
        menu_.Add("Resume Game");
    }
    for (int number = 1; number <= 9; ++number) {
        menu_.Add(LineText(number));
    }
    menu_.Add("Toggle Window Mode");
    menu_.Add("Back to Main Menu");
}

void CGSOptions::RefreshItemText(int index)
{
    const int number = Number(index);
    // Indexes outside the list, and lines not built by LineText, are left alone.
    if (index < 0 || index >= static_cast<int>(menu_.Entries().size()) || number < 1 || number > 9) {
        return;
    }
    std::string text = LineText(number);
    if (number == 8) {
        text = FormatText("Abort/Menu: %s", text.substr(text.find(": ") + 2).c_str());
    }
    menu_.Entries()[static_cast<size_t>(index)].text = text;
}

void CGSOptions::StepVolume(int number, int step)
{
    GameServices& services = Services();
    const int volume = static_cast<int>(number == 1 ? services.EffectVolume() : services.MusicVolume());
    const char* key = number == 1 ? "FX.Volume" : "Music.Volume";
    // Steps clamp to 0 to 100: at 95 a step of +10 writes 100, and at 100 nothing is written.
    if (step > 0 && volume < 100) {
        services.SetVarI(key, std::min(volume + step, 100));
    } else if (step < 0 && volume != 0) {
        services.SetVarI(key, std::max(volume + step, 0));
    }
    // The selected entry is the volume line being changed, so refreshing it shows the new value.
    RefreshItemText(menu_.Selected());
    PlayMenuSound(services);
}

void CGSOptions::Update(float seconds)
{
    GameServices& services = Services();
    Vantor::XInput* input = services.Input();
    if (input == nullptr) {
        return;
    }
    const int selected = menu_.Selected();
    // The first pressed key is bound only once it is released; until then each update returns
    // early.
    if (waitingForKey_) {
        const int key = input->FirstPressedVKey();
        if (key == 0) {
            return;
        }
        if (input->VKeyReleased(key)) {
            waitingForKey_ = false;
            // Line number minus 3 gives the action, as in LineText.
            services.SetBinding(static_cast<uint32_t>(Number(selected) - kFirstBindingLine),
                                static_cast<uint32_t>(key));
            input->VKeySetReleaseFlag(key);
            RefreshItemText(selected);
            PlayMenuSound(services);
        }
        return;
    }
    // Key 1 or the key bound to the menu action, action 5, pops this state.
    if (input->KeyReleasedPressed(1) || input->ReleasedVKeyPressed(static_cast<int>(services.BoundKey(5)))) {
        Post("App.PopState", "");
        return;
    }
    menu_.Update(seconds);
    const int n = Number(menu_.Selected());
    // Right raises a volume by 10, and left lowers it; on the window-mode line either direction
    // toggles the window mode.
    if (input->KeyReleasedPressed(205) || input->KeyReleasedPressed(77) ||
        input->ReleasedVKeyPressed(input->KeyMapping(1))) {
        if (n == 1 || n == 2) {
            StepVolume(n, 10);
        } else if (n == kWindowModeLine) {
            PlayMenuSound(services);
            services.ToggleFullscreen();
        }
    }
    if (input->KeyReleasedPressed(203) || input->KeyReleasedPressed(75) ||
        input->ReleasedVKeyPressed(input->KeyMapping(0))) {
        if (n == 1 || n == 2) {
            StepVolume(n, -10);
        } else if (n == kWindowModeLine) {
            PlayMenuSound(services);
            services.ToggleFullscreen();
        }
    }
    if (!ConfirmPressed(services)) {
        return;
    }
    PlayMenuSound(services);
    if (n == 0) {
        Post("App.PopState", "");
    } else if (n == 1 || n == 2) {
        const int volume = static_cast<int>(n == 1 ? services.EffectVolume() : services.MusicVolume());
        // Confirm on a volume line steps up by 10 and wraps: 95 goes to 100, and 100 goes to 0.
        services.SetVarI(n == 1 ? "FX.Volume" : "Music.Volume", volume > 99 ? 0 : std::min(volume + 10, 100));
        RefreshItemText(menu_.Selected());
    } else if (n >= kFirstBindingLine && n <= 9) {
        std::string& text = menu_.Entries()[static_cast<size_t>(menu_.Selected())].text;
        const size_t colon = text.find(':');
        // Until a key is bound, the binding line shows its label up to the colon followed by "
        // Press Key".
        text = (colon != std::string::npos ? text.substr(0, colon + 1) : std::string()) + " Press Key";
        waitingForKey_ = true;
    } else if (n == kWindowModeLine) {
        services.ToggleFullscreen();
    } else if (n == kBackLine) {
        // The back entry pops this state and then changes to the main menu.
        PopSelf();
        Post("App.ChangeState", "GSMenu");
    }
}

void CGSOptions::Display(XRenderer* renderer) { menu_.Draw(*renderer); }
