// One unit kind: the pictures, the collision box and the reaction to a
// blocked move that every object spawned of the kind starts with.
#pragma once

#include "Common/Grafik/math/IntBox.h"

#include <string>

struct UnitType {
    UnitType() = default;
    UnitType(const IntBox& box_, const std::string& image_, const std::string& image2_, bool removeOnHit_,
             bool stopOnHit_, bool bounceOnHit_)
        : image(image_), image2(image2_), box(box_), stopOnHit(stopOnHit_), bounceOnHit(bounceOnHit_),
          removeOnHit(removeOnHit_)
    {}

    std::string image;   // empty = none
    std::string image2;  // empty = none
    // Offset from the unit's position and size, in pixels.
    IntBox box;
    bool castsShadow = true;
    bool stopOnHit = false;
    bool bounceOnHit = false;
    bool removeOnHit = false;
};
