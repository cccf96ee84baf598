// Draws the game's tiled frames out of the project's "GUI.*" image sections:
// four corners, the edges between them and a middle, in 32- or 16-pixel
// tiles.
#pragma once

class GameHost;
class XRenderer;

class FrameBox {
public:
    // A frame of columns x rows 32-pixel tiles with its top left at (x, y).
    static void Draw(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows);
    // The same in 16-pixel tiles; the corners are drawn at their own size.
    static void DrawSmall(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows);

private:
    static void DrawTiled(const GameHost& host, XRenderer& renderer, int x, int y, int columns, int rows, int tile,
                          bool cornersAtOwnSize);
};
