// Three-component float vector: positions, directions and normals of the 3D
// level drawing, the camera and the meshes. A plain value with no heap memory.
#pragma once

#include "Common/Grafik/math/FloatMath.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3& Clear()
    {
        x = y = z = 0.0f;
        return *this;
    }
    Vector3& Set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }
    Vector3& SetFrom(const float& x_, const float& y_, const float& z_) { return Set(x_, y_, z_); }

    Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    // The divisor is not checked.
    Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3 Negated() const { return {-x, -y, -z}; }

    float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 Cross(const Vector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return SqrtF(LengthSquared()); }

    // A vector of length 0 is left as it is.
    Vector3& Normalize()
    {
        const float length = Length();
        if (length > 0.0f) {
            *this /= length;
        }
        return *this;
    }
    Vector3 Normalized() const
    {
        Vector3 copy = *this;
        return copy.Normalize();
    }

    // 0 is x, 1 is y, anything else z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

inline Vector3 operator*(const float& s, const Vector3& v) { return v * s; }
