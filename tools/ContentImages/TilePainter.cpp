/*
 * Paints the tile, frame and lettering pictures pixel by pixel into Canvas objects, with all the
 * variation coming from Noise, a hash of the seed and of the cell folded into a 32 x 32 grid.
 * Because the noise repeats every 32 pixels, patterns that read it only through Noise and wrap
 * their extra marks with & 31 join without a visible edge. PaintTile picks one branch by pattern
 * name, fills the base from the main colour, and then adds marks in the second colour. PaintFrame
 * and PaintLetters build their own canvases. PaintLetters first draws a one-channel shape mask and
 * then derives the face, rims, outline and shadow from it.
 */
#include "TilePainter.h"

#include <cmath>

namespace {

// Scrambles the bits with alternating xor-shifts and multiplications, so neighbouring inputs such
// as cell 5 and cell 6 give unrelated outputs.
uint32_t Hash(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

// 5 x 7 block letters, one string of five '#' or '.' per row.
const char* const* Glyph(char letter)
{
    static const char* const a[7] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const char* const e[7] = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    static const char* const l[7] = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
    static const char* const n[7] = {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"};
    static const char* const r[7] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    static const char* const t[7] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    // A letter with no glyph gives nullptr, and PaintLetters leaves a blank six-column cell for
    // it.
    switch (letter) {
    case 'A': return a;
    case 'E': return e;
    case 'L': return l;
    case 'N': return n;
    case 'R': return r;
    case 'T': return t;
    default: return nullptr;
    }
}

}  // namespace

float TilePainter::Noise(uint32_t seed, int x, int y)
{
    // Masking with 31 keeps x and y in 0..31, so Noise(s, 33, 0) equals Noise(s, 1, 0) and every
    // pattern repeats every 32 pixels. Cell then runs from 0 to 1023. Multiplying the seed by 1024
    // keeps the hash inputs of seeds 0 and 1 from overlapping.
    const uint32_t cell = static_cast<uint32_t>(x & 31) | (static_cast<uint32_t>(y & 31) << 5);
    // The low 16 bits divided by 65535 give a value from 0 to 1 inclusive.
    return static_cast<float>(Hash(seed * 1024u + cell) & 0xFFFF) / 65535.0f;
}

bool TilePainter::PaintTile(const std::string& pattern, uint32_t main, uint32_t second, uint32_t seed, Canvas& tile)
{
    tile = Canvas(32, 32);
    // Scales a colour by 1 + (noise - 0.5) * spread. With spread 0.18 the factor runs from 0.91 to
    // 1.09.
    auto toned = [](uint32_t colour, float noise, float spread) {
        return Canvas::Scaled(colour, 1.0f + (noise - 0.5f) * spread);
    };
    if (pattern == "grass" || pattern == "earth") {
        const bool grass = pattern == "grass";
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                tile.Set(x, y, toned(main, Noise(seed, x, y), grass ? 0.18f : 0.22f));
            }
        }
        // Grass: short blades in the lighter colour; earth: pebbles in the
        // second colour, a lit pixel above each.
        for (int i = 0; i < (grass ? 46 : 14); ++i) {
            // Noise of exactly 1 gives 32 here, and the & 31 below wraps it to 0, as it also wraps
            // marks that cross the right or bottom edge.
            const int x = static_cast<int>(Noise(seed + 1, i, 0) * 32.0f);
            const int y = static_cast<int>(Noise(seed + 2, i, 0) * 32.0f);
            if (grass) {
                tile.Set(x & 31, y & 31, Canvas::Scaled(second, 1.1f));
                tile.Set(x & 31, (y + 1) & 31, second);
                tile.Set((x + 1) & 31, (y + 2) & 31, Canvas::Scaled(main, 0.78f));
            } else {
                tile.Set(x & 31, y & 31, second);
                tile.Set((x + 1) & 31, y & 31, Canvas::Scaled(second, 0.8f));
                // At y = 0 the pixel above wraps to row 31.
                tile.Set(x & 31, (y - 1) & 31, Canvas::Scaled(second, 1.25f));
            }
        }
        if (!grass) {
            // The grass edge at the top of the side face.
            for (int x = 0; x < 32; ++x) {
                // Noise * 3 truncates to 0..2 except when the noise is exactly 1, so the green
                // band is mostly 3 to 5 rows deep. The row just below it is darkened as the soil's
                // shadow.
                const int depth = 3 + static_cast<int>(Noise(seed + 3, x, 0) * 3.0f);
                for (int y = 0; y < depth; ++y) {
                    tile.Set(x, y, toned(Canvas::Rgb(92, 168, 60), Noise(seed + 4, x, y), 0.2f));
                }
                tile.Set(x, depth, Canvas::Scaled(main, 0.7f));
            }
        }
        return true;
    }
    if (pattern == "brick" || pattern == "brickfloor" || pattern == "bricktrap") {
        const int rowHeight = pattern == "brickfloor" ? 16 : 8;
        const int brickWidth = 16;
        for (int y = 0; y < 32; ++y) {
            // Odd rows are shifted by half a brick, 8 pixels, to stagger the joints.
            const int row = y / rowHeight;
            const int shift = (row % 2) * brickWidth / 2;
            for (int x = 0; x < 32; ++x) {
                const int bx = (x + shift) % brickWidth;
                const int by = y % rowHeight;
                // One noise value per brick gives every brick a single tone. A second, weaker
                // per-pixel noise then roughens it.
                const int brick = row * 4 + ((x + shift) / brickWidth);
                uint32_t c = toned(main, Noise(seed, brick, 0), 0.22f);
                c = toned(c, Noise(seed + 1, x, y), 0.1f);
                // The last column and row of each brick are mortar, the first are lit and the
                // second-last are shaded. For example, with rowHeight 8: by = 7 is mortar, by = 0
                // is lit and by = 6 is shaded.
                if (bx == brickWidth - 1 || by == rowHeight - 1) {
                    c = second;  // mortar
                } else if (bx == 0 || by == 0) {
                    c = Canvas::Scaled(c, 1.18f);
                } else if (bx == brickWidth - 2 || by == rowHeight - 2) {
                    c = Canvas::Scaled(c, 0.82f);
                }
                tile.Set(x, y, c);
            }
        }
        if (pattern == "bricktrap") {
            // The dark slit arrows fly out of, with a lit lower sill.
            tile.FillRect(8, 12, 16, 6, Canvas::Rgb(20, 16, 24));
            tile.FillRect(8, 18, 16, 1, Canvas::Scaled(main, 1.3f));
            tile.FillRect(24, 12, 1, 7, Canvas::Scaled(main, 1.3f));
        }
        return true;
    }
    if (pattern == "water" || pattern == "waterside") {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Waterside darkens from the main colour at the top row towards 0.55 of it at the
                // bottom row. Plain water uses a fixed 0.3 of the way.
                const float depth = pattern == "waterside" ? static_cast<float>(y) / 31.0f : 0.3f;
                uint32_t c = Canvas::Mix(main, Canvas::Scaled(main, 0.55f), depth);
                c = toned(c, Noise(seed, x, y), 0.08f);
                // Wave crests: a sine that repeats every 32 pixels.
                const float wave =
                    std::sin((static_cast<float>(x) + 4.0f * std::sin(static_cast<float>(y) * 0.19635f * 2.0f)) *
                                 0.19635f * 2.0f +
                             static_cast<float>(y) * 0.19635f * 3.0f);
                // Above 0.86 a pixel is crest, in the second colour. Between 0.65 and 0.86 it
                // takes a 45% mix, which softens the crest's rim.
                if (wave > 0.86f) {
                    c = second;
                } else if (wave > 0.65f) {
                    c = Canvas::Mix(c, second, 0.45f);
                }
                tile.Set(x, y, c);
            }
        }
        return true;
    }
    if (pattern == "sky") {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                uint32_t c = Canvas::Mix(main, second, static_cast<float>(y) / 31.0f);
                // Only cells whose noise exceeds 0.985, about 1.5% of them, become white stars on
                // the vertical gradient.
                if (Noise(seed, x, y) > 0.985f) {
                    c = Canvas::Rgb(250, 250, 255);
                }
                tile.Set(x, y, c);
            }
        }
        return true;
    }
    if (pattern == "column") {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // A round shaft: lit on the left, shaded on the right, with
                // a dark gap at both sides and a capital band at the top.
                const float across = (static_cast<float>(x) - 15.5f) / 12.0f;
                uint32_t c;
                // Across is beyond ±1 for x 0..3 and 28..31, which become the dark gap in the
                // second colour.
                if (std::fabs(across) > 1.0f) {
                    c = second;
                } else {
                    // Light falls from 1.25 at the left rim (across = -1) to 0.65 at the right rim
                    // (across = 1).
                    const float light = 1.25f - (across + 1.0f) * 0.3f;
                    c = toned(Canvas::Scaled(main, light), Noise(seed, x, y), 0.1f);
                    if (x % 6 == 2 && std::fabs(across) < 0.9f) {
                        c = Canvas::Scaled(c, 0.85f);  // flutes
                    }
                }
                // Rows 0..3 and 29..31 are the capital and base bands, replacing the shaft. Rows
                // 0, 1 and 29 are bright at 1.2 and the rest are dark at 0.85.
                if (y < 4 || y >= 29) {
                    c = toned(Canvas::Scaled(main, y < 2 || y == 29 ? 1.2f : 0.85f), Noise(seed, x, y), 0.1f);
                }
                tile.Set(x, y, c);
            }
        }
        return true;
    }
    if (pattern == "plank" || pattern == "woodside") {
        const bool plank = pattern == "plank";
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Plank lays four horizontal boards 8 rows high; woodside lays them vertically.
                // Board, inBoard and along swap axes accordingly.
                const int board = plank ? y / 8 : x / 8;
                const int inBoard = plank ? y % 8 : x % 8;
                const int along = plank ? x : y;
                uint32_t c = toned(main, Noise(seed, board, 0), 0.16f);
                // Grain lines along the board.
                const float grain =
                    std::sin(static_cast<float>(along) * 0.39f + Noise(seed + 1, board, inBoard) * 6.0f);
                if (grain > 0.8f) {
                    c = Canvas::Scaled(c, 0.86f);
                }
                // The first line of each board is lit, and the last, inBoard 7, is the gap drawn
                // in the second colour.
                if (inBoard == 0) {
                    c = Canvas::Scaled(c, 1.2f);
                } else if (inBoard == 7) {
                    c = second;
                }
                tile.Set(x, y, c);
            }
        }
        // Nails.
        for (int board = 0; board < 4; ++board) {
            // Position a is the middle line of the board. Position b moves along it: boards 0..3
            // give 5, 16, 27 and 6, since 38 wraps to 6. The second nail sits 16 further on,
            // wrapped.
            const int a = board * 8 + 3, b = (board * 11 + 5) % 32;
            tile.Set(plank ? b : a, plank ? a : b, Canvas::Rgb(40, 34, 40));
            tile.Set(plank ? (b + 16) % 32 : a, plank ? a : (b + 16) % 32, Canvas::Rgb(40, 34, 40));
        }
        return true;
    }
    return false;
}

