/*
 * Builds and draws the banners. The sliding constructor measures the text in the GUI font, rounds
 * the frame up to whole units and fills a three-stage chain of positions. Update advances that
 * chain, and Draw renders the frame, the text and any icon at the current x. The static
 * constructor fixes width and position, and the banner never moves. Without a host, Draw returns
 * at once. Without the font, the text measures 0 and only the frame and icon appear.
 */
#include "game/ui/Banner.h"

#include "Common/Grafik/iterators/AcceleratingIterator.h"
#include "Common/Grafik/iterators/NullIterator.h"
#include "Common/Grafik/iterators/SlowingIterator.h"
#include "Common/services/DebugLog.h"
#include "framework/render/XRenderer.h"
#include "game/ui/FrameBox.h"
#include "game/ui/UiHost.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr float kSlideSeconds = 0.5f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A missing font measures 0 and draws nothing.
XFont* GuiFont(const UiHost* host)
{
    XFont* font = host != nullptr ? host->Font("GUI") : nullptr;
    if (font == nullptr && host != nullptr) {
        DebugLogWarning("Banner Font GUI not found");
    }
    return font;
}

int MeasuredWidth(const UiHost* host, const std::string& text)
{
    XFont* font = GuiFont(host);
    return font != nullptr ? font->TextWidth(text.c_str()) : 0;
}

}  // namespace

Banner::Banner(const UiHost* host, const std::string& text, int y, bool slides, bool big, int x)
    : host_(host), text_(text), iconX_(x), y_(y), slides_(slides), big_(big)
{
    // Big text is printed at scale 2, so its measured width doubles.
    textWidth_ = MeasuredWidth(host, text) * (big ? 2 : 1);
    const int unit = big ? 64 : 32;
    // The frame is whole units, with room for two more than the text needs. For small text 100
    // wide, (100 / 32 + 2) * 32 gives 160.
    frameWidth_ = (textWidth_ / unit + 2) * unit;
    // For a centred banner, a frame 160 wide gives (800 - 160) / 2 = 320.
    const int targetX = x == kCentred ? (kScreenWidth - frameWidth_) / 2 : x;
    // For the same example, the text starts (160 - 100) / 2 = 30 pixels into the frame.
    textOffset_ = (frameWidth_ - textWidth_) / 2;
    const float target = static_cast<float>(targetX);
    // There are three half-second stages on one timeline. The banner moves from x 800 to the
    // target, holds at the target, then moves to -frameWidth_, where the frame's right end meets
    // the left screen edge at 1.5 seconds.
    chain_.Add(new math::Iterator::SlowingIterator(static_cast<float>(kScreenWidth), target, kSlideSeconds), 0.0f,
               kSlideSeconds);
    chain_.Add(new math::Iterator::NullIterator(target, kSlideSeconds), kSlideSeconds, 2 * kSlideSeconds);
    chain_.Add(new math::Iterator::AcceleratingIterator(target, static_cast<float>(-frameWidth_), kSlideSeconds),
               2 * kSlideSeconds, 3 * kSlideSeconds);
    // A still banner sits at its target at once; a sliding one starts at the right screen edge.
    currentX_ = slides ? kScreenWidth : targetX;
}

Banner::Banner(const UiHost* host, const std::string& text, const std::string& icon, int x, int y, int width)
    : host_(host), text_(text), iconX_(x), y_(y), big_(true), rightAligned_(true), frameWidth_(width), currentX_(x),
      icon_(icon)
{
    // This form leaves slides_ false and its chain empty, so Update keeps it in place and
    // IsFinished always reports false.
    textWidth_ = 2 * MeasuredWidth(host, text);
}

void Banner::Update(float seconds)
{
    if (!slides_) {
        return;
    }
    chain_.Advance(position_, seconds);
    currentX_ = static_cast<int>(chain_.Value(position_));
}

bool Banner::IsFinished() const { return slides_ && chain_.IsFinished(position_); }

void Banner::Draw(XRenderer& renderer) const
{
    if (host_ == nullptr) {
        return;
    }
    renderer.SetRenderMode(3);
    if (big_) {
        // Big frames use 32-pixel tiles and small ones 16-pixel tiles, so the column count is the
        // width in that tile size. Both kinds are two rows high.
        FrameBox::Draw(*host_, renderer, currentX_, y_, frameWidth_ / 32, 2);
    } else {
        FrameBox::DrawSmall(*host_, renderer, currentX_, y_, frameWidth_ / 16, 2);
    }
    renderer.SetRenderMode(6);
    if (XFont* font = GuiFont(host_)) {
        if (rightAligned_) {
            // Right-aligned text ends 10 pixels before the frame's right end.
            renderer.PrintTextScaled(font, currentX_ + frameWidth_ - textWidth_ - 10, y_ + 2, text_.c_str(), 2.0f, 2.0f,
                                     kWhite, 0, 0, 0, 0.0f);
        } else if (big_) {
            renderer.PrintTextScaled(font, currentX_ + textOffset_, y_ + 2, text_.c_str(), 2.0f, 2.0f, kWhite, 0, 0, 0,
                                     0.0f);
        } else {
            renderer.PrintText(font, currentX_ + textOffset_, y_ + 1, text_.c_str(), kWhite, 0.0f);
        }
    }
    if (!icon_.empty()) {
        const TextureSection section = host_->Section(icon_);
        // The icon is drawn at twice its section size at the icon x, not at the moving x.
        renderer.RenderTextureSection(iconX_, y_, &section, kWhite, 2 * section.width, 2 * section.height, kWhite,
                                      0.0f);
    }
}
