/*
 * Tracks min and max per axis and grows them point by point in Extend; the reset state puts min
 * above max, so IsEmpty holds until something is added. TransformCorners writes the eight
 * matrix-transformed corners into a separate array and marks them valid. Only Extend(box) reads
 * that flag; Translate, Grow and Set leave the corners as they are. The static IntersectRay works
 * on any lo/hi pair, and IntersectSegment feeds it this box's min and max.
 */
#include "Common/Grafik/math/BoundingBox.h"

namespace {

// The largest finite float; Reset and IntersectRay start their ranges from it.
constexpr float kLargestFloat = 3.4028235e38f;

}  // namespace

BoundingBox::BoundingBox() { Reset(); }

void BoundingBox::Reset()
{
    cornersValid = false;
    minimum.Set(kLargestFloat, kLargestFloat, kLargestFloat);
    maximum.Set(-kLargestFloat, -kLargestFloat, -kLargestFloat);
}

void BoundingBox::Extend(const Vector3& point)
{
    for (int axis = 0; axis < 3; ++axis) {
        // The two tests are independent, so the first point added to an empty box sets both min
        // and max. Example: extending the empty box by (1, 2, 3) makes min = max = (1, 2, 3).
        if (point[axis] < minimum[axis]) {
            minimum[axis] = point[axis];
        }
        if (point[axis] > maximum[axis]) {
            maximum[axis] = point[axis];
        }
    }
}

void BoundingBox::Extend(const BoundingBox& box)
{
    // The empty box's min and max lie at the far ends of the float range and
    // would stretch this box over everything.
    if (box.IsEmpty()) {
        return;
    }
    // Transformed corners can lie outside the untransformed min and max, so they are used whenever
    // they were stored.
    if (box.cornersValid) {
        for (const Vector3& corner : box.corners) {
            Extend(corner);
        }
    } else {
        Extend(box.minimum);
        Extend(box.maximum);
    }
}

// A box of a single point, with min equal to max, is not empty.
bool BoundingBox::IsEmpty() const { return minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z; }

Vector3 BoundingBox::Corner(unsigned i) const { return i < 8 ? corners[i] : Vector3(); }

void BoundingBox::TransformCorners(const Matrix4& matrix)
{
    const float x0 = minimum.x, y0 = minimum.y, z0 = minimum.z;
    const float x1 = maximum.x, y1 = maximum.y, z1 = maximum.z;
    // The first four corners lie at x0 and the last four at x1, each four going round y and z in
    // the same order.
    const Vector3 box[8] = {
        {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0},
    };
    for (int i = 0; i < 8; ++i) {
        matrix.TransformCoord(box[i], corners[i]);
    }
    cornersValid = true;
}

void BoundingBox::Translate(const Vector3& v)
{
    minimum += v;
    maximum += v;
}

void BoundingBox::Grow(float dx, float dy, float dz)
{
    const Vector3 half(dx * 0.5f, dy * 0.5f, dz * 0.5f);
    minimum = minimum - half;
    // Example: Grow(2, 0, 0) on x from 0 to 4 gives -1 to 5.
    maximum += half;
}

void BoundingBox::Set(float x, float y, float z, float sizeX, float sizeY, float sizeZ)
{
    minimum.Set(x, y, z);
    maximum.Set(x + sizeX, y + sizeY, z + sizeZ);
}

void BoundingBox::SetFromIntBox(const IntBox& box)
{
    minimum.Set(static_cast<float>(box.X()), static_cast<float>(box.Y()), static_cast<float>(box.Z()));
    maximum = minimum + Vector3(static_cast<float>(box.SizeX()), static_cast<float>(box.SizeY()),
                                static_cast<float>(box.SizeZ()));
}

bool BoundingBox::Intersects(const BoundingBox& other) const
{
    for (int axis = 0; axis < 3; ++axis) {
        // Example: this box on x from 0 to 1 and the other from 1 to 2 pass, since 2 >= 0 and 1 <=
        // 1.
        if (!(other.maximum[axis] >= minimum[axis] && other.minimum[axis] <= maximum[axis])) {
            return false;
        }
    }
    return true;
}

bool BoundingBox::Contains(const Vector3& point) const
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!(minimum[axis] <= point[axis] && point[axis] < maximum[axis])) {
            return false;
        }
    }
    return true;
}

bool BoundingBox::IntersectRay(const Vector3& origin, const Vector3& direction, const Vector3& lo, const Vector3& hi,
                               Vector3& nearPoint, int& nearFace, Vector3& farPoint, int& farFace)
{
    float tNear = -kLargestFloat;
    float tFar = kLargestFloat;
    nearFace = kNoFace;
    farFace = kNoFace;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float l = lo[axis];
        const float h = hi[axis];
        // A direction of 0 on an axis runs parallel to that slab; the line meets the box only if
        // the origin lies within lo to hi there, and dividing would give infinities.
        if (d == 0.0f) {
            if (l > o || h < o) {
                return false;
            }
            continue;
        }
        const float r = 1.0f / d;
        const float t1 = (l - o) * r;
        const float t2 = (h - o) * r;
        const int lowFace = 2 * axis + 1;
        const int highFace = 2 * axis + 2;
        // A negative direction swaps the parameters, so the high face is entered first. Example:
        // origin x 5, direction -1, lo 0, hi 2 give t1 = 5 and t2 = 3; near is t 3 at face 2, far
        // is t 5 at face 1.
        const bool reversed = t2 < t1;
        const float nearT = reversed ? t2 : t1;
        const float farT = reversed ? t1 : t2;
        if (nearT > tNear) {
            tNear = nearT;
            nearFace = reversed ? highFace : lowFace;
        }
        if (farT < tFar) {
            tFar = farT;
            farFace = reversed ? lowFace : highFace;
        }
        // Across the axes, the latest entry and the earliest exit are kept. An exit behind the
        // origin, or before the entry, means no hit; a negative entry just means the origin is
        // inside.
        if (tFar < tNear || tFar < 0.0f) {
            return false;
        }
    }
    nearPoint = origin + direction * tNear;
    farPoint = origin + direction * tFar;
    return true;
}

bool BoundingBox::IntersectSegment(const Vector3& start, const Vector3& end, Vector3& nearPoint, int& nearFace,
                                   Vector3& farPoint, int& farFace) const
{
    // The direction is not normalised, so t = 1 falls on the end point.
    if (IntersectRay(start, end - start, minimum, maximum, nearPoint, nearFace, farPoint, farFace)) {
        return true;
    }
    nearPoint.Clear();
    farPoint.Clear();
    return false;
}

bool BoundingBox::IntersectSegment(const Vector3& start, const Vector3& end, Vector3& nearPoint,
                                   Vector3& farPoint) const
{
    int nearFace = kNoFace;
    int farFace = kNoFace;
    return IntersectSegment(start, end, nearPoint, nearFace, farPoint, farFace);
}
