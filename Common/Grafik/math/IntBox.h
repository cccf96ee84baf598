// Integer box in whole pixels: a position and a size, covering position to
// position + size on each axis with the far faces excluded. The game's
// collision boxes.
#pragma once

#include "Common/Grafik/math/IntVector3.h"

struct IntBox {
    IntVector3 position;
    IntVector3 size;

    IntBox& Set(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height, int32_t depth)
    {
        position.Set(x, y, z);
        size.Set(width, height, depth);
        return *this;
    }

    IntBox& Translate(int32_t dx, int32_t dy, int32_t dz)
    {
        position = position + IntVector3(dx, dy, dz);
        return *this;
    }

    // Strict overlap on all three axes: boxes that only share a face do not
    // intersect.
    bool Intersects(const IntBox& other) const;

    int32_t X() const { return position.x; }
    int32_t Y() const { return position.y; }
    int32_t Z() const { return position.z; }
    int32_t SizeX() const { return size.x; }
    int32_t SizeY() const { return size.y; }
    int32_t SizeZ() const { return size.z; }
};
