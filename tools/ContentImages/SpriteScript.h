// Reads the sprite source of content/images: a palette of named colours and
// sprites drawn from filled shapes, and paints each sprite as pixel art with
// the one look of the game: three tones per colour lit from the top left and
// a dark outline around every sprite.
//
// Source lines (blank lines and lines starting with '#' are skipped):
//   colour <letter> <r> <g> <b>            a palette entry; 'K' is the outline
//   sprite <name> <width> <height>         starts a sprite
//   ellipse <letter> <cx> <cy> <rx> <ry>   shaded filled ellipse
//   rect <letter> <x> <y> <w> <h>          shaded filled rectangle
//   tri <letter> <x1> <y1> <x2> <y2> <x3> <y3>  shaded filled triangle
//   line <letter> <x1> <y1> <x2> <y2>      one-pixel line, not shaded
//   dot <letter> <x> <y>                   one pixel
//   shadow <alpha>                         a soft dark ellipse filling the sprite
//   nooutline                              the sprite gets no outline
//   mirror <name> <source>                 a sprite mirrored left to right
#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class SpriteScript {
public:
    // False with a message in `error` for a line it cannot read.
    bool Parse(const std::string& text, std::string& error);

    // Sprites in source order.
    const std::vector<std::pair<std::string, Canvas>>& Sprites() const { return sprites_; }
    // The palette colour of a letter; opaque black when it has none.
    uint32_t Colour(char letter) const;

private:
    void Shade(Canvas& canvas, int x, int y, uint32_t base, float nx, float ny) const;
    void Outline(Canvas& canvas) const;

    std::map<char, uint32_t> palette_;
    std::vector<std::pair<std::string, Canvas>> sprites_;
};
