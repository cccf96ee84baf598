/*
 * Holds the tile kinds and unit kinds by name in two ordered maps, filled through the Add methods
 * and read by the level when it builds tile stacks and spawns units. AddGameKinds feeds fixed
 * tables through those same Add methods, so a kind added again under the same name replaces the
 * earlier record. Tile hands out a copy, so a level can clear faces in its own stacks without
 * changing the registry. Unit hands out a pointer into the map, which std::map keeps valid while
 * that entry exists.
 */
#include "game/level/KindRegistry.h"

void KindRegistry::AddTileType(const std::string& kind, const std::string& top, const std::string& side,
                               const std::string& bottom)
{
    TileType tile;
    tile.face[TileType::kTop] = top;
    // An empty bottom reuses the top name: "Floor.Grass" gets "Tile.Grass" on both its top and its
    // bottom face.
    tile.face[TileType::kBottom] = bottom.empty() ? top : bottom;
    tile.face[TileType::kFront] = side;
    tile.face[TileType::kLeft] = side;
    tile.face[TileType::kRight] = side;
    // Assignment rather than insert, so a repeated kind overwrites the earlier record.
    tiles_[kind] = tile;
}

void KindRegistry::AddUnitType(const std::string& kind, const std::string& image, int offsetX, int offsetY, int offsetZ,
                               int sizeX, int sizeY, int sizeZ, bool castsShadow, bool removeOnHit, bool stopOnHit,
                               bool bounceOnHit)
{
    // The empty second image later becomes hasSecondImage false in SpawnUnit.
    AddUnitTypeWithSecondImage(kind, image, "", offsetX, offsetY, offsetZ, sizeX, sizeY, sizeZ, castsShadow,
                               removeOnHit, stopOnHit, bounceOnHit);
}

void KindRegistry::AddUnitTypeWithSecondImage(const std::string& kind, const std::string& image,
                                              const std::string& image2, int offsetX, int offsetY, int offsetZ,
                                              int sizeX, int sizeY, int sizeZ, bool castsShadow, bool removeOnHit,
                                              bool stopOnHit, bool bounceOnHit)
{
    IntBox box;
    // Offsets and sizes are in pixels; the player's row gives offset (-10, -10, 0) and size (20,
    // 20, 20).
    box.Set(offsetX, offsetY, offsetZ, sizeX, sizeY, sizeZ);
    // The hit flags reach the constructor in removeOnHit, stopOnHit, bounceOnHit order;
    // castsShadow is set separately afterwards.
    UnitType unit(box, image, image2, removeOnHit, stopOnHit, bounceOnHit);
    unit.castsShadow = castsShadow;
    units_[kind] = unit;
}

