/*
 * Parses a line-based script into named canvases. Colour lines fill a letter-to-colour palette, a
 * sprite line starts a canvas that the following drawing lines paint, and mirror adds a flipped
 * copy of an earlier sprite. Shapes go through Shade, which picks one of three tones from where
 * the pixel lies in its shape, while line and dot paint flat colour. When a sprite ends, Outline
 * rings it in the 'K' colour unless nooutline was given. The first bad line stops parsing with its
 * number in error.
 */
#include "SpriteScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Light comes from the top left: the tone steps of a lit, a middle and a
// shaded part of a shape.
constexpr float kLight = 1.22f;
constexpr float kShade = 0.72f;

float Edge(float ax, float ay, float bx, float by, float px, float py)
{
    // Twice the signed area of the triangle a, b, p: its sign tells which side of line ab the
    // point p lies on, and zero means p is on the line.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

uint32_t SpriteScript::Colour(char letter) const
{
    const auto found = palette_.find(letter);
    // A letter not yet defined draws as opaque black.
    return found != palette_.end() ? found->second : Canvas::Rgb(0, 0, 0);
}

void SpriteScript::Shade(Canvas& canvas, int x, int y, uint32_t base, float nx, float ny) const
{
    // nx, ny: where the pixel lies in its shape, -1 to 1 on each axis.
    const float lit = -(nx + ny) * 0.7071f;
    float factor = 1.0f;
    if (lit > 0.45f) {
        factor = kLight;
    } else if (lit < -0.35f) {
        factor = kShade;
    }
    canvas.Set(x, y, Canvas::Scaled(base, factor));
}

void SpriteScript::Outline(Canvas& canvas) const
{
    const uint32_t outline = Colour('K');
    // Neighbours are read from a copy, so outline pixels set in this pass do not count as shape
    // and thicken the ring.
    Canvas source = canvas;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if ((source.Get(x, y) >> 24) >= 128) {
                continue;
            }
            const bool touches = (source.Get(x - 1, y) >> 24) >= 128 || (source.Get(x + 1, y) >> 24) >= 128 ||
                                 (source.Get(x, y - 1) >> 24) >= 128 || (source.Get(x, y + 1) >> 24) >= 128;
            if (touches) {
                canvas.Set(x, y, outline);
            }
        }
    }
}

