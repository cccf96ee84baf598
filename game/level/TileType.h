// One tile kind: the texture-section names of its five drawable faces and
// whether it blocks movement. The level copies the record into every stack
// that holds the kind, so hiding a face changes that one tile only.
#pragma once

#include <string>

struct TileType {
    enum Face : int { kTop = 0, kBottom = 1, kFront = 2, kLeft = 3, kRight = 4, kFaceCount = 5 };

    // An empty name is a face that is not drawn.
    std::string face[kFaceCount];
    bool solid = true;
    // Neighbouring faces that touch this tile from above or below stay visible.
    bool seeThrough = false;
};
