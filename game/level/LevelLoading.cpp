// The level text file: key lines, map rows and layers, the character table,
// face hiding, units by kind string, clearing and the ground search.
#include "game/level/Level.h"

#include "Common/core/RandomGenerator.h"
#include "Common/io/FileStream.h"
#include "Common/services/DebugLog.h"
#include "Common/text/Convert.h"
#include "Common/text/StringHelpers.h"
#include "Common/text/TextFormatter.h"
#include "game/level/KindRegistry.h"
#include "game/objects/BlownUp.h"
#include "game/objects/BouncingBody.h"
#include "game/objects/Door.h"
#include "game/objects/Fire.h"
#include "game/objects/Platform.h"
#include "game/objects/Player.h"
#include "game/objects/Saw.h"
#include "game/objects/Switch.h"

#include <algorithm>
#include <cstdint>

namespace {

// This z asks SpawnUnit to put the unit on its cell's ground; a real z of -1000 has the same
// effect.
constexpr int kOnGround = -1000;

// The pieces of text between separators; a text ending with the separator
// gives an empty last piece, an empty text none.
void SplitString(const std::string& text, char separator, std::vector<std::string>& list)
{
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
        list.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    if (!text.empty()) {
        list.push_back(text.substr(start));
    }
}

// Leading white space, an optional sign, then digits up to the first other
// character; 0 without digits. Held inside the int range.
int ParseInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The value stops growing at 2^31, so it cannot overflow, and the clamp below maps it back
        // into range. "99999999999" gives 2147483647, "-2147483648" gives -2147483648, and "
        // -12ab" gives -12.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX + int64_t(1));
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

struct TileCharacter {
    char character;
    const char* tile;
};
const TileCharacter kTileCharacters[] = {
    {'#', "Column"},        {'.', "Water"},      {'W', "Brick.Wall.Trap"}, {'h', "Sky"},
    {'i', "Empty.Barrier"}, {'w', "Brick.Wall"}, {'x', "Floor.Grass"},
};

struct UnitCharacter {
    char character;
    const char* kind;
    int link;
};
// These characters spawn a unit on the cell's ground with the given link number; doors and
// switches share the numbers 1 to 4.
const UnitCharacter kUnitCharacters[] = {
    {'!', "door", 1},   {'"', "door", 2},   {'\xA7', "door", 3},   {'$', "door", 4},  {'1', "switch", 1},
    {'2', "switch", 2}, {'3', "switch", 3}, {'4', "switch", 4},    {'F', "fence", 0}, {'Y', "saw-s", 0},
    {'c', "carrot", 0}, {'f', "fire", 0},   {'s', "spiketrap", 0}, {'t', "tree", 0},
};

}  // namespace

Level::Level(GameHost& host) : host_(host) {}

int Level::CellCentre(int64_t cell)
{
    // Cell 3 gives 3 * 32 + 15 = 111; the 64-bit product cannot overflow before the clamp.
    const int64_t pixel = cell * 32 + 15;
    return static_cast<int>(std::clamp<int64_t>(pixel, -kMaxCoordinate, kMaxCoordinate));
}

Level::~Level() { Clear(); }

