// The displayer's text: alignment, several lines, word wrap and a shadow.
#include "gui/display/GUIComponentDisplayer.h"

#include "framework/render/XFont.h"
#include "framework/render/XRenderer.h"

#include <algorithm>

namespace {

// The colour of the copy that DisplayText prints one unit down and right of each line when kShadow
// is set.
constexpr uint32_t kShadowColour = 0xFF000000u;

// Bits 0 and 1 hold the horizontal choice: both set centres, 0x2 alone right-aligns, and anything
// else leaves the text at the left.
int HorizontalAlignment(int flags) { return flags & GUIComponentDisplayer::kAlignHorizontalMask; }
// Bits 2 and 3 work the same way for top, bottom (0x8) and centre (0xC).
int VerticalAlignment(int flags) { return flags & GUIComponentDisplayer::kAlignVerticalMask; }
bool IsCentred(int alignment, int mask) { return alignment == mask; }

}  // namespace

void GUIComponentDisplayer::BreakLines(XFont* font, const std::string& text, Rect& rect,
                                       std::vector<std::string>& lines, bool measure, bool wrap) const
{
    // The list is emptied first. A null font leaves it empty and the rect untouched.
    lines.clear();
    if (font == nullptr) {
        return;
    }
    int widest = 0;
    // Lines ended by a raw newline are not measured, so they never widen the measured rect.
    const auto endLine = [&](const std::string& line, bool measured) {
        lines.push_back(line);
        if (measured) {
            widest = std::max(widest, font->TextWidth(line.c_str()));
        }
    };
    std::string rest = text;
    bool first = true;
    // The first pass runs even for empty text, so that text yields one empty line. A trailing
    // newline adds no empty line after it, since the loop stops once the rest is empty.
    while (first || !rest.empty()) {
        first = false;
        std::string line;
        size_t i = 0;
        bool ended = false;
        while (i < rest.size()) {
            // Compared as unsigned bytes, so Latin-1 letters above 0x7F stay.
            const unsigned char ch = static_cast<unsigned char>(rest[i]);
            if (ch == '\n') {
                endLine(line, false);
                rest.erase(0, i + 1);
                ended = true;
                break;
            }
            // The two characters backslash and n also end a line, and are both consumed.
            if (ch == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                endLine(line, true);
                rest.erase(0, i + 2);
                ended = true;
                break;
            }
            // Other control bytes, such as tab or carriage return, are dropped, not copied.
            if (ch < 32) {
                ++i;
                continue;
            }
            // The width is tested before the next character is appended, so a line can pass the
            // rect's width by one character. A blank at index 0 is not used as a break point.
            if (wrap && !line.empty() && font->TextWidth(line.c_str()) >= rect.Width()) {
                const size_t blank = line.find_last_of(' ');
                if (blank != std::string::npos && blank >= 1) {
                    // The blank is dropped; what follows it starts the next line.
                    const std::string tail = line.substr(blank + 1);
                    line.resize(blank);
                    endLine(line, true);
                    // For example, "hello wor" reaching the width at "ld" ends the line "hello"
                    // and rescans "world" onward.
                    rest = tail + rest.substr(i);
                } else {
                    // No blank: the character moves to the next line, so each
                    // line keeps at least one character and the scan ends.
                    endLine(line, true);
                    rest.erase(0, i);
                }
                ended = true;
                break;
            }
            line.push_back(static_cast<char>(ch));
            ++i;
        }
        // The text ran out without a break, so the last line is kept.
        if (!ended) {
            endLine(line, true);
            rest.clear();
        }
    }
    if (measure) {
        // Only when measuring is the rect rewritten, to the widest measured line and lines times
        // font height, e.g. 3 lines of 14 give bottom = top + 42.
        const int lineHeight = font->TextHeight(nullptr);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + static_cast<int>(lines.size()) * lineHeight;
    }
}

void GUIComponentDisplayer::WrapText(XFont* font, const std::string& text, Rect& rect, std::vector<std::string>& lines,
                                     bool measure) const
{
    // Breaks at newlines and at the rect's width.
    BreakLines(font, text, rect, lines, measure, true);
}

void GUIComponentDisplayer::SplitLines(XFont* font, const std::string& text, Rect& rect,
                                       std::vector<std::string>& lines, bool measure) const
{
    // Breaks only at newlines.
    BreakLines(font, text, rect, lines, measure, false);
}

POINT GUIComponentDisplayer::AlignText(XFont* font, const std::string& text, int flags, const Rect& rect) const
{
    // A null font leaves the text at the rect's top-left.
    POINT position{rect.left, rect.top};
    if (font == nullptr) {
        return position;
    }
    const int vertical = VerticalAlignment(flags);
    if (IsCentred(vertical, kAlignVerticalMask)) {
        position.y = rect.top + (rect.Height() - font->TextHeight(text.c_str())) / 2;
    } else if (vertical == kAlignBottom) {
        position.y = rect.top + rect.Height() - font->TextHeight(text.c_str());
    }
    const int horizontal = HorizontalAlignment(flags);
    if (IsCentred(horizontal, kAlignHorizontalMask)) {
        // Integer halving: width 100 and text 40 give left + 30. Text wider than the rect starts
        // left of it.
        position.x = rect.left + (rect.Width() - font->TextWidth(text.c_str())) / 2;
    } else if (horizontal == kAlignRight) {
        position.x = rect.left + rect.Width() - font->TextWidth(text.c_str());
    }
    return position;
}

