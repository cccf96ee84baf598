// Writes the game's pictures and its asset project into the program folder:
//   ContentImages <content folder> <program folder>
// reads images/tiles.txt, images/units.sprites and Tarnel.assetproject.in
// from the content folder and writes images/tiles.png, images/units.png,
// images/gui.png, images/title.png, images/splashresized.png and
// Tarnel.assetproject, whose image sections say where each picture lies.
#include "Canvas.h"
#include "SpriteScript.h"
#include "TilePainter.h"

#include "../ScriptLines.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One image section: the section name, the identifier of the image it lies in, and its rectangle
// in pixels.
struct Placed {
    std::string name;
    std::string image;
    int x, y, w, h;
};

bool ReadFile(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are, so the template is written back unchanged apart
    // from the marker.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "ContentImages: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

bool Write(const Canvas& canvas, const std::string& path)
{
    if (!canvas.WritePng(path)) {
        std::fprintf(stderr, "ContentImages: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Sprites in rows from the top left of a picture `width` wide, tallest
// first, two pixels apart so that filtering never reaches a neighbour.
Canvas Pack(const std::vector<std::pair<std::string, Canvas>>& sprites, int width, const std::string& image,
            std::vector<Placed>& placed)
{
    // Sprite indices are sorted rather than the sprites themselves. A stable sort keeps sprites of
    // equal height in source order.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].second.Height() > sprites[b].second.Height(); });
    int x = 0, y = 0, rowHeight = 0;
    std::vector<Placed> spots;
    for (size_t index : order) {
        const Canvas& sprite = sprites[index].second;
        // Shelf packing: a sprite that does not fit in what is left of the row starts a new row
        // below the tallest sprite so far, with a 2 pixel gap.
        if (x + sprite.Width() > width) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        spots.push_back({sprites[index].first, image, x, y, sprite.Width(), sprite.Height()});
        x += sprite.Width() + 2;
        rowHeight = std::max(rowHeight, sprite.Height());
    }
    // The height is rounded up to a power of two covering the last row. For example, rows ending
    // at 70 give 128.
    int height = 1;
    while (height < y + rowHeight) {
        height *= 2;
    }
    Canvas atlas(width, height);
    for (size_t i = 0; i < order.size(); ++i) {
        // Spots was filled in the same sorted order, so spots[i] belongs to sprites[order[i]].
        atlas.Paste(sprites[order[i]].second, spots[i].x, spots[i].y);
    }
    placed.insert(placed.end(), spots.begin(), spots.end());
    return atlas;
}

const Canvas* Find(const SpriteScript& script, const std::string& name)
{
    // Returns the first sprite of that name. The pointer points into the script's list and stays
    // valid while the script is alive and unchanged.
    for (const auto& sprite : script.Sprites()) {
        if (sprite.first == name) {
            return &sprite.second;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // The usage error returns 2; every read, parse or write failure below returns 1.
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: ContentImages <content folder> <program folder> [preview folder]\n");
        return 2;
    }
    const std::string content = argv[1];
    const std::string out = argv[2];
    std::vector<Placed> placed;

    // Tile faces, four to a row.
    std::string tileText;
    if (!ReadFile(content + "/images/tiles.txt", tileText)) {
        return 1;
    }
    std::vector<std::pair<std::string, Canvas>> tiles;
    ScriptLines tileLines(tileText);
    std::string command;
    while (tileLines.Next(command)) {
        std::string name, pattern;
        int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
        uint32_t seed = 0;
        // Every line must be a tile command with all nine values. A missing or non-numeric value
        // fails the stream extraction and stops the run.
        if (command != "tile" || !(tileLines.Words() >> name >> pattern >> r1 >> g1 >> b1 >> r2 >> g2 >> b2 >> seed)) {
            std::fprintf(stderr, "ContentImages: tiles.txt: %s\n",
                         tileLines.Error("tile <section> <pattern> <main r g b> <second r g b> <seed>").c_str());
            return 1;
        }
        Canvas tile;
        if (!TilePainter::PaintTile(pattern, Canvas::Rgb(r1, g1, b1), Canvas::Rgb(r2, g2, b2), seed, tile)) {
            std::fprintf(stderr, "ContentImages: tiles.txt: unknown pattern %s\n", pattern.c_str());
            return 1;
        }
        tiles.emplace_back(name, tile);
    }
    // Tiles sit edge to edge without a gap: their texture coordinates are
    // whole tiles of a 128 x 128 picture.
    Canvas tileAtlas(128, 128);
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tile i goes to column i % 4 and row i / 4. For example, tile 5 goes to (32, 32).
        const int x = static_cast<int>(i % 4) * 32, y = static_cast<int>(i / 4) * 32;
        tileAtlas.Paste(tiles[i].second, x, y);
        placed.push_back({tiles[i].first, "Tiles.1", x, y, 32, 32});
    }
    if (!Write(tileAtlas, out + "/images/tiles.png")) {
        return 1;
    }

    // Sprites.
    std::string spriteText, error;
    SpriteScript script;
    if (!ReadFile(content + "/images/units.sprites", spriteText) || !script.Parse(spriteText, error)) {
        std::fprintf(stderr, "ContentImages: units.sprites: %s\n", error.c_str());
        return 1;
    }
    const Canvas units = Pack(script.Sprites(), 256, "Units.1", placed);
    if (!Write(units, out + "/images/units.png")) {
        return 1;
    }
    if (argc == 4) {
        // For looking at: the sprites three times enlarged on grass, the
        // tiles four times.
        Canvas preview(units.Width() * 3, units.Height() * 3);
        for (int y = 0; y < preview.Height(); ++y) {
            for (int x = 0; x < preview.Width(); ++x) {
                // The first tile, enlarged three times by dividing by 3, repeats behind the
                // sprites. An empty tile list gives opaque black.
                preview.Set(x, y, tiles.empty() ? 0xFF000000 : tiles[0].second.Get((x / 3) % 32, (y / 3) % 32));
            }
        }
        preview.BlendScaled(units, 0, 0, 3);
        Canvas tilePreview(512, 512);
        tilePreview.BlendScaled(tileAtlas, 0, 0, 4);
        if (!Write(preview, std::string(argv[3]) + "/units-on-grass.png") ||
            !Write(tilePreview, std::string(argv[3]) + "/tiles.png")) {
            return 1;
        }
    }

    // The frame box pieces.
    const uint32_t outline = script.Colour('K');
    // The frame uses the sprite palette's 'K' colour so its outline matches the sprites. The
    // inside has an alpha of 214, so it is slightly see-through.
    const Canvas frame = TilePainter::PaintFrame(Canvas::Rgb(150, 98, 52), Canvas::Rgb(18, 26, 52, 214), outline);
    Canvas gui(64, 64);
    // The 48 x 48 frame sits in the top-left corner of the 64 x 64 picture. The nine sections
    // below cut it into 16 x 16 pieces by row and column.
    gui.Paste(frame, 0, 0);
    const char* const pieces[3][3] = {
        {"GUI.TL", "GUI.T", "GUI.TR"}, {"GUI.L", "GUI.M", "GUI.R"}, {"GUI.BL", "GUI.B", "GUI.BR"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            placed.push_back({pieces[row][column], "GUI.1", column * 16, row * 16, 16, 16});
        }
    }
    if (!Write(gui, out + "/images/gui.png")) {
        return 1;
    }

    // Title art: the name, and the hero with a carrot.
    const Canvas* hero = Find(script, "Unit.Player.R.1");
    const Canvas* carrot = Find(script, "Unit.Carrot");
    const Canvas* tree = Find(script, "Unit.Tree");
    if (hero == nullptr || carrot == nullptr || tree == nullptr) {
        std::fprintf(stderr, "ContentImages: the title needs Unit.Player.R.1, Unit.Carrot and Unit.Tree\n");
        return 1;
    }
    const uint32_t gold = Canvas::Rgb(246, 178, 52);
    const Canvas name = TilePainter::PaintLetters("TARNEL", 11, gold, outline);
    Canvas title(512, 512);
    // The name is centred in the 410 x 198 area that the Title.1 section describes.
    title.BlendScaled(name, (410 - name.Width()) / 2, (198 - name.Height()) / 2, 1);
    placed.push_back({"Title.1", "Title.1", 0, 0, 410, 198});
    title.BlendScaled(*hero, 0, 200 + 16, 5);
    // The carrot, enlarged three times, is placed 96 pixels in from the right and bottom edges of
    // the Title.2 area.
    title.BlendScaled(*carrot, 266 - 96, 200 + 176 - 96, 3);
    placed.push_back({"Title.2", "Title.1", 0, 200, 266, 176});
    if (!Write(title, out + "/images/title.png")) {
        return 1;
    }

    // The splash: sky, a grass hill with trees, the name and the hero.
    Canvas splash(800, 600);
    const Canvas* grass = nullptr;
    for (const auto& tile : tiles) {
        // This keeps the last tile named Tile.Grass. Without one, the opaque green in the fill
        // below is used.
        grass = tile.first == "Tile.Grass" ? &tile.second : grass;
    }
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // The sky blends from deep to pale blue over the first 420 rows. The min holds the
            // pale colour if the range is extended.
            splash.Set(x, y,
                       Canvas::Mix(Canvas::Rgb(70, 128, 212), Canvas::Rgb(188, 224, 246),
                                   std::min(1.0f, static_cast<float>(y) / 420.0f)));
        }
    }
    for (int y = 420; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Below the horizon at y = 420 the grass tile is drawn twice its size and repeated.
            splash.Set(x, y, grass != nullptr ? grass->Get((x / 2) % 32, (y / 2) % 32) : 0xFF40A040);
        }
    }
    splash.FillRect(0, 418, 800, 3, outline);
    // The trees are drawn three times their size, with their bottoms 20 and 30 pixels below the
    // horizon line.
    splash.BlendScaled(*tree, 40, 420 - tree->Height() * 3 + 20, 3);
    splash.BlendScaled(*tree, 640, 420 - tree->Height() * 3 + 30, 3);
    splash.BlendScaled(name, (800 - name.Width()) / 2, 50, 1);
    splash.BlendScaled(*hero, 400 - 96, 420 - 6 * hero->Height() + 40, 6);
    splash.BlendScaled(*carrot, 560, 470, 3);
    splash.BlendScaled(*carrot, 180, 500, 3);
    if (!Write(splash, out + "/images/splashresized.png")) {
        return 1;
    }

    // The asset project: the template with the sections put in.
    std::string project;
    if (!ReadFile(content + "/Tarnel.assetproject.in", project)) {
        return 1;
    }
    std::string sections;
    for (const Placed& spot : placed) {
        // Sections are written in the order they were added: tiles, sprites in packed order, frame
        // pieces, then the title.
        sections += "    <ImageSection Name=\"" + spot.name + "\" Image=\"" + spot.image + "\" X=\"" +
                    std::to_string(spot.x) + "\" Y=\"" + std::to_string(spot.y) + "\" W=\"" + std::to_string(spot.w) +
                    "\" H=\"" + std::to_string(spot.h) + "\" Flags=\"0\"/>\n";
    }
    const std::string marker = "    <!-- image sections -->\n";
    const size_t at = project.find(marker);
    if (at == std::string::npos) {
        std::fprintf(stderr, "ContentImages: Tarnel.assetproject.in has no image sections marker\n");
        return 1;
    }
    // Only the first occurrence of the marker line is replaced.
    project.replace(at, marker.size(), sections);
    std::ofstream file(out + "/Tarnel.assetproject", std::ios::binary);
    file << project;
    return file.good() ? 0 : 1;
}