Canvas TilePainter::PaintFrame(uint32_t wood, uint32_t inside, uint32_t outline)
{
    Canvas frame(48, 48);
    // Wood border 6 pixels thick with a dark outline outside and in, lit on
    // the top and left edges; the inside a translucent dark blue.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Edge is the distance to the nearest border: 0 on the outer ring, 7 on the inner dark
            // ring, and 8 or more inside.
            const int edge = std::min(std::min(x, y), std::min(47 - x, 47 - y));
            uint32_t c;
            if (edge == 0 || edge == 7) {
                c = outline;
            } else if (edge < 7) {
                c = Canvas::Scaled(wood, 1.0f + (Noise(7, x, y) - 0.5f) * 0.15f);
                if (edge == 1) {
                    // Where x + y < 47, the top-left half of the ring, the wood is lit. In the
                    // other half it is shaded.
                    c = (x <= y && x + y < 47) || (y <= x && x + y < 47) ? Canvas::Scaled(wood, 1.3f)
                                                                         : Canvas::Scaled(wood, 0.7f);
                } else if (edge == 6) {
                    c = Canvas::Scaled(wood, 0.8f);
                }
            } else {
                c = inside;
            }
            frame.Set(x, y, c);
        }
    }
    // A round rivet in each corner.
    for (int cy = 0; cy < 2; ++cy) {
        for (int cx = 0; cx < 2; ++cx) {
            // The rivets are the 2 x 2 squares at 2..3 and 43..44 on each axis, with a highlight
            // on their top-left pixel.
            const int px = cx == 0 ? 3 : 44, py = cy == 0 ? 3 : 44;
            frame.FillRect(px - 1, py - 1, 2, 2, Canvas::Rgb(228, 206, 120));
            frame.Set(px - 1, py - 1, Canvas::Rgb(255, 246, 200));
        }
    }
    return frame;
}