void KindRegistry::AddGameKinds()
{
    struct TileRow {
        const char* kind;
        const char* top;
        const char* side;
        bool solid;
        bool seeThrough;
    };
    // Each row gives the top and side section names, then solid and see-through. "Empty" is
    // neither solid nor drawn. "Empty.Barrier" is solid and see-through with no face names, so
    // BuildMesh draws nothing for it.
    static const TileRow kTiles[] = {
        {"Empty", "", "", false, false},
        {"Empty.Barrier", "", "", true, true},
        {"Floor.Grass", "Tile.Grass", "Tile.Earth", true, false},
        {"Brick.Wall", "Tile.Brick.Floor", "Tile.Brick.Wall", true, false},
        {"Water", "Tile.Water.Floor", "Tile.Water.Side", true, false},
        {"Sky", "Tile.Sky", "Tile.Sky", true, false},
        {"Column", "Tile.Brick.Floor", "Tile.Column.Wall", true, false},
        {"Brick.Wall.Trap", "Tile.Brick.Floor", "Tile.Brick.Wall.Trap", true, false},
        {"Wood", "Tile.Wood.Plank", "Tile.Wood.Side", true, false},
    };
    for (const TileRow& row : kTiles) {
        // The flags are set on the stored record afterwards, because AddTileType leaves them at
        // their defaults.
        AddTileType(row.kind, row.top, row.side, "");
        TileType& tile = tiles_[row.kind];
        tile.solid = row.solid;
        tile.seeThrough = row.seeThrough;
    }

    struct UnitRow {
        const char* kind;
        const char* image;
        const char* image2;  // empty: none
        int ox, oy, oz, sx, sy, sz;
        bool castsShadow, removeOnHit, stopOnHit, bounceOnHit;
    };
    // Each row gives the image names, the offset and size in pixels, then the flags in
    // AddUnitTypeWithSecondImage's order. Rows with no image, such as "switch" or "door", still
    // register their kind, so SpawnUnit accepts them.
    static const UnitRow kUnits[] = {
        {"player", "Unit.Player.R.1", "", -10, -10, 0, 20, 20, 20, true, true, false, false},
        {"playerdead", "Unit.Player.Dead.R", "", -10, -10, 0, 20, 20, 20, true, true, false, false},
        {"playerdeadl1", "Unit.Player.Dead.L.1", "", -5, -5, 0, 10, 10, 20, true, true, false, false},
        {"playerdeadl2", "Unit.Player.Dead.L.2", "", -5, -5, 0, 10, 10, 20, true, true, false, false},
        {"playerdeadr1", "Unit.Player.Dead.R.1", "", -5, -5, 0, 10, 10, 20, true, true, false, false},
        {"playerdeadr2", "Unit.Player.Dead.R.2", "", -5, -5, 0, 10, 10, 20, true, true, false, false},
        {"playerburned", "Unit.Player.Dead.R", "", -10, -10, 0, 20, 20, 20, true, true, false, false},
        {"playerblownup", "Unit.Player.BlownUp.1", "", -23, -23, 0, 46, 46, 46, true, false, true, false},
        {"spiketrap", "Unit.Spike.1", "Unit.Spike.2", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"carrot", "Unit.Carrot", "", -10, -10, 0, 20, 20, 20, true, true, false, false},
        {"fire", "Unit.Fire.1", "Unit.Fire.Small.1", -14, -4, 0, 28, 8, 16, false, true, false, false},
        {"switch", "", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"door", "", "", -16, -16, 0, 32, 32, 48, false, true, false, false},
        {"platform", "", "", -16, -16, 0, 32, 32, 10, true, false, false, true},
        {"saw", "Unit.Saw", "", -6, -32, 0, 12, 64, 32, false, false, false, true},
        {"blood", "Unit.Blood.1", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"flower", "Unit.Flower.1", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"rip", "Unit.Cross", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"arrowl", "Unit.Arrow.L", "", -7, -4, 0, 14, 8, 8, true, true, false, false},
        {"arrowr", "Unit.Arrow.R", "", -7, -4, 0, 14, 8, 8, true, true, false, false},
        {"arrowtrapl", "", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"arrowtrapr", "", "", -10, -10, 0, 20, 20, 20, false, true, false, false},
        {"spike", "Unit.Spikeball", "", -16, -16, 0, 32, 32, 20, true, false, false, true},
        {"rotfire", "Unit.Fire.1", "", -8, -8, 0, 16, 16, 10, true, true, false, false},
        {"tree", "Unit.Tree", "", -16, -16, 0, 32, 32, 48, true, true, false, false},
        {"fence", "Unit.Fence", "", -16, -16, 0, 32, 32, 30, true, true, false, false},
    };
    for (const UnitRow& row : kUnits) {
        AddUnitTypeWithSecondImage(row.kind, row.image, row.image2, row.ox, row.oy, row.oz, row.sx, row.sy, row.sz,
                                   row.castsShadow, row.removeOnHit, row.stopOnHit, row.bounceOnHit);
    }
}

TileType KindRegistry::Tile(const std::string& kind) const
{
    const auto found = tiles_.find(kind);
    // Either way a copy is returned; an unknown name gets a default record with no face names, so
    // nothing is drawn for it.
    return found != tiles_.end() ? found->second : TileType();
}

const UnitType* KindRegistry::Unit(const std::string& kind) const
{
    const auto found = units_.find(kind);
    // The pointer points into the map, so a later Add under the same name rewrites the record it
    // points to.
    return found != units_.end() ? &found->second : nullptr;
}
