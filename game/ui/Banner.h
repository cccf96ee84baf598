// A line of text in a tiled frame, optionally with an icon, that either stands
// still or slides in from the right edge of the 800-pixel screen, holds for
// half a second and slides out to the left. The play screen's counters and
// messages.
#pragma once

#include "Common/Grafik/iterators/Chain.h"

#include <string>

class UiHost;
class XRenderer;

class Banner {
public:
    // The x that centres a sliding banner.
    static constexpr int kCentred = -1000;

    // A banner that draws nothing until it is replaced.
    Banner() = default;
    // Sliding form: no icon, the width follows the text.
    Banner(const UiHost* host, const std::string& text, int y, bool slides, bool big, int x);
    // Static form: big, right-aligned text, an icon at x, a fixed width.
    Banner(const UiHost* host, const std::string& text, const std::string& icon, int x, int y, int width);

    void Update(float seconds);
    bool IsFinished() const;
    void Draw(XRenderer& renderer) const;

    const std::string& Text() const { return text_; }
    int X() const { return currentX_; }
    int Y() const { return y_; }
    int FrameWidth() const { return frameWidth_; }
    int TextWidth() const { return textWidth_; }

private:
    const UiHost* host_ = nullptr;
    std::string text_;
    int iconX_ = 0;
    int y_ = 0;
    bool slides_ = false;
    bool big_ = false;
    bool rightAligned_ = false;
    int textWidth_ = 0;
    int textOffset_ = 0;
    int frameWidth_ = 0;
    int currentX_ = 0;
    std::string icon_;
    math::Iterator::Chain chain_;
    math::Iterator::Chain::Position position_;
};
