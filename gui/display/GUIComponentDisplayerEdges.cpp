// The displayer's borders, boxes and texture sections.
#include "gui/display/GUIComponentDisplayer.h"

#include "framework/render/XRenderer.h"
#include "gui/components/GUIComponent.h"

namespace {

// The second-colour argument that every draw in this file passes to RenderTextureSection or
// DisplaySection; all 32 bits set.
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

// The top-left part of a section, `width` by `height`, on the same texture
// at the same source position with its texture coordinates cut to match.
TextureSection CutSection(const TextureSection& section, int width, int height)
{
    // The cut starts as a full copy, so texture, flags and source position carry over and only the
    // width with u1, or the height with v1, change. For example, width 32, u0 0.0, u1 0.5, asked
    // for 8, gives u1 = 0.5 * 8 / 32 = 0.125 and width 8.
    TextureSection cut = section;
    // A section with no positive size, or a request at least as large as the section, leaves that
    // axis as it was, so a cut never grows the section.
    if (section.width > 0 && width < section.width) {
        cut.u1 = section.u0 + (section.u1 - section.u0) * static_cast<float>(width) / static_cast<float>(section.width);
        cut.width = width;
    }
    if (section.height > 0 && height < section.height) {
        cut.v1 =
            section.v0 + (section.v1 - section.v0) * static_cast<float>(height) / static_cast<float>(section.height);
        cut.height = height;
    }
    return cut;
}

// Copies of the section side by side along x (or y), the last one cut to
// what is left of `length`. A section without size has nothing to tile
// with: nothing is drawn.
void TileAlong(XRenderer* renderer, int x, int y, int length, const TextureSection* section, uint32_t colour,
               bool vertical)
{
    // The step uses the display size, while the guard below tests the raw width and height.
    const int step = vertical ? section->DisplayHeight() : section->DisplayWidth();
    if (section->width <= 0 || section->height <= 0) {
        return;
    }
    // A turned section is drawn on its side: its width runs along y.
    const bool cutWidth = ((section->flags & 1) != 0) == vertical;
    // For example, length 50 with step 16 draws whole copies at offsets 0, 16 and 32, then a
    // 2-pixel cut at 48. Length 48 ends on three whole copies with no cut, and a length of zero or
    // less draws nothing.
    while (length > 0) {
        if (step > length) {
            const TextureSection cut =
                cutWidth ? CutSection(*section, length, section->height) : CutSection(*section, section->width, length);
            // Positions reach the renderer unconverted, unlike DrawBox and DisplaySection, and -1
            // for both sizes draws the piece at its own size.
            renderer->RenderTextureSection(x, y, &cut, colour, -1, -1, kNoColour, 0.0f);
            return;
        }
        renderer->RenderTextureSection(x, y, section, colour, -1, -1, kNoColour, 0.0f);
        (vertical ? y : x) += step;
        length -= step;
    }
}

}  // namespace

void GUIComponentDisplayer::DrawBox(int x, int y, int width, int height, uint32_t colour, int a, int b, int c)
{
    // The box is given in GUI coordinates and passed through VirtualToScreen before the renderer
    // sees it.
    VirtualToScreen(x, y, width, height);
    // Clearing texture stage 0 keeps the box from picking up whatever texture a section draw left
    // bound; DrawLine and DrawRect do the same.
    renderer_->SetTexture(0, nullptr);
    renderer_->RenderBox(x, y, width, height, colour, a, b, c, 0.0f);
}

void GUIComponentDisplayer::DrawLine(POINT point, POINT delta, uint32_t colour)
{
    // Both ends are converted and the screen delta is rebuilt from them, so the start and the
    // length of the line both follow the conversion instead of the delta being converted on its
    // own.
    const POINT from = PointToScreen(point);
    const POINT to = PointToScreen(POINT{point.x + delta.x, point.y + delta.y});
    renderer_->SetTexture(0, nullptr);
    renderer_->RenderLine(from, POINT{to.x - from.x, to.y - from.y}, colour, 0.0f);
}

