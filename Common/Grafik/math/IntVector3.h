// Three-component integer vector: positions and sizes in whole pixels of the
// game world.
#pragma once

#include <cstdint>

struct IntVector3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    IntVector3() = default;
    IntVector3(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

    IntVector3& Clear()
    {
        x = y = z = 0;
        return *this;
    }
    IntVector3& Set(int32_t x_, int32_t y_, int32_t z_)
    {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }
    IntVector3& SetFrom(const int32_t& x_, const int32_t& y_, const int32_t& z_) { return Set(x_, y_, z_); }

    IntVector3 operator+(const IntVector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
};
