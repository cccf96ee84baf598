// One tile of a tile set: either a plain tile showing an image section or an
// animated tile running an animation, with the game's tile type.
#pragma once

#include "framework/assets/AnimationPosition.h"

#include <string>

namespace Vantor::Asset {

struct TileInfo {
    std::string animationName;  // empty for a plain tile
    AnimationPosition position;
    std::string sectionName;  // empty for an animated tile
    int type = 0;
};

}  // namespace Vantor::Asset