bool Level::IsPlainName(const std::string& levelName)
{
    if (levelName.empty() || levelName.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : levelName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

void Level::Load(const std::string& levelName)
{
    // The name becomes part of a path under "data/", so it is checked before any file is opened.
    if (!IsPlainName(levelName)) {
        Refuse(("Level name (" + levelName + ") refused").c_str());
        return;
    }
    const std::string path = "data/" + levelName + ".txt";
    Osk::IO::FileStream file(path.c_str(), 1);
    // An unopenable file clears the level as Refuse does, but without a log line.
    if (!file.IsOpen()) {
        Clear();
        base = "Floor.Grass";
        return;
    }
    LoadFromStream(file);
    file.Close();
}

bool Level::ReadBoundedLine(IIOStream& stream, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    bool pendingCR = false;  // a CR is dropped only directly before the LF
    for (;;) {
        const uint8_t byte = stream.ReadU8();
        if (stream.IsFailed()) {
            // At the end of the data, a last line without a newline is still delivered. An empty
            // remainder ends reading, and a trailing CR there is dropped.
            return !line.empty();
        }
        if (byte == '\n') {
            return true;
        }
        // A CR followed by anything other than LF is kept in the line.
        if (pendingCR) {
            line += '\r';
            pendingCR = false;
        }
        if (byte == '\r') {
            pendingCR = true;
        } else {
            line += static_cast<char>(byte);
        }
        // The length is checked after each byte: exactly kMaxLineLength bytes pass, while one more
        // sets tooLong and stops reading.
        if (line.size() > kMaxLineLength) {
            tooLong = true;
            return false;
        }
    }
}

bool Level::Refuse(const char* reason)
{
    DebugLog("Level::Load %s", reason);
    Clear();
    base = "Floor.Grass";
    return false;
}

bool Level::LoadFromStream(IIOStream& stream)
{
    // Each load starts from a cleared level with the default base. A "base" key line replaces it
    // only for rows read after that line.
    Clear();
    base = "Floor.Grass";
    int layer = 0;
    int row = 0;
    std::string line;
    bool tooLong = false;
    while (ReadBoundedLine(stream, line, tooLong)) {
        // Blank lines are skipped. "##" starts the next layer, any other line beginning with '#'
        // is a map row, and all other lines are key lines.
        if (line.empty()) {
            continue;
        }
        if (line == "##") {
            // Layer indices run from 0 to kMaxLayers - 1.
            if (layer + 1 >= kMaxLayers) {
                return Refuse("Too many layers");
            }
            ++layer;
            row = 0;
        } else if (line[0] != '#') {
            if (!ReadKeyLine(line)) {
                return Refuse("Grid size refused");
            }
        } else if (row < height) {
            // Rows beyond the height, including any before an "l" line sets a height, are dropped.
            // A row can grow each of its width stacks by at most layer + 2 tiles (base, Empty
            // padding and the layer's tile), so this check keeps tileCount_ within kMaxTiles.
            if (tileCount_ + static_cast<size_t>(width) * (layer + 2) > kMaxTiles) {
                return Refuse("Too many tiles");
            }
            ReadMapRow(line, layer, row);
            ++row;
        }
    }
    // tooLong is set only when reading stopped on an overlong line; at the end of the data it is
    // false.
    if (tooLong) {
        return Refuse("Line too long");
    }
    picked = 0;
    // This runs once after all rows, so every neighbouring stack is complete when faces are
    // compared.
    HideInnerFaces();
    if (player == nullptr) {
        // Without a player the camera looks at the grid's centre.
        AimCamera(Vector3(width / 2.0f, height / 2.0f, 0.0f));
    }
    return true;
}

bool Level::ReadKeyLine(const std::string& line)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return true;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    std::vector<std::string> values;
    SplitString(value, ',', values);

    // A key with the wrong number of values matches no branch and is ignored.
    if (key == "l" && values.size() == 2) {
        const int w = ParseInt(values[0]);
        const int h = ParseInt(values[1]);
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            return false;
        }
        width = w;
        height = h;
        // A valid "l" line resets the grid and the tile count; units spawned earlier stay.
        cells.assign(static_cast<size_t>(w) * h, TileStack());
        tileCount_ = 0;
    } else if (key == "o" && values.size() == 3) {
        // Three values put the unit on the cell's ground. Four values also give a layer, whose
        // middle pixel becomes z: layer 2 gives 79.
        SpawnUnit(values[0], CellCentre(ParseInt(values[1])), CellCentre(ParseInt(values[2])), kOnGround, 0);
    } else if (key == "o" && values.size() == 4) {
        SpawnUnit(values[0], CellCentre(ParseInt(values[1])), CellCentre(ParseInt(values[2])),
                  CellCentre(ParseInt(values[3])), 0);
    } else if (key == "next") {
        if (IsPlainName(value)) {
            next = value;
        } else {
            // The chain of levels ends here rather than open another file.
            DebugLog("Level::Load Next level (%s) refused", value.c_str());
            next = "done";
        }
    } else if (key == "lives") {
        lives = static_cast<int>(Convert::ToU32(value, 10));
    } else if (key == "name") {
        name = value;
    } else if (key == "base") {
        base = value;
    } else if (key == "master") {
        master = static_cast<int>(Convert::ToU32(value, 10));
    } else if (key == "spawner" && values.size() == 6) {
        Spawner spawner(values[0], ParseInt(values[1]), ParseInt(values[2]), ParseInt(values[3]), ParseInt(values[4]),
                        ParseInt(values[5]));
        // A spawner with an empty rectangle is skipped with a log line, and loading goes on.
        if (spawner.xmax < spawner.xmin || spawner.ymax < spawner.ymin) {
            DebugLog("Level::Load Spawner (%s) with an empty rectangle skipped", value.c_str());
            return true;
        }
        spawners.push_back(spawner);
    } else if (key == "goal" && values.size() == 2 && values[0] == "pick") {
        goal = ParseInt(values[1]);
    }
    return true;
}

