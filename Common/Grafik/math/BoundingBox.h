// Axis-aligned float box with an optional set of eight transformed corners.
// A mesh keeps one over its vertices; the framework hands out the box stored
// with a mesh asset. The empty box has min at the largest float and max at its
// negative, so that the first point it is extended by becomes both.
#pragma once

#include "Common/Grafik/math/IntBox.h"
#include "Common/Grafik/math/Matrix4.h"
#include "Common/Grafik/math/Vector3.h"

class BoundingBox {
public:
    // Ray faces: 1 low x, 2 high x, 3 low y, 4 high y, 5 low z, 6 high z.
    static constexpr int kNoFace = 0;

    BoundingBox();

    void Reset();
    void Extend(const Vector3& point);
    // Uses the other box's transformed corners when it has them. An empty box
    // adds nothing.
    void Extend(const BoundingBox& box);

    Vector3 Min() const { return minimum; }
    Vector3 Max() const { return maximum; }
    float SizeX() const { return maximum.x - minimum.x; }
    float SizeY() const { return maximum.y - minimum.y; }
    float SizeZ() const { return maximum.z - minimum.z; }
    Vector3 Size() const { return maximum - minimum; }
    Vector3 Center() const { return (minimum + maximum) * 0.5f; }
    // Corner i (0 to 7) as TransformCorners left it; (0, 0, 0) for any other i.
    Vector3 Corner(unsigned i) const;

    // Stores the eight corners through the matrix; min and max stay.
    void TransformCorners(const Matrix4& matrix);
    // Moves min and max; the transformed corners stay where they are.
    void Translate(const Vector3& v);
    // Grows by the given amounts in total, half on each side.
    void Grow(float dx, float dy, float dz);
    void Set(float x, float y, float z, float sizeX, float sizeY, float sizeZ);
    void SetFromIntBox(const IntBox& box);

    // Touching boxes intersect.
    bool Intersects(const BoundingBox& other) const;
    // Half-open: min is inside, max is not.
    bool Contains(const Vector3& point) const;

    // Slab test of the line origin + direction x t against the box lo to hi.
    // The entry may lie behind the origin and t is not limited. On success the
    // points at the entry and exit parameters and their faces are written; on
    // failure the faces hold what the axes tested so far found.
    static bool IntersectRay(const Vector3& origin, const Vector3& direction, const Vector3& lo, const Vector3& hi,
                             Vector3& nearPoint, int& nearFace, Vector3& farPoint, int& farFace);
    // The ray from start along end - start against this box; a box beyond the
    // end point counts too. On failure both points are (0, 0, 0).
    bool IntersectSegment(const Vector3& start, const Vector3& end, Vector3& nearPoint, int& nearFace,
                          Vector3& farPoint, int& farFace) const;
    bool IntersectSegment(const Vector3& start, const Vector3& end, Vector3& nearPoint, Vector3& farPoint) const;

private:
    bool IsEmpty() const;

    Vector3 minimum;
    Vector3 maximum;
    Vector3 corners[8];
    bool cornersValid = false;
};
