// Two-component float vector: the points of the 2D geometry tests and the
// (u, v) texture coordinates of the mesh.
#pragma once

#include "Common/Grafik/math/FloatMath.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2& Clear()
    {
        x = y = 0.0f;
        return *this;
    }
    Vector2& Set(const float& x_, const float& y_)
    {
        x = x_;
        y = y_;
        return *this;
    }

    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return !(*this == v); }

    float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
    // The z of the 3D cross product of the two vectors lying in the plane z = 0.
    float Cross(const Vector2& v) const { return x * v.y - y * v.x; }
    float LengthSquared() const { return x * x + y * y; }
    float Length() const { return SqrtF(LengthSquared()); }
    float DistanceTo(const Vector2& v) const { return (v - *this).Length(); }
};

inline Vector2 operator*(const float& s, const Vector2& v) { return v * s; }