Canvas TilePainter::PaintLetters(const std::string& text, int scale, uint32_t face, uint32_t outline)
{
    const int pad = scale;  // room for the outline and the drop shadow
    // Each letter takes 6 columns, 5 of glyph and 1 gap, minus the gap after the last letter, plus
    // padding. For "TARNEL" at scale 11 this gives 6 * 66 - 11 + 33 = 418 wide and 77 + 33 = 110
    // high.
    const int width = static_cast<int>(text.size()) * 6 * scale - scale + pad * 3;
    const int height = 7 * scale + pad * 3;
    Canvas letters(width, height);
    Canvas shape(width, height);
    for (size_t i = 0; i < text.size(); ++i) {
        const char* const* glyph = Glyph(text[i]);
        if (glyph == nullptr) {
            continue;
        }
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (glyph[gy][gx] == '#') {
                    // The mask stores 1 for ink and 0 elsewhere, so later tests only compare
                    // against zero.
                    shape.FillRect(pad + (static_cast<int>(i) * 6 + gx) * scale, pad + gy * scale, scale, scale, 1);
                }
            }
        }
    }
    // The rim and outline thickness is a quarter of the scale but at least 2. At scale 11 it is 2.
    const int border = std::max(2, scale / 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (shape.Get(x, y) != 0) {
                // Lit top-left rims, shaded bottom-right rims, a vertical
                // gradient on the face.
                uint32_t c = Canvas::Mix(Canvas::Scaled(face, 1.15f), Canvas::Scaled(face, 0.75f),
                                         static_cast<float>(y) / static_cast<float>(height));
                // A face pixel with empty space border pixels to its left or above becomes a lit
                // rim. Otherwise, if the space is to its right or below, it becomes a shaded rim.
                if (shape.Get(x - border, y) == 0 || shape.Get(x, y - border) == 0) {
                    c = Canvas::Scaled(face, 1.35f);
                } else if (shape.Get(x + border, y) == 0 || shape.Get(x, y + border) == 0) {
                    c = Canvas::Scaled(face, 0.6f);
                }
                letters.Set(x, y, c);
                continue;
            }
            bool near = false;
            // An empty pixel within border steps, straight along x or y, of the mask becomes
            // outline. Diagonal corners are not checked.
            for (int d = 1; d <= border && !near; ++d) {
                near = shape.Get(x - d, y) != 0 || shape.Get(x + d, y) != 0 || shape.Get(x, y - d) != 0 ||
                       shape.Get(x, y + d) != 0;
            }
            if (near) {
                letters.Set(x, y, outline);
            } else if (shape.Get(x - pad, y - pad) != 0) {
                letters.Set(x, y, Canvas::Rgb(0, 0, 0, 110));  // drop shadow to the bottom right
            }
        }
    }
    return letters;
}
