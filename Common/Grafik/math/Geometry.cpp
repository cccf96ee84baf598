/*
 * Answers intersection, distance and angle questions with free functions over Vector2 and Vector3.
 * The 3D triangle and quad tests build Plane values from the corners, let Plane find where the
 * line meets the triangle's plane, and then test that point against three inward edge planes;
 * Plane in turn takes its normal from TriangleNormal. Most 2D tests reduce to LineParameter, the
 * position of a point's foot along a to b, and use PointOnLine to turn that back into a point. No
 * function keeps state between calls; results come back through return values and reference or
 * pointer outputs.
 */
#include "Common/Grafik/math/Geometry.h"

#include "Common/Grafik/math/Plane.h"
#include "Common/core/RandomGenerator.h"

namespace Geometry {

namespace {

// The largest finite float; ProjectPolygon starts its running minimum and maximum from it.
constexpr float kLargestFloat = 3.4028235e38f;

// The plane of the triangle and its three edge planes, which face inward, so
// that a point on the plane is inside when it lies on or in front of all three.
bool TriangleTest(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b, const Vector3& c,
                  Vector3& hit, bool segmentOnly)
{
    const Plane plane = Plane::FromPoints(a, b, c);
    // n is (a - b) x (c - a), the opposite of the plane normal, so each edge plane's normal (b -
    // a) x n points into the triangle; for a (0,0,0), b (1,0,0), c (0,1,0), n is (0,0,-1), the
    // first edge normal is (0,1,0), and the hit (0.2,0.2,0) lies 0.2 in front of it.
    const Vector3 n = (a - b).Cross(c - a);
    if (!plane.IntersectLine(start, end, hit)) {
        return false;
    }
    // Back faces never report.
    if (plane.Distance(start) < 0.0f) {
        // Only the side of start decides; a start lying on the plane, at distance 0, passes.
        return false;
    }
    if (segmentOnly) {
        // Measured along the whole segment. IntersectLine has already refused
        // a segment of length 0, so the divisor is not 0.
        const Vector3 direction = end - start;
        // t is the hit's position along start to end, 0 at start and 1 at end; e.g. start (0,0,0),
        // end (0,0,4) and hit (0,0,1) give t 0.25.
        const float t = (hit - start).Dot(direction) / direction.Dot(direction);
        // A NaN t fails both comparisons and is rejected as well.
        if (!(t >= 0.0f && t < 1.0f)) {
            return false;
        }
    }
    // Inside means on or in front of all three edge planes, so points on an edge or a corner count
    // as hits.
    return Plane::FromPoints(a, b, a + n).Distance(hit) >= 0.0f &&
           Plane::FromPoints(b, c, b + n).Distance(hit) >= 0.0f && Plane::FromPoints(c, a, c + n).Distance(hit) >= 0.0f;
}

// Smallest and largest projection of the polygon's vertices on the axis,
// shifted by the polygon's position.
void ProjectPolygon(std::span<const Vector2> polygon, const Vector2& position, const Vector2& axis, float& low,
                    float& high)
{
    low = kLargestFloat;
    high = -kLargestFloat;
    for (const Vector2& vertex : polygon) {
        const float projection = vertex.Dot(axis);
        if (projection < low) {
            low = projection;
        }
        if (projection > high) {
            high = projection;
        }
    }
    // The dot product is linear, so projecting position once and adding it equals shifting every
    // vertex before projecting.
    const float offset = position.Dot(axis);
    low += offset;
    high += offset;
}

// True when one of the edges of `edges` separates the two polygons.
bool EdgeSeparates(std::span<const Vector2> edges, std::span<const Vector2> polyA, const Vector2& posA,
                   std::span<const Vector2> polyB, const Vector2& posB)
{
    for (size_t i = 0; i < edges.size(); ++i) {
        // The edge ends at vertex i and starts at the vertex before it, with vertex 0 paired with
        // the last vertex, so the closing edge is tested too.
        const Vector2& from = edges[i == 0 ? edges.size() - 1 : i - 1];
        const Vector2& to = edges[i];
        // The edge rotated a quarter turn; e.g. from (0,0) to (1,0) gives the axis (0,1).
        Vector2 axis(from.y - to.y, to.x - from.x);
        axis = axis * (1.0f / axis.Length());
        float minA, maxA, minB, maxB;
        ProjectPolygon(polyA, posA, axis, minA, maxA);
        ProjectPolygon(polyB, posB, axis, minB, maxB);
        // Strict comparisons: intervals that meet in a single value are not separated.
        if (minB > maxA || maxB < minA) {
            return true;
        }
    }
    return false;
}

Vector2 PointOnLine(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

// Squared distance from value to the interval lo to hi on one axis.
float GapSquared(float value, float lo, float hi)
{
    // e.g. value 5 on 0 to 3 gives (5 - 3)^2 = 4; a value inside the interval gives 0.
    if (value < lo) {
        return (value - lo) * (value - lo);
    }
    if (value > hi) {
        return (value - hi) * (value - hi);
    }
    return 0.0f;
}

// Into [0, 360) in one step; the remainder keeps the sign of the angle, so a
// negative one is lifted by one turn.
float WrapAngle(float angle)
{
    float wrapped = FModF(angle, 360.0f);
    if (wrapped < 0.0f) {
        // e.g. -90 becomes 270. A tiny negative remainder plus 360 can round to exactly 360 in
        // float, and this second FModF turns that into 0.
        wrapped = FModF(wrapped + 360.0f, 360.0f);
    }
    return wrapped;
}

}  // namespace

Vector3 TriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    // A degenerate triangle gives a zero vector, as Normalized leaves length 0 unchanged.
    return (b - a).Cross(c - a).Normalized();
}

bool LineTriangleIntersect(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b,
                           const Vector3& c, Vector3& hit)
{
    return TriangleTest(start, end, a, b, c, hit, false);
}

bool SegmentTriangleIntersect(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b,
                              const Vector3& c, Vector3& hit)
{
    return TriangleTest(start, end, a, b, c, hit, true);
}

bool LineQuadIntersect(const Vector3& start, const Vector3& end, const Vector3& p0, const Vector3& p1,
                       const Vector3& p2, const Vector3& p3, Vector3& hit, Vector3* normal)
{
    // The first triangle's result wins; when it fails, the second test overwrites hit.
    if (LineTriangleIntersect(start, end, p0, p1, p2, hit)) {
        if (normal != nullptr) {
            *normal = TriangleNormal(p0, p1, p2);
        }
        return true;
    }
    // The two triangles share the diagonal p1 to p2 and run along it in opposite directions, so
    // both face the same way; around the quad the corners go p0, p1, p3, p2.
    if (LineTriangleIntersect(start, end, p2, p1, p3, hit)) {
        if (normal != nullptr) {
            *normal = TriangleNormal(p2, p1, p3);
        }
        return true;
    }
    return false;
}

float LineParameter3(const Vector3& p, const Vector3& a, const Vector3& b)
{
    const Vector3 direction = b - a;
    // e.g. p (1,1,0) on a (0,0,0), b (2,0,0): (1,1,0)·(2,0,0) / 4 = 0.5.
    return (p - a).Dot(direction) / direction.Dot(direction);
}

bool ProjectOntoLine3(const Vector3& p, const Vector3& a, const Vector3& b, Vector3& out)
{
    out = a + (b - a) * LineParameter3(p, a, b);
    // Always true; the foot may lie outside a to b.
    return true;
}

float DistanceToLine3(const Vector3& p, const Vector3& a, const Vector3& b)
{
    Vector3 foot;
    ProjectOntoLine3(p, a, b, foot);
    return (p - foot).Length();
}

bool PolygonsOverlap(std::span<const Vector2> polyA, const Vector2& posA, std::span<const Vector2> polyB,
                     const Vector2& posB)
{
    // Both polygons' edge normals must be tried; the polygons overlap only when neither set shows
    // a gap.
    return !EdgeSeparates(polyA, polyA, posA, polyB, posB) && !EdgeSeparates(polyB, polyA, posA, polyB, posB);
}

bool CirclesOverlap(const Vector2& centerA, float radiusA, const Vector2& centerB, float radiusB)
{
    return centerA.DistanceTo(centerB) < radiusA + radiusB;
}

bool CircleOverlapsRect(const Vector2& center, float radius, const Vector2& lo, const Vector2& hi)
{
    // sum is the squared distance from the centre to the nearest point of the rectangle, 0 for a
    // centre inside it; e.g. centre (5,1) and rectangle (0,0) to (3,3) give 4 + 0, so radius 2
    // gives 4 < 4 and no overlap.
    const float sum = GapSquared(center.x, lo.x, hi.x) + GapSquared(center.y, lo.y, hi.y);
    return sum < radius * radius;
}

bool CircleOverlapsTriangle(const Vector2& center, float radius, const Vector2& a, const Vector2& b, const Vector2& c)
{
    // PointInTriangle covers a centre strictly inside. A centre on an edge fails that test but is
    // caught by the edge tests at distance 0. A circle that encloses the whole triangle is within
    // radius of every edge.
    return PointInTriangle(center, a, b, c) || CircleTouchesSegment(a, b, center, radius) ||
           CircleTouchesSegment(b, c, center, radius) || CircleTouchesSegment(c, a, center, radius);
}

bool CircleTouchesSegment(const Vector2& a, const Vector2& b, const Vector2& center, float radius)
{
    // Equal ends would make LineParameter divide 0 by 0.
    if (a == b) {
        return radius >= a.DistanceTo(center);
    }
    const float t = LineParameter(center, a, b);
    // Past either end the nearest point is an end; both ends are tried, so the nearer one decides.
    if (t < 0.0f || t > 1.0f) {
        return radius >= a.DistanceTo(center) || radius >= b.DistanceTo(center);
    }
    return radius >= PointOnLine(a, b, t).DistanceTo(center);
}

int LineCircleIntersections(const Vector2& a, const Vector2& b, const Vector2& center, float radius, Vector2& out1,
                            Vector2& out2)
{
    // Putting a + t(b - a) into |x - center|^2 = radius^2 gives qa t^2 + qb t + qc = 0, where qc
    // is |a - center|^2 - radius^2 written out.
    const float qa = (b - a).LengthSquared();
    const float qb = 2.0f * ((b.x - a.x) * (a.x - center.x) + (b.y - a.y) * (a.y - center.y));
    const float qc = center.x * center.x + center.y * center.y + a.x * a.x + a.y * a.y -
                     2.0f * (center.x * a.x + center.y * a.y) - radius * radius;
    const float discriminant = qb * qb - 4.0f * qa * qc;
    // out1 and out2 stay untouched when there is no point, and out2 also stays untouched when
    // there is one.
    if (discriminant < 0.0f) {
        return 0;
    }
    // Only an exact zero counts as a tangent.
    if (discriminant == 0.0f) {
        out1 = PointOnLine(a, b, -qb / (2.0f * qa));
        return 1;
    }
    const float root = SqrtF(discriminant);
    // e.g. a (-2,0), b (2,0) and the unit circle at the origin give qa 16, qb -16, qc 3 and
    // discriminant 64, so t 0.75 gives out1 (1,0) and t 0.25 gives out2 (-1,0).
    out1 = PointOnLine(a, b, (-qb + root) / (2.0f * qa));
    out2 = PointOnLine(a, b, (-qb - root) / (2.0f * qa));
    return 2;
}

int SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, Vector2* out1,
                      Vector2* out2)
{
    const Vector2 p = b - a;
    const Vector2 q = d - c;
    const Vector2 r = a - c;
    // Solving a + p ua = c + q ub with r = a - c gives ua = (q x r) / (p x q) and ub = (p x r) /
    // (p x q).
    const float denominator = p.Cross(q);
    // A denominator smaller than 1e-6 in size is treated as parallel; such nearly parallel pairs
    // then report only when they are exactly collinear.
    if (AbsF(denominator) >= 1e-6f) {
        const float ua = q.Cross(r) / denominator;
        const float ub = p.Cross(r) / denominator;
        // Both ranges are inclusive, so meeting at an end counts.
        if (ua < 0.0f || ua > 1.0f || ub < 0.0f || ub > 1.0f) {
            return 0;
        }
        if (out1 != nullptr) {
            *out1 = a + p * ua;
        }
        return 1;
    }
    // Parallel but on different lines.
    if (p.Cross(r) != 0.0f || q.Cross(r) != 0.0f) {
        return 0;
    }

    // Collinear.
    const float lengthP = p.Dot(p);
    const float lengthQ = q.Dot(q);
    Vector2 single;
    // Both segments are single points, which meet only when equal.
    if (lengthP == 0.0f && lengthQ == 0.0f) {
        if (a != c) {
            return 0;
        }
        single = a;
    } else if (lengthQ == 0.0f) {
        if (!CollinearPointOnSegment(c, a, b)) {
            return 0;
        }
        single = c;
    } else if (lengthP == 0.0f) {
        if (!CollinearPointOnSegment(a, c, d)) {
            return 0;
        }
        single = a;
    } else {
        // a and b are placed along c + q s, measured on x unless q is vertical; e.g. a (0,0), b
        // (4,0), c (2,0), d (6,0) give sa -0.5 and sb 0.5, clipped to 0 and 0.5, so out1 is (2,0),
        // out2 is (4,0) and the result is 2.
        const bool onX = q.x != 0.0f;
        const float sa = onX ? (a - c).x / q.x : (a - c).y / q.y;
        const float sb = onX ? (b - c).x / q.x : (b - c).y / q.y;
        float s0 = sa < sb ? sa : sb;
        float s1 = sa < sb ? sb : sa;
        // [s0, s1] must overlap c to d's own range 0 to 1; touching ends count.
        if (s0 > 1.0f || s1 < 0.0f) {
            return 0;
        }
        if (s0 < 0.0f) {
            s0 = 0.0f;
        }
        if (s1 > 1.0f) {
            s1 = 1.0f;
        }
        if (out1 != nullptr) {
            *out1 = c + q * s0;
        }
        // Ranges that meet in one value give a single shared point.
        if (s0 == s1) {
            return 1;
        }
        if (out2 != nullptr) {
            *out2 = c + q * s1;
        }
        return 2;
    }
    if (out1 != nullptr) {
        *out1 = single;
    }
    return 1;
}