void GUIComponentDisplayer::DrawRect(POINT from, POINT to, uint32_t colour, int k)
{
    renderer_->SetTexture(0, nullptr);
    // Both corners are converted to screen; k is passed through untouched.
    renderer_->RenderRect(PointToScreen(from), PointToScreen(to), colour, k, 0.0f);
}

void GUIComponentDisplayer::DisplaySection(int x, int y, const TextureSection* section, uint32_t colour, int width,
                                           int height, uint32_t secondColour)
{
    // Without scaling, position and size go to the renderer as given.
    if (!IsScaled()) {
        renderer_->RenderTextureSection(x, y, section, colour, width, height, secondColour, 0.0f);
        return;
    }
    const POINT start = PointToScreen(POINT{x, y});
    // A size of -1 means the section's raw width or height.
    const int endX = width != -1 ? x + width : x + section->width;
    const int endY = height != -1 ? y + height : y + section->height;
    const POINT end = PointToScreen(POINT{endX, endY});
    // The screen size is the difference of the two converted corners, so pieces that share an edge
    // in GUI coordinates also share it on screen.
    renderer_->RenderTextureSection(start.x, start.y, section, colour, end.x - start.x, end.y - start.y, secondColour,
                                    0.0f);
}

void GUIComponentDisplayer::TileHorizontal(int x, int y, int length, const TextureSection* section, uint32_t colour)
{
    // Advances along x.
    TileAlong(renderer_, x, y, length, section, colour, false);
}

void GUIComponentDisplayer::TileVertical(int x, int y, int length, const TextureSection* section, uint32_t colour)
{
    // Advances along y.
    TileAlong(renderer_, x, y, length, section, colour, true);
}

void GUIComponentDisplayer::TileRect(int x, int y, const Rect* rect, const TextureSection& section, uint32_t colour)
{
    const int sw = section.width;
    const int sh = section.height;
    // A null rect, a section without positive size or an empty rect draws nothing. The rect is
    // relative to (x, y) and is not converted to screen.
    if (rect == nullptr || sw <= 0 || sh <= 0 || rect->Width() <= 0 || rect->Height() <= 0) {
        return;
    }
    const int left = x + rect->left;
    const int top = y + rect->top;
    // For example, a 70 by 40 rect with a 32 by 16 section gives 2 columns, 2 rows, rw 6 and rh 8.
    // That is four whole copies, a 6-wide cut ending each row, two 8-high cuts below, and a 6 by 8
    // corner: nine draws.
    const int columns = rect->Width() / sw;
    const int rows = rect->Height() / sh;
    const int rw = rect->Width() % sw;
    const int rh = rect->Height() % sh;
    // The three cuts are always built but only drawn when their remainder is positive.
    const TextureSection right = CutSection(section, rw, sh);
    const TextureSection bottom = CutSection(section, sw, rh);
    const TextureSection corner = CutSection(section, rw, rh);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            renderer_->RenderTextureSection(left + c * sw, top + r * sh, &section, colour, -1, -1, kNoColour, 0.0f);
        }
        if (rw > 0) {
            renderer_->RenderTextureSection(left + columns * sw, top + r * sh, &right, colour, -1, -1, kNoColour, 0.0f);
        }
    }
    if (rh > 0) {
        for (int c = 0; c < columns; ++c) {
            renderer_->RenderTextureSection(left + c * sw, top + rows * sh, &bottom, colour, -1, -1, kNoColour, 0.0f);
        }
        if (rw > 0) {
            renderer_->RenderTextureSection(left + columns * sw, top + rows * sh, &corner, colour, -1, -1, kNoColour,
                                            0.0f);
        }
    }
}

