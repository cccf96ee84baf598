// The object of a Tileset asset: its tiles in the order of the asset's "Tile"
// elements, each a plain tile (an image section) or an animated one. It has
// no parts.
#pragma once

#include "framework/assets/TileInfo.h"
#include "framework/assets/XAsset.h"

#include <vector>

namespace Vantor::Asset {

class XAssetTileset : public XAsset {
public:
    // Removes every tile; the result is false.
    bool Reset() override;
    void* Get(const std::string& partName) override;

    void AddSectionTile(const std::string& sectionName, int type);
    void AddAnimatedTile(const std::string& animationName, int type);

    std::vector<TileInfo>& Tiles() { return tiles_; }
    const std::vector<TileInfo>& Tiles() const { return tiles_; }

private:
    std::vector<TileInfo> tiles_;
};

}  // namespace Vantor::Asset