bool CollinearPointOnSegment(const Vector2& p, const Vector2& a, const Vector2& b)
{
    // Both orders are tested, so a may lie on either side of b.
    if (a.x != b.x) {
        return (a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x);
    }
    return (a.y <= p.y && p.y <= b.y) || (b.y <= p.y && p.y <= a.y);
}

bool PointInTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    // Each e is the cross product of an edge with the vector to p. p is inside when all three have
    // the same sign, either sign, so both windings work; any zero puts p on an edge, which counts
    // as outside.
    const float e1 = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
    const float e2 = (p.y - b.y) * (c.x - b.x) - (p.x - b.x) * (c.y - b.y);
    const float e3 = (p.y - c.y) * (a.x - c.x) - (p.x - c.x) * (a.y - c.y);
    return e1 * e2 > 0.0f && e2 * e3 > 0.0f;
}

int SideOfLine(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const float s = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // e.g. a (0,0), b (1,0), p (0,1) give s 1 and the result 1; p on the line gives 0.
    return s > 0.0f ? 1 : (s < 0.0f ? -1 : 0);
}

float LineParameter(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const Vector2 direction = b - a;
    // Unclamped: negative before a, above 1 past b.
    return (p - a).Dot(direction) / direction.Dot(direction);
}

float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b)
{
    // t below 0 or above 1 puts the foot beyond an end, and that end's distance is taken instead.
    const float t = LineParameter(p, a, b);
    if (t < 0.0f) {
        return p.DistanceTo(a);
    }
    if (t > 1.0f) {
        return p.DistanceTo(b);
    }
    return p.DistanceTo(PointOnLine(a, b, t));
}