void Level::ReadMapRow(const std::string& line, int layer, int row)
{
    // The leading '#' is dropped, and the row is cut or padded with spaces to the grid width; a
    // space matches no table.
    std::string text = line.substr(1);
    text.resize(static_cast<size_t>(width), ' ');
    const KindRegistry& kinds = host_.Kinds();
    const TileType emptyTile = kinds.Tile("Empty");
    for (int cx = 0; cx < width; ++cx) {
        const char c = text[static_cast<size_t>(cx)];
        TileStack& stack = cells[static_cast<size_t>(row) * width + cx];
        const size_t before = stack.size();
        // A new stack starts with the base kind at index 0, then Empty tiles up to index layer, so
        // the layer's tile lands at index layer + 1. For layer 0 and 'x', the stack becomes [base,
        // Floor.Grass].
        if (stack.empty()) {
            stack.push_back(kinds.Tile(base));
        }
        while (stack.size() < static_cast<size_t>(layer) + 1) {
            stack.push_back(emptyTile);
        }
        const int x = cx * 32 + 15;
        const int y = row * 32 + 15;
        bool handled = false;
        for (const TileCharacter& tile : kTileCharacters) {
            if (tile.character == c) {
                stack.push_back(kinds.Tile(tile.tile));
                handled = true;
                break;
            }
        }
        for (size_t i = 0; !handled && i < std::size(kUnitCharacters); ++i) {
            if (kUnitCharacters[i].character == c) {
                SpawnUnit(kUnitCharacters[i].kind, x, y, kOnGround, kUnitCharacters[i].link);
                handled = true;
            }
        }
        if (!handled && c == '*') {
            GameObject* flower = SpawnUnit("flower", x, y, kOnGround, 0);
            if (flower != nullptr) {
                flower->image = TextFormatter::Begin("Unit.Flower.%1%").Arg(Osk::rand() % 4 + 1).Result();
            }
        } else if (!handled && c == 'P') {
            GameObject* spawned = SpawnUnit("player", x, y, kOnGround, 0);
            if (spawned != nullptr) {
                player = static_cast<Player*>(spawned);
                start = spawned->position;
            }
        } else if (!handled && c == 'p') {
            // Platforms are the only map units placed at the row's layer: layer 1 gives z 47.
            SpawnUnit("platform-s", x, y, layer * 32 + 15, 0);
        }
        // Padding, base and tile added by this row all count toward the limit checked in
        // LoadFromStream.
        tileCount_ += stack.size() - before;
    }
}

void Level::HideInnerFaces()
{
    // An index beyond a neighbour's stack counts as not solid, so a shorter neighbour hides no
    // face.
    auto solidAt = [this](int cx, int cy, size_t k) {
        const TileStack& stack = Stack(cx, cy);
        return k < stack.size() && stack[k].solid;
    };
    for (int cx = 0; cx < width; ++cx) {
        for (int cy = 0; cy < height; ++cy) {
            TileStack& stack = cells[static_cast<size_t>(cy) * width + cx];
            for (size_t k = 0; k < stack.size(); ++k) {
                TileType& tile = stack[k];
                if (!tile.solid) {
                    continue;
                }
                // A top face is hidden only by a solid, opaque tile directly above. Faces are
                // cleared in the cell's own copy, not in the registry.
                if (k + 1 < stack.size() && stack[k + 1].solid && !stack[k + 1].seeThrough) {
                    tile.face[TileType::kTop].clear();
                }
                if (k > 0 && stack[k - 1].solid && !stack[k - 1].seeThrough) {
                    tile.face[TileType::kBottom].clear();
                }
                // A side face needs only a solid neighbour at the same index. Of the two y sides,
                // only the front, toward higher y, is checked.
                if (cx > 0 && solidAt(cx - 1, cy, k)) {
                    tile.face[TileType::kLeft].clear();
                }
                if (cx + 1 < width && solidAt(cx + 1, cy, k)) {
                    tile.face[TileType::kRight].clear();
                }
                if (cy + 1 < height && solidAt(cx, cy + 1, k)) {
                    tile.face[TileType::kFront].clear();
                }
            }
        }
    }
}

void Level::Clear()
{
    width = 0;
    height = 0;
    cells.clear();
    tileCount_ = 0;
    spawners.clear();
    name.clear();
    XRenderer* renderer = host_.Renderer();
    if (vertexBuffer != 0 && renderer != nullptr) {
        renderer->DestroyVertexBuffer(vertexBuffer);
    }
    vertexBuffer = 0;
    // Each object leaves the list before its riders are detached, and it is deleted when the
    // unique_ptr goes out of scope at the end of the loop body.
    while (!objects.empty()) {
        std::unique_ptr<GameObject> object = std::move(objects.front());
        objects.pop_front();
        object->DetachAllRiders();
    }
    StopSound("Burning");
    goal = 0;
    // lives and attempt start at 1; next, base, master, picked and the camera keep their values.
    lives = 1;
    attempt = 1;
    player = nullptr;
    followed = nullptr;
}