void GUIComponentDisplayer::PrintLine(XFont* font, POINT position, const std::string& line, uint32_t colour)
{
    // When scaled, the font is stretched by render size over GUI size on each axis, e.g. 1280 over
    // 640 gives 2. The position is already converted by the caller.
    if (IsScaled() && guiSize_.y != 0) {
        const float sx = static_cast<float>(renderSize_.x) / static_cast<float>(guiSize_.x);
        const float sy = static_cast<float>(renderSize_.y) / static_cast<float>(guiSize_.y);
        renderer_->PrintTextScaled(font, position.x, position.y, line.c_str(), sx, sy, colour, 0, 0, 0, 0.0f);
    } else {
        renderer_->PrintText(font, position.x, position.y, line.c_str(), colour, 0.0f);
    }
}

void GUIComponentDisplayer::DisplayText(XFont* font, int x, int y, const std::string& text, int flags, uint32_t colour,
                                        const Rect* rect)
{
    if (font == nullptr) {
        return;
    }
    // Without a rect, the displayer's client rect is the layout box.
    Rect layout = rect != nullptr ? *rect : clientRect_;
    renderer_->SetRenderMode(6);
    const bool shadow = (flags & kShadow) != 0;
    const auto print = [&](POINT at, const std::string& line) {
        // The shadow is printed first so the text lies over it.
        if (shadow) {
            PrintLine(font, PointToScreen(POINT{at.x + 1, at.y + 1}), line, kShadowColour);
        }
        PrintLine(font, PointToScreen(at), line, colour);
    };
    if ((flags & kMultiLine) == 0) {
        // A single line is aligned whole; any newlines in it are not broken.
        const POINT position = AlignText(font, text, flags, layout);
        print(POINT{x + position.x, y + position.y}, text);
        return;
    }
    std::vector<std::string> lines;
    if ((flags & kWordWrap) != 0) {
        // Measuring is off, so layout keeps its given size.
        WrapText(font, text, layout, lines, false);
    } else {
        SplitLines(font, text, layout, lines, false);
    }
    const int count = static_cast<int>(lines.size());
    int top = layout.top;
    const int vertical = VerticalAlignment(flags);
    if (IsCentred(vertical, kAlignVerticalMask)) {
        // The block is placed with kLineHeight per line, e.g. 3 lines in height 100 move down (100
        // - 60) / 2 = 20, while the lines advance by the converted font height.
        top += (layout.Height() - count * kLineHeight) / 2;
    } else if (vertical == kAlignBottom) {
        top = layout.bottom - count * kLineHeight;
    }
    const int lineStep = PointToScreen(POINT{0, font->TextHeight(nullptr)}).y;
    const int horizontal = HorizontalAlignment(flags);
    for (const std::string& line : lines) {
        int left = layout.left;
        if (IsCentred(horizontal, kAlignHorizontalMask)) {
            left += (layout.Width() - font->TextWidth(line.c_str())) / 2;
        } else if (horizontal == kAlignRight) {
            left = layout.right - font->TextWidth(line.c_str());
        }
        print(POINT{x + left, y + top}, line);
        top += lineStep;
    }
}

void GUIComponentDisplayer::DisplayTextScaled(XFont* font, int x, int y, const std::string& text, int flags,
                                              uint32_t colour, const Rect* rect, float scale)
{
    if (font == nullptr) {
        return;
    }
    Rect layout = rect != nullptr ? *rect : clientRect_;
    renderer_->SetRenderMode(6);
    if ((flags & kMultiLine) == 0) {
        // Unlike DisplayText, nothing here is converted to screen and no shadow is drawn.
        const POINT position = AlignText(font, text, flags, layout);
        renderer_->PrintTextScaled(font, x + position.x, y + position.y, text.c_str(), scale, scale, colour, 0, 0, 0,
                                   0.0f);
        return;
    }
    std::vector<std::string> lines;
    // Multi-line text is always word-wrapped, at the unscaled font width against the unscaled
    // rect, whether or not kWordWrap is set.
    WrapText(font, text, layout, lines, false);
    const int count = static_cast<int>(lines.size());
    int top = layout.top;
    const int vertical = VerticalAlignment(flags);
    if (IsCentred(vertical, kAlignVerticalMask)) {
        // The offset is halved as an integer before scaling, e.g. 2 lines in height 100 at scale
        // 1.5 give (100 - 40) / 2 = 30, then 45.
        top += static_cast<int>(scale * static_cast<float>((layout.Height() - count * kLineHeight) / 2));
    } else if (vertical == kAlignBottom) {
        top = layout.bottom - static_cast<int>(scale * static_cast<float>(count * kLineHeight));
    }
    const int lineStep = static_cast<int>(scale * static_cast<float>(font->TextHeight(nullptr)));
    const int horizontal = HorizontalAlignment(flags);
    for (const std::string& line : lines) {
        int left = layout.left;
        const int textWidth = font->TextWidth(line.c_str());
        if (IsCentred(horizontal, kAlignHorizontalMask)) {
            left += static_cast<int>(scale * static_cast<float>((layout.Width() - textWidth) / 2));
        } else if (horizontal == kAlignRight) {
            // Right alignment scales the measured width, so the text ends at the rect's right edge
            // at the drawn size.
            left = layout.right - static_cast<int>(scale * static_cast<float>(textWidth));
        }
        renderer_->PrintTextScaled(font, x + left, y + top, line.c_str(), scale, scale, colour, 0, 0, 0, 0.0f);
        top += lineStep;
    }
}
