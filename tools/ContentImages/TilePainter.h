// Paints the game's larger pictures from their parameters in content/images:
// the 32 x 32 tile faces (patterns that repeat without a seam, lit from the
// top left like the sprites), the pieces of the GUI frame, the title
// lettering and the splash picture. Every pattern draws from its own seeded
// noise, so the pictures are the same on every run.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <string>

class TilePainter {
public:
    // A tile face of a named pattern in two colours; false for an unknown
    // pattern.
    static bool PaintTile(const std::string& pattern, uint32_t main, uint32_t second, uint32_t seed, Canvas& tile);
    // The nine 16 x 16 pieces of the frame box in a 48 x 48 picture: corners,
    // edges and the middle at their places of a 3 x 3 grid.
    static Canvas PaintFrame(uint32_t wood, uint32_t inside, uint32_t outline);
    // Block letters of the game's name, lit from the top left, outlined and
    // with a drop shadow; only the letters A E L N R T exist.
    static Canvas PaintLetters(const std::string& text, int scale, uint32_t face, uint32_t outline);
    // Noise in 0..1 of a cell of a 32-periodic grid.
    static float Noise(uint32_t seed, int x, int y);
};