GameObject* Level::SpawnUnit(const std::string& kindString, int x, int y, int z, int linkNumber)
{
    std::string unitKind = kindString;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    bool jump = false;
    bool latching = false;
    // Up to two '-' suffixes are read. "platform-e-2" sets the link to 2 and is cut to
    // "platform-e"; then 'e' gives vx = 1, and the kind is cut to "platform". An unknown direction
    // letter is cut off with no effect.
    const size_t p = unitKind.find('-');
    if (p != std::string::npos) {
        const size_t q = unitKind.find('-', p + 1);
        if (q != std::string::npos) {
            linkNumber = static_cast<int>(Convert::ToU32(unitKind.substr(q + 1), 10));
            unitKind.resize(q);
        }
        const char direction = p + 1 < unitKind.size() ? unitKind[p + 1] : '\0';
        switch (direction) {
        case 'w': velocityX = -1.0f; break;
        case 'e': velocityX = 1.0f; break;
        case 'n': velocityY = -0.5f; break;
        case 's': velocityY = 0.5f; break;
        case 'j': jump = true; break;
        case 'o': latching = true; break;
        default: break;
        }
        unitKind.resize(p);
    }
    // An unknown kind returns null before any object is made.
    const UnitType* unit = host_.Kinds().Unit(unitKind);
    if (unit == nullptr) {
        return nullptr;
    }

    std::unique_ptr<GameObject> object;
    if (unitKind == "player") {
        object = std::make_unique<Player>();
    } else if (unitKind == "fire") {
        object = std::make_unique<Fire>();
    } else if (unitKind == "switch") {
        object = std::make_unique<Switch>(latching);
    } else if (unitKind == "door") {
        object = std::make_unique<Door>();
    } else if (unitKind == "platform") {
        object = std::make_unique<Platform>();
    } else if (unitKind == "playerblownup") {
        object = std::make_unique<BlownUp>();
    } else if (Osk::Strings::StartsWith(unitKind, "playerdead") || unitKind == "blood") {
        object = std::make_unique<BouncingBody>();
    } else if (unitKind == "saw") {
        object = std::make_unique<Saw>();
    } else {
        object = std::make_unique<GameObject>();
    }

    object->link = linkNumber;
    object->kind = unitKind;
    object->vx = velocityX;
    object->vy = velocityY;
    object->jumping = jump;
    if (jump) {
        object->jumpCounter = 12;
    }
    if (unitKind == "arrowl" || unitKind == "arrowr" || unitKind == "arrowtrapl" || unitKind == "arrowtrapr") {
        object->noGravity = true;
    }
    object->image = unit->image;
    object->image2 = unit->image2;
    object->box = unit->box;
    object->castsShadow = unit->castsShadow;
    object->removeOnHit = unit->removeOnHit;
    object->bounceOnHit = unit->bounceOnHit;
    object->stopOnHit = unit->stopOnHit;
    object->hasSecondImage = !unit->image2.empty();
    // For a ground spawn, SolidTopAt starts at z 1000, that is at index 31 or the stack's top,
    // whichever is lower. A stack [Floor.Grass, Floor.Grass] gives 32.
    object->position.Set(x, y, z == kOnGround ? SolidTopAt(x, y, 1000) : z);

    objects.push_back(std::move(object));
    return objects.back().get();
}

int Level::SolidTopAt(int x, int y, int z) const
{
    // Negative pixels are refused before dividing, because integer division would round them
    // toward cell 0.
    if (x < 0 || y < 0 || x >= 32 * width || y >= 32 * height) {
        return 0;
    }
    const TileStack& stack = Stack(x / 32, y / 32);
    if (stack.empty()) {
        return 0;
    }
    // z / 32 picks the starting index: z 100 gives index 3, limited to the stack's top. A z of -32
    // or less gives no index and returns 0.
    const int64_t top = std::min<int64_t>(static_cast<int64_t>(stack.size()) - 1, z / 32);
    for (int64_t n = top; n >= 0; --n) {
        if (stack[static_cast<size_t>(n)].solid) {
            // The top of index n lies at z 32 n, so a solid tile at index 2 gives 64.
            return static_cast<int>(n * 32);
        }
    }
    return 0;
}