float DistanceToLine(const Vector2& p, const Vector2& a, const Vector2& b)
{
    return p.DistanceTo(PointOnLine(a, b, LineParameter(p, a, b)));
}

bool ProjectOntoLine(const Vector2& p, const Vector2& a, const Vector2& b, Vector2& out)
{
    out = PointOnLine(a, b, LineParameter(p, a, b));
    return true;
}

bool ProjectOntoSegment(const Vector2& p, const Vector2& a, const Vector2& b, Vector2& out)
{
    const float t = LineParameter(p, a, b);
    // Ends are included: t of exactly 0 or 1 still projects.
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    out = PointOnLine(a, b, t);
    return true;
}

Vector2 MirrorAcrossLine(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const Vector2 foot = PointOnLine(a, b, LineParameter(p, a, b));
    // foot + (foot - p); e.g. p (1,1) across the x axis has its foot at (1,0) and mirrors to
    // (1,-1).
    return foot * 2.0f - p;
}

bool MovingCircleHitsSegment(const Vector2& center, float radius, const Vector2& velocity, const Vector2& a,
                             const Vector2& b, float maxTime, float& time, Vector2& point)
{
    const Vector2 p = b - a;
    const Vector2 w = a - center;
    const float pp = p.Dot(p);
    const float vv = velocity.Dot(velocity);
    const float pv = p.Dot(velocity);
    const float pw = p.Dot(w);
    // Up to sign, the quadratic sets the squared distance of the moving centre from the unbounded
    // line through a and b equal to radius^2, both sides multiplied by pp; negating every
    // coefficient leaves the roots unchanged.
    const float qa = pv * pv - vv * pp;
    const float qb = 2.0f * pp * velocity.Dot(w) - 2.0f * pv * pw;
    const float qc = (radius * radius - w.Dot(w)) * pp + pw * pw;
    float t = 0.0f;
    // Only the smaller root comes back, so a circle already within radius of the line at time 0
    // gets a negative t and reports no hit.
    if (!SolveQuadratic(qa, qb, qc, t)) {
        return false;
    }
    if (!(t >= 0.0f && t < maxTime)) {
        return false;
    }
    // s is where the moving centre's foot falls along a to b at time t, so contact counts only
    // where that foot lies from a up to, not including, b; touching an end from beyond it is not
    // found.
    const float s = (t * pv - pw) / pp;
    if (!(s >= 0.0f && s < 1.0f)) {
        return false;
    }
    time = t;
    point = a + p * s;
    return true;
}