bool SpriteScript::Parse(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    Canvas* current = nullptr;
    bool outline = true;
    auto finish = [&]() {
        // Outlining waits until the sprite's last drawing line, since any line may still add to
        // it.
        if (current != nullptr && outline) {
            Outline(*current);
        }
        current = nullptr;
        outline = true;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        // Blank lines and lines whose first word starts with '#' are skipped.
        if (!(words >> command) || command[0] == '#') {
            continue;
        }
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (command == "colour") {
            char letter = 0;
            int r = 0, g = 0, b = 0;
            if (!(words >> letter >> r >> g >> b)) {
                return fail("colour <letter> <r> <g> <b>");
            }
            palette_[letter] = Canvas::Rgb(r, g, b);
            continue;
        }
        if (command == "sprite") {
            // finish clears current before sprites_ grows, here and in mirror, since growing may
            // move the canvas that current points to.
            finish();
            std::string name;
            int w = 0, h = 0;
            if (!(words >> name >> w >> h) || w <= 0 || h <= 0 || w > 512 || h > 512) {
                return fail("sprite <name> <width> <height>");
            }
            sprites_.emplace_back(name, Canvas(w, h));
            current = &sprites_.back().second;
            continue;
        }
        if (command == "mirror") {
            // Ending the current sprite first means a mirror of it already carries the outline.
            // The copy gets no outline pass of its own, and after it, drawing needs a new sprite
            // line.
            finish();
            std::string name, source;
            words >> name >> source;
            const auto found = std::find_if(sprites_.begin(), sprites_.end(),
                                            [&](const auto& sprite) { return sprite.first == source; });
            if (found == sprites_.end()) {
                return fail("mirror of an unknown sprite");
            }
            Canvas mirrored = found->second.MirroredX();
            sprites_.emplace_back(name, mirrored);
            continue;
        }
        if (current == nullptr) {
            return fail("drawing outside a sprite");
        }
        Canvas& canvas = *current;
        if (command == "nooutline") {
            outline = false;
        } else if (command == "shadow") {
            int alpha = 0;
            words >> alpha;
            // Fills an ellipse spanning the whole canvas, with alpha falling as 1 - d², where d is
            // the squared normalised distance: d = 0.5 gives 75% of the given alpha. It is drawn
            // with Set, so it belongs before the shapes.
            const float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f;
            for (int y = 0; y < canvas.Height(); ++y) {
                for (int x = 0; x < canvas.Width(); ++x) {
                    const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
                    const float d = dx * dx + dy * dy;
                    if (d < 1.0f) {
                        const int a = static_cast<int>(static_cast<float>(alpha) * (1.0f - d * d));
                        canvas.Set(x, y, Canvas::Rgb(8, 12, 8, a));
                    }
                }
            }
        } else if (command == "ellipse" || command == "rect") {
            char letter = 0;
            float a = 0, b = 0, c = 0, d = 0;
            if (!(words >> letter >> a >> b >> c >> d)) {
                return fail("shape <letter> and four numbers");
            }
            const uint32_t base = Colour(letter);
            if (command == "ellipse") {
                // a and b are the centre, c and d the radii. The scan box is one pixel wider on
                // each side, and each pixel centre is tested.
                for (int y = static_cast<int>(b - d - 1); y <= static_cast<int>(b + d + 1); ++y) {
                    for (int x = static_cast<int>(a - c - 1); x <= static_cast<int>(a + c + 1); ++x) {
                        const float nx = (x + 0.5f - a) / c, ny = (y + 0.5f - b) / d;
                        if (nx * nx + ny * ny <= 1.0f) {
                            Shade(canvas, x, y, base, nx, ny);
                        }
                    }
                }
            } else {
                for (int y = static_cast<int>(b); y < static_cast<int>(b + d); ++y) {
                    for (int x = static_cast<int>(a); x < static_cast<int>(a + c); ++x) {
                        // a and b are the top left, c and d the size. Sides of 2 or less stay
                        // flat. On a 10-pixel square the top left pixel gets -0.81 on both axes,
                        // which gives the lit tone.
                        const float nx = c > 2 ? (x + 0.5f - a) / c * 2.0f - 1.0f : 0.0f;
                        const float ny = d > 2 ? (y + 0.5f - b) / d * 2.0f - 1.0f : 0.0f;
                        Shade(canvas, x, y, base, nx * 0.9f, ny * 0.9f);
                    }
                }
            }
        } else if (command == "tri") {
            char letter = 0;
            float p[6] = {};
            if (!(words >> letter >> p[0] >> p[1] >> p[2] >> p[3] >> p[4] >> p[5])) {
                return fail("tri <letter> and six numbers");
            }
            const uint32_t base = Colour(letter);
            const float minX = std::min({p[0], p[2], p[4]}), maxX = std::max({p[0], p[2], p[4]});
            const float minY = std::min({p[1], p[3], p[5]}), maxY = std::max({p[1], p[3], p[5]});
            const float area = Edge(p[0], p[1], p[2], p[3], p[4], p[5]);
            for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
                for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    float e0 = Edge(p[2], p[3], p[4], p[5], px, py);
                    float e1 = Edge(p[4], p[5], p[0], p[1], px, py);
                    float e2 = Edge(p[0], p[1], p[2], p[3], px, py);
                    // Flipping all three signs when the area is negative lets the corners come in
                    // either order; points on an edge count as inside.
                    if (area < 0) {
                        e0 = -e0, e1 = -e1, e2 = -e2;
                    }
                    if (e0 >= 0 && e1 >= 0 && e2 >= 0) {
                        const float nx = maxX > minX ? (px - minX) / (maxX - minX) * 2.0f - 1.0f : 0.0f;
                        const float ny = maxY > minY ? (py - minY) / (maxY - minY) * 2.0f - 1.0f : 0.0f;
                        Shade(canvas, x, y, base, nx, ny);
                    }
                }
            }
        } else if (command == "line") {
            char letter = 0;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (!(words >> letter >> x0 >> y0 >> x1 >> y1)) {
                return fail("line <letter> x1 y1 x2 y2");
            }
            // One pixel is painted per step along the longer axis. From 0 0 to 4 2 takes 4 steps
            // and paints (0,0), (1,1), (2,1), (3,2) and (4,2), since lround takes halves away from
            // zero.
            const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
            for (int i = 0; i <= steps; ++i) {
                const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
                canvas.Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                           static_cast<int>(std::lround(y0 + (y1 - y0) * t)), Colour(letter));
            }
        } else if (command == "dot") {
            char letter = 0;
            int x = 0, y = 0;
            if (!(words >> letter >> x >> y)) {
                return fail("dot <letter> x y");
            }
            canvas.Set(x, y, Colour(letter));
        } else {
            return fail("unknown command");
        }
    }
    // The last sprite is ended here so that it too gets its outline.
    finish();
    return true;
}