void GUIComponentDisplayer::DisplayEdges(GUIComponent* c, int edge, const Rect* rect, bool skinned)
{
    // The rect's coordinates are used as they stand, with no origin added.
    const int L = rect->left;
    const int T = rect->top;
    const int R = rect->right;
    const int B = rect->bottom;
    const int width = R - L;
    const int height = B - T;
    renderer_->SetRenderMode(6);
    const auto box = [this](int x, int y, int w, int h, uint32_t colour) { DrawBox(x, y, w, h, colour, 0, 0, 0); };
    // The two-pixel 3D border of eight boxes in four colours.
    const auto lines = [&](uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5, uint32_t c6,
                           uint32_t c7) {
        // For a 10 by 10 rect at the origin, c0 and c1 draw the outer top row and left column (9
        // long), c2 and c3 the inner top and left from (1,1) (8 long), c4 and c5 the inner right
        // at x 8 and inner bottom at y 8, and c6 and c7 the outer right at x 9 and outer bottom at
        // y 9.
        box(L, T, R - L - 1, 1, c0);
        box(L, T, 1, B - T - 1, c1);
        box(L + 1, T + 1, R - L - 2, 1, c2);
        box(L + 1, T + 1, 1, B - T - 2, c3);
        box(R - 2, T + 2, 1, B - T - 2, c4);
        box(L + 2, B - 2, R - L - 2, 1, c5);
        box(R - 1, T + 1, 1, B - T - 1, c6);
        box(L + 1, B - 1, R - L - 1, 1, c7);
    };
    // Each call returns its own copy of the component's section.
    const auto section = [c](int i) { return c->GetSection(i); };
    const auto draw = [this](int x, int y, const TextureSection& s, uint32_t tint, int w, int h) {
        DisplaySection(x, y, &s, tint, w, h, kNoColour);
    };

    // Raised is tested first, then sunken, then thin, and the first two return, so only one style
    // is drawn even if several bits are set.
    if ((edge & GUI::Component::kRaisedEdge) != 0) {
        const TextureSection s0 = section(0);
        // The skinned path needs section 0 to have a display width; otherwise the eight-box border
        // in default colours is drawn. Sections 0 to 7 are placed as the top-left, top, top-right,
        // left, right, bottom-left, bottom and bottom-right pieces, all tinted with colour 30.
        if (skinned && s0.DisplayWidth() != 0) {
            const uint32_t b = c->Color(30);
            const TextureSection s1 = section(1), s2 = section(2), s3 = section(3), s4 = section(4);
            const TextureSection s5 = section(5), s6 = section(6), s7 = section(7);
            // With kTiledEdges the sides are repeated at natural size through TileAlong, which
            // skips DisplaySection's scaling. Without it, each side is one section stretched to
            // the given length.
            const bool tiled = (edge & kTiledEdges) != 0;
            // The sides span the height less twice the top side's height, e.g. 100 - 2 * 8 = 84.
            const int sideLength = height - 2 * s1.DisplayHeight();
            draw(L, T, s0, b, -1, -1);
            if (tiled) {
                TileHorizontal(L + s0.DisplayWidth(), T, width - s0.DisplayWidth() - s2.DisplayWidth(), &s1, b);
            } else {
                draw(L + s0.width, T, s1, b, width - s0.DisplayWidth() - s2.DisplayWidth(), -1);
            }
            draw(R - s2.DisplayWidth(), T, s2, b, -1, -1);
            if (tiled) {
                TileVertical(L, T + s0.DisplayHeight(), sideLength, &s3, b);
                TileVertical(R - s4.DisplayWidth(), T + s0.DisplayHeight(), sideLength, &s4, b);
            } else {
                draw(L, T + s0.DisplayHeight(), s3, b, -1, sideLength);
                draw(R - s4.DisplayWidth(), T + s0.DisplayHeight(), s4, b, -1, sideLength);
            }
            draw(L, B - s5.height, s5, b, -1, -1);
            if (tiled) {
                TileHorizontal(L + s0.DisplayWidth(), B - s6.DisplayHeight(),
                               width - s0.DisplayWidth() - s2.DisplayWidth(), &s6, b);
            } else {
                draw(L + s0.DisplayWidth(), B - s6.DisplayHeight(), s6, b,
                     width - s5.DisplayWidth() - s7.DisplayWidth(), -1);
            }
            draw(R - s7.DisplayWidth(), B - s7.DisplayHeight(), s7, b, -1, -1);
        } else {
            lines(DefaultColor(22), DefaultColor(22), DefaultColor(20), DefaultColor(20), DefaultColor(16),
                  DefaultColor(16), DefaultColor(21), DefaultColor(21));
        }
        return;
    }
    if ((edge & GUI::Component::kSunkenEdge) != 0) {
        const TextureSection s8 = section(8);
        // Sections 8 to 15 follow the same layout as 0 to 7, with no tiled variant.
        if (skinned && s8.DisplayWidth() != 0) {
            const uint32_t b = c->Color(30);
            const TextureSection s9 = section(9), s10 = section(10), s11 = section(11), s12 = section(12);
            const TextureSection s13 = section(13), s14 = section(14), s15 = section(15);
            const int sideLength = height - 2 * s9.DisplayHeight();
            draw(L, T, s8, b, -1, -1);
            draw(L + s8.DisplayWidth(), T, s9, b, width - s8.DisplayWidth() - s10.DisplayWidth(), -1);
            draw(R - s10.DisplayWidth(), T, s10, b, -1, -1);
            draw(L, T + s8.DisplayHeight(), s11, b, -1, sideLength);
            draw(R - s12.DisplayWidth(), T + s8.DisplayHeight(), s12, b, -1, sideLength);
            draw(L, B - s13.DisplayHeight(), s13, b, -1, -1);
            draw(L + s8.DisplayWidth(), B - s14.DisplayHeight(), s14, b,
                 width - s13.DisplayWidth() - s15.DisplayWidth(), -1);
            draw(R - s15.DisplayWidth(), B - s15.DisplayHeight(), s15, b, -1, -1);
        } else {
            lines(DefaultColor(21), DefaultColor(21), DefaultColor(16), DefaultColor(16), DefaultColor(22),
                  DefaultColor(22), DefaultColor(20), DefaultColor(20));
        }
        return;
    }
    if ((edge & GUI::Component::kThinBorder) != 0) {
        const uint32_t colour = c->Color(21);
        // Four one-pixel lines in colour 21; the sides run from T + 1 to B - 2, so no corner pixel
        // is drawn twice.
        box(L, T, R - L, 1, colour);
        box(L, T + 1, 1, B - T - 2, colour);
        box(R - 1, T + 1, 1, B - T - 2, colour);
        box(L, B - 1, R - L, 1, colour);
    }
}

void GUIComponentDisplayer::DisplayFrame(GUIComponent* c, int x, int y, const Rect* rect)
{
    // kNoFrame in the component's own edge bits suppresses the frame whatever the caller passes.
    if ((c->Edge() & kNoFrame) != 0) {
        return;
    }
    const uint32_t colour = c->Color(1);
    const int left = x + rect->left;
    const int top = y + rect->top;
    const int width = rect->Width();
    const int height = rect->Height();
    // These boxes go straight to the renderer, with no screen conversion and no texture cleared.
    // The four lines overlap at the corners. For example, rect (0,0)-(10,5) at (3,2) gives columns
    // at x 3 and x 12 and rows at y 2 and y 6.
    renderer_->RenderBox(left, top, 1, height, colour, 0, 0, 0, 0.0f);
    renderer_->RenderBox(left, top, width, 1, colour, 0, 0, 0, 0.0f);
    renderer_->RenderBox(left + width - 1, top, 1, height, colour, 0, 0, 0, 0.0f);
    renderer_->RenderBox(left, top + height - 1, width, 1, colour, 0, 0, 0, 0.0f);
}
