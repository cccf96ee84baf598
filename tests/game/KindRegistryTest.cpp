/*
 * Checks the kind tables that KindRegistry holds: a fresh registry gets AddGameKinds, then each
 * tile and unit kind is looked up by name and its fields are compared with a table row. Tile
 * returns a TileType by value, and for a name never added it gives one that is solid, not
 * see-through and has empty faces. Unit returns a pointer that is null for an unknown name. Two
 * smaller tests call AddTileType and AddUnitType directly to pin how a repeated name and the order
 * of the boolean arguments are handled.
 */
#include "game/level/KindRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(KindRegistry, TileKinds)
{
    // One expected tile kind: the top image is checked on both the top and bottom faces, and the
    // side image on the front, left and right faces.
    struct Row {
        const char* kind;
        const char* top;
        const char* side;
        bool solid, seeThrough;
    };
    // Empty.Barrier is the only row that is both solid and see-through, and plain Empty is
    // neither; every other row is solid and opaque.
    const Row rows[] = {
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
    KindRegistry kinds;
    kinds.AddGameKinds();
    // The count check means AddGameKinds registers no tile kind beyond these rows, so a new game
    // tile needs a new row here.
    EXPECT_EQ(kinds.Tiles().size(), std::size(rows));
    for (const Row& row : rows) {
        // The same expectations run for every row, so the trace tags each failure with the kind
        // name.
        SCOPED_TRACE(row.kind);
        const TileType tile = kinds.Tile(row.kind);
        EXPECT_EQ(tile.face[TileType::kTop], row.top);
        // No row lists a bottom image of its own, so the bottom face is checked against the top
        // image.
        EXPECT_EQ(tile.face[TileType::kBottom], row.top);
        EXPECT_EQ(tile.face[TileType::kFront], row.side);
        EXPECT_EQ(tile.face[TileType::kLeft], row.side);
        EXPECT_EQ(tile.face[TileType::kRight], row.side);
        EXPECT_EQ(tile.solid, row.solid);
        EXPECT_EQ(tile.seeThrough, row.seeThrough);
    }
    // Lava is never registered, so this pins the fallback that Tile returns for an unknown name.
    const TileType unknown = kinds.Tile("Lava");
    EXPECT_TRUE(unknown.solid);
    EXPECT_FALSE(unknown.seeThrough);
    EXPECT_TRUE(unknown.face[TileType::kTop].empty());
}

TEST(KindRegistry, AddTileTypeTakesAnOwnBottom)
{
    KindRegistry kinds;
    // Adding an existing name replaces that entry, so the count stays at 1. An empty bottom
    // argument makes the bottom reuse the top (here top2), and a non-empty one is taken as given
    // (under).
    kinds.AddTileType("Stone", "top", "side", "under");
    kinds.AddTileType("Stone", "top2", "side2", "");
    EXPECT_EQ(kinds.Tile("Stone").face[TileType::kBottom], "top2");
    kinds.AddTileType("Stone", "top", "side", "under");
    EXPECT_EQ(kinds.Tile("Stone").face[TileType::kBottom], "under");
    EXPECT_EQ(kinds.Tiles().size(), 1u);
}

TEST(KindRegistry, UnitKinds)
{
    // One expected unit kind: the two image names, the box origin (ox, oy, oz) and size (sx, sy,
    // sz), then the hit flags in the order shadow, remove, stop, bounce.
    struct Row {
        const char* kind;
        const char* image;
        const char* image2;
        int ox, oy, oz, sx, sy, sz;
        bool shadow, remove, stop, bounce;
    };
    // In every row the origin is minus half the size, so each box is centred on the unit in x and
    // y and starts at z 0; for fire, -14 over 28 and -4 over 8.
    const Row rows[] = {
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
    KindRegistry kinds;
    kinds.AddGameKinds();
    // Equal counts mean no unit kind is registered without a row here.
    EXPECT_EQ(kinds.Units().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const UnitType* unit = kinds.Unit(row.kind);
        // ASSERT ends this row before the dereferences below if the kind is absent.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->image, row.image);
        EXPECT_EQ(unit->image2, row.image2);
        EXPECT_EQ(unit->box.X(), row.ox);
        EXPECT_EQ(unit->box.Y(), row.oy);
        EXPECT_EQ(unit->box.Z(), row.oz);
        EXPECT_EQ(unit->box.SizeX(), row.sx);
        EXPECT_EQ(unit->box.SizeY(), row.sy);
        EXPECT_EQ(unit->box.SizeZ(), row.sz);
        EXPECT_EQ(unit->castsShadow, row.shadow);
        EXPECT_EQ(unit->removeOnHit, row.remove);
        EXPECT_EQ(unit->stopOnHit, row.stop);
        EXPECT_EQ(unit->bounceOnHit, row.bounce);
    }
    // Unit must answer null for these names rather than a default entry.
    for (const char* missing : {"cross", "exit", "indy"}) {
        EXPECT_EQ(kinds.Unit(missing), nullptr) << missing;
    }
}

TEST(KindRegistry, AddUnitTypeFlagOrder)
{
    // Shadow, remove, stop, bounce: each flag lands in its own field.
    KindRegistry kinds;
    // Each of a, b and c sets exactly one of the last three flags true, so swapped parameters in
    // AddUnitType show up as the wrong field being set. d goes through the second-image variant
    // and checks that it takes the same flag order plus image2.
    kinds.AddUnitType("a", "A", 1, 2, 3, 4, 5, 6, false, false, false, true);
    kinds.AddUnitType("b", "B", 1, 2, 3, 4, 5, 6, false, false, true, false);
    kinds.AddUnitType("c", "C", 1, 2, 3, 4, 5, 6, false, true, false, false);
    kinds.AddUnitTypeWithSecondImage("d", "D", "D2", 1, 2, 3, 4, 5, 6, true, false, false, false);
    EXPECT_TRUE(kinds.Unit("a")->bounceOnHit && !kinds.Unit("a")->stopOnHit && !kinds.Unit("a")->removeOnHit);
    EXPECT_TRUE(kinds.Unit("b")->stopOnHit && !kinds.Unit("b")->bounceOnHit && !kinds.Unit("b")->removeOnHit);
    EXPECT_TRUE(kinds.Unit("c")->removeOnHit && !kinds.Unit("c")->stopOnHit && !kinds.Unit("c")->castsShadow);
    EXPECT_TRUE(kinds.Unit("d")->castsShadow);
    EXPECT_EQ(kinds.Unit("d")->image2, "D2");
}

}  // namespace
