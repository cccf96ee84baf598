/*
 * Collects tiles in the order added; each add fills only its own name, leaving the other name
 * empty and the animation position at zero.
 */
#include "framework/assets/XAssetTileset.h"

namespace Vantor::Asset {

bool XAssetTileset::Reset()
{
    tiles_.clear();
    return false;
}

void* XAssetTileset::Get(const std::string&) { return nullptr; }

void XAssetTileset::AddSectionTile(const std::string& sectionName, int type)
{
    TileInfo tile;
    tile.sectionName = sectionName;
    tile.type = type;
    tiles_.push_back(tile);
}

void XAssetTileset::AddAnimatedTile(const std::string& animationName, int type)
{
    TileInfo tile;
    tile.animationName = animationName;
    tile.type = type;
    tiles_.push_back(tile);
}

}  // namespace Vantor::Asset
