/*
 * Builds planes from three points through Geometry::TriangleNormal and answers signed distance and
 * where a line crosses; Geometry's triangle tests rely on both.
 */
#include "Common/Grafik/math/Plane.h"

#include "Common/Grafik/math/Geometry.h"

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c)
{
    Plane plane;
    plane.normal = Geometry::TriangleNormal(a, b, c);
    plane.d = -plane.normal.Dot(a);
    return plane;
}

float Plane::Distance(const Vector3& p) const { return normal.Dot(p) + d; }

bool Plane::IntersectLine(const Vector3& p0, const Vector3& p1, Vector3& hit) const
{
    const Vector3 direction = p1 - p0;
    const float distance = normal.Dot(p0) + d;
    const float denominator = normal.Dot(direction);
    if (denominator == 0.0f) {
        return false;
    }
    // The parameter along p0 to p1 is not limited to 0 to 1; e.g. distance 2 and denominator -4
    // give 0.5.
    hit = p0 + direction * (-distance / denominator);
    return true;
}
