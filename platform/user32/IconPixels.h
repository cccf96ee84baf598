// The picture of an icon made from bitmaps, as the desktop takes window icons:
// ARGB pixels, the mask's transparent pixels with alpha 0.
#pragma once

#include "win32/user32.h"

#include <cstdint>
#include <vector>

namespace win32layer {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // row after row, top first
};

class IconPixels {
public:
    // False for a handle that is no icon made from bitmaps. A colour icon's
    // pixels are its colour bitmap's where the mask is clear; a monochrome
    // icon (mask of twice the height: AND above, XOR below) is black or white
    // by its XOR half where the AND half is clear, transparent where the AND
    // half is set, and black where it would invert the screen.
    static bool Of(HICON icon, IconImage* image);
};

}  // namespace win32layer
