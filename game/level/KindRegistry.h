// The game's tile kinds and unit kinds by name, which the level reads to
// build its tile stacks and to spawn units. The game's start-up fills it with
// AddGameKinds; tests and tools can fill it without the application.
#pragma once

#include "game/level/TileType.h"
#include "game/level/UnitType.h"

#include <map>
#include <string>

class KindRegistry {
public:
    // Face 0 = top, face 1 = bottom (the top when bottom is empty), faces 2
    // to 4 = side; solid, not see-through. Replaces an earlier kind.
    void AddTileType(const std::string& kind, const std::string& top, const std::string& side,
                     const std::string& bottom);
    // The flags come in this order, which differs from UnitType's fields.
    void AddUnitType(const std::string& kind, const std::string& image, int offsetX, int offsetY, int offsetZ,
                     int sizeX, int sizeY, int sizeZ, bool castsShadow, bool removeOnHit, bool stopOnHit,
                     bool bounceOnHit);
    void AddUnitTypeWithSecondImage(const std::string& kind, const std::string& image, const std::string& image2,
                                    int offsetX, int offsetY, int offsetZ, int sizeX, int sizeY, int sizeZ,
                                    bool castsShadow, bool removeOnHit, bool stopOnHit, bool bounceOnHit);

    // The 9 tile kinds and 26 unit kinds of the game, in their order.
    void AddGameKinds();

    // The default record (no faces, solid, not see-through) for an unknown name.
    TileType Tile(const std::string& kind) const;
    // Null for an unknown name.
    const UnitType* Unit(const std::string& kind) const;

    const std::map<std::string, TileType>& Tiles() const { return tiles_; }
    const std::map<std::string, UnitType>& Units() const { return units_; }

private:
    std::map<std::string, TileType> tiles_;
    std::map<std::string, UnitType> units_;
};
