/*
 * Runs the menu list's per-frame step and its drawing. Update fades each highlight toward 1 for
 * the selected line and toward 0 for the others, then wraps the selection on Up or Down or on the
 * bound actions. Draw centres the lines both ways inside the box's frame, colouring each with a
 * grey taken from its highlight. Without entries, a host or an input service, the selection does
 * not move.
 */
#include "game/ui/MenuList.h"

#include "Common/services/DebugLog.h"
#include "framework/input/XInput.h"
#include "framework/render/XRenderer.h"
#include "game/ui/FrameBox.h"
#include "game/ui/UiHost.h"

#include <algorithm>

namespace {

constexpr int kKeyUp = 200;
constexpr int kKeyDown = 208;
constexpr uint32_t kActionUp = 2;
constexpr uint32_t kActionDown = 3;
constexpr int kLineGap = 10;

}  // namespace

void MenuList::Update(float seconds)
{
    // A list that starts unselected selects its first line on the first update that finds entries.
    if (selected_ < 0 && !entries_.empty()) {
        selected_ = 0;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        float& highlight = entries_[i].highlight;
        if (static_cast<int>(i) == selected_) {
            // At 10 per second, a full fade takes 0.1 seconds; a frame of 1/60 second changes the
            // highlight by about 0.17.
            highlight = std::min(highlight + 10.0f * seconds, 1.0f);
        } else {
            highlight = std::max(highlight - 10.0f * seconds, 0.0f);
        }
    }
    if (entries_.empty() || host_ == nullptr) {
        return;
    }
    Vantor::XInput* input = host_->Input();
    if (input == nullptr) {
        return;
    }
    const int count = static_cast<int>(entries_.size());
    if (input->KeyReleasedPressed(kKeyUp) || input->ReleasedVKeyPressed(static_cast<int>(host_->BoundKey(kActionUp)))) {
        selected_ = (selected_ + count - 1) % count;
        PlayMenuSound();
    }
    if (input->KeyReleasedPressed(kKeyDown) ||
        input->ReleasedVKeyPressed(static_cast<int>(host_->BoundKey(kActionDown)))) {
        selected_ = (selected_ + 1) % count;
        PlayMenuSound();
    }
}

void MenuList::PlayMenuSound() const { host_->PlaySoundByName("Menu"); }

void MenuList::Draw(XRenderer& renderer) const
{
    if (host_ == nullptr) {
        return;
    }
    FrameBox::Draw(*host_, renderer, box_.x, box_.y, box_.width / 32, box_.height / 32);
    XFont* font = host_->Font("GUI");
    renderer.SetRenderMode(6);
    if (font == nullptr) {
        DebugLogWarning("MenuList Font GUI not found");
        return;
    }
    const int lineHeight = font->TextHeight("Ay");
    const int n = static_cast<int>(entries_.size());
    // The block of n lines with n - 1 gaps is centred. Three lines of 20 pixels take 80, so in a
    // box 520 high at y 40, the first line starts at 40 + 220 = 260.
    int y = box_.y + (box_.height - (n * lineHeight + (n - 1) * kLineGap)) / 2;
    for (const Entry& entry : entries_) {
        const uint32_t grey = static_cast<uint32_t>(static_cast<int>(entry.highlight * 255.0f));
        // The same grey goes into red, green and blue. A highlight of 1 gives 0xFFFFFFFF, and 0
        // gives opaque black.
        const uint32_t colour = 0xFF000000u + grey * 0x10101u;
        const int x = box_.x + (box_.width - font->TextWidth(entry.text.c_str())) / 2;
        renderer.PrintText(font, x, y, entry.text.c_str(), colour, 0.0f);
        y += font->TextHeight("Ay") + kLineGap;
    }
}
