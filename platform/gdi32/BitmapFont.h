// The layer's one font: fixed-width glyphs of 5 x 9 pixels (seven above the
// baseline, two below) in cells of 6 x 11 for ASCII; the Latin-1 letters above
// it are drawn as their base letters.
#pragma once

#include <string_view>

namespace win32layer {

class BitmapFont {
public:
    static constexpr int kAdvance = 6;
    static constexpr int kLineHeight = 11;

    static int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * kAdvance; }
    // Whether the pixel at (column, row) of the character's cell is set.
    static bool Pixel(unsigned char character, int column, int row);
};

}  // namespace win32layer
