// Plane in 3D: a point p lies on it when normal.Dot(p) + d = 0. The front side
// is the one the normal points to.
#pragma once

#include "Common/Grafik/math/Vector3.h"

struct Plane {
    Vector3 normal{0.0f, 0.0f, 1.0f};
    float d = 0.0f;

    // The plane through the triangle, its normal that of Geometry::TriangleNormal.
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed: positive on the front side.
    float Distance(const Vector3& p) const;
    // Where the unbounded line through p0 and p1 meets the plane; false when
    // the line runs parallel to it.
    bool IntersectLine(const Vector3& p0, const Vector3& p1, Vector3& hit) const;
};
