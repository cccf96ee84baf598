/*
 * Draws a frame of columns by rows tiles from the host's named sections. The corners go at the
 * four extremes, the edges are stretched over the inner span, and the middle fills what lies
 * between. Frames too narrow or too short for a part skip that part rather than draw it with no
 * size.
 */
#include "game/ui/FrameBox.h"

#include "framework/render/XRenderer.h"
#include "game/level/GameHost.h"

namespace {

void DrawPiece(const GameHost& host, XRenderer& renderer, const char* name, int x, int y, int width, int height)
{
    const TextureSection section = host.Section(name);
    renderer.RenderTextureSection(x, y, &section, 0xFFFFFFFFu, width, height, 0xFFFFFFFFu, 0.0f);
}

}  // namespace

void FrameBox::Draw(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows)
{
    DrawTiled(host, renderer, x, y, columns, rows, 32, false);
}

void FrameBox::DrawSmall(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows)
{
    DrawTiled(host, renderer, x, y, columns, rows, 16, true);
}

void FrameBox::DrawTiled(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows, int tile,
                         bool cornersAtOwnSize)
{
    // These are the top-left corners of the last column and row. For example, 5 columns of 32
    // pixels from x 0 put the right pieces at x 128.
    const int right = x + tile * columns - tile;
    const int bottom = y + tile * rows - tile;
    // A corner size of -1 is passed so the corners keep their section's own size.
    const int corner = cornersAtOwnSize ? -1 : tile;
    DrawPiece(host, renderer, "GUI.TL", x, y, corner, corner);
    DrawPiece(host, renderer, "GUI.TR", right, y, corner, corner);
    DrawPiece(host, renderer, "GUI.BL", x, bottom, corner, corner);
    DrawPiece(host, renderer, "GUI.BR", right, bottom, corner, corner);
    const int innerWidth = tile * columns - 2 * tile;
    const int innerHeight = tile * rows - 2 * tile;
    // With two columns the top and bottom edges would be 0 wide, so they are left out.
    if (columns > 2) {
        DrawPiece(host, renderer, "GUI.T", x + tile, y, innerWidth, tile);
        DrawPiece(host, renderer, "GUI.B", x + tile, bottom, innerWidth, tile);
    }
    // With fewer than three rows there is no height for the side edges or the middle.
    if (rows < 3) {
        return;
    }
    DrawPiece(host, renderer, "GUI.L", x, y + tile, tile, innerHeight);
    DrawPiece(host, renderer, "GUI.R", right, y + tile, tile, innerHeight);
    // The middle needs at least three columns and three rows.
    if (columns < 3) {
        return;
    }
    DrawPiece(host, renderer, "GUI.M", x + tile, y + tile, innerWidth, innerHeight);
}