bool SolveQuadratic(float a, float b, float c, float& root)
{
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) {
        return false;
    }
    const float e = 0.5f / a;
    if (discriminant == 0.0f) {
        root = -b * e;
        return true;
    }
    const float s = SqrtF(discriminant);
    // e.g. a 1, b -3, c 2: discriminant 1, roots 2 and 1, so root is 1. Taking the smaller of the
    // two computed values works for either sign of a.
    const float first = e * (s - b);
    const float second = e * (-b - s);
    root = first < second ? first : second;
    return true;
}

float TurnAngleTowards(float angle, float target, float step)
{
    // When the angles are more than half a turn apart, angle moves by a full turn so that the
    // short way becomes a plain comparison; e.g. 350 toward 10 becomes -10, and a step of 5 then
    // gives -5.
    if (AbsF(angle - target) > 180.0f) {
        angle += angle < target ? 360.0f : -360.0f;
    }
    if (target > angle) {
        angle += step;
        // Clamped so that the step never passes target.
        if (angle > target) {
            angle = target;
        }
    } else if (target < angle) {
        angle -= step;
        if (angle < target) {
            angle = target;
        }
    }
    return angle;
}

float AngleDifference(float a, float b)
{
    // Both angles lie in [0, 360), so c lies in (-360, 360) and one of c, c + 360 and c - 360 is
    // the short way; e.g. 350 and 10 give 340, 700 and 20, so the result is 20.
    const float c = WrapAngle(a) - WrapAngle(b);
    float best = AbsF(c);
    const float up = AbsF(c + 360.0f);
    const float down = AbsF(c - 360.0f);
    if (up < best) {
        best = up;
    }
    if (down < best) {
        best = down;
    }
    return best;
}

// e.g. surface 0 and angle 30 give 150; surface 90 and angle 30 give 330. The result is not
// wrapped.
float ReflectAngle(float surface, float angle) { return 2.0f * surface - angle + 180.0f; }

int RoundToInt(float x)
{
    // The cast truncates toward zero, so adding 0.5 to the magnitude rounds halves away from zero:
    // -2.5 becomes -3.
    const int magnitude = static_cast<int>(AbsF(x) + 0.5f);
    return x < 0.0f ? -magnitude : magnitude;
}

int Sign(int n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }

float RandomFloat(float x) { return static_cast<float>(Osk::rand()) / 10000.0f * x; }

}  // namespace Geometry
