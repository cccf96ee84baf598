// Free functions for 2D and 3D intersection, distance and angle questions.
// Values are 32-bit floats, 2D points Vector2 and 3D points Vector3; angles are
// in degrees. Inputs that make a divisor 0 (a zero-length edge or line, a
// quadratic with a = 0) give no defined result.
#pragma once

#include "Common/Grafik/math/Vector2.h"
#include "Common/Grafik/math/Vector3.h"

#include <span>

namespace Geometry {

// Planes and triangles (3D)

// (b - a) x (c - a), normalised.
Vector3 TriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c);
// The unbounded line through start and end against the front side of the
// triangle a, b, c; points on the edges count as inside. hit receives the
// point on the triangle's plane whenever the line is not parallel to it, even
// when the test fails afterwards.
bool LineTriangleIntersect(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b,
                           const Vector3& c, Vector3& hit);
// The same limited to the segment: the hit must lie at a parameter from 0
// (included) to 1 (excluded) along start to end.
bool SegmentTriangleIntersect(const Vector3& start, const Vector3& end, const Vector3& a, const Vector3& b,
                              const Vector3& c, Vector3& hit);
// The line form against the triangles (p0, p1, p2), then (p2, p1, p3); normal,
// when given, receives the front normal of the triangle that was hit.
bool LineQuadIntersect(const Vector3& start, const Vector3& end, const Vector3& p0, const Vector3& p1,
                       const Vector3& p2, const Vector3& p3, Vector3& hit, Vector3* normal);
float DistanceToLine3(const Vector3& p, const Vector3& a, const Vector3& b);
bool ProjectOntoLine3(const Vector3& p, const Vector3& a, const Vector3& b, Vector3& out);
// The parameter t of the foot of p on a + (b - a) t.
float LineParameter3(const Vector3& p, const Vector3& a, const Vector3& b);

// 2D

// Separating-axis test of two convex polygons, each given relative to its
// position. Touching polygons overlap.
bool PolygonsOverlap(std::span<const Vector2> polyA, const Vector2& posA, std::span<const Vector2> polyB,
                     const Vector2& posB);
// Touching circles do not overlap.
bool CirclesOverlap(const Vector2& centerA, float radiusA, const Vector2& centerB, float radiusB);
// The rectangle runs from lo to hi; a circle that only touches it does not overlap.
bool CircleOverlapsRect(const Vector2& center, float radius, const Vector2& lo, const Vector2& hi);
bool CircleOverlapsTriangle(const Vector2& center, float radius, const Vector2& a, const Vector2& b, const Vector2& c);
// True when the segment a to b comes within radius of the centre (touching counts).
bool CircleTouchesSegment(const Vector2& a, const Vector2& b, const Vector2& center, float radius);
// Points of the unbounded line through a and b on the circle: 0, 1 (out1) or 2.
int LineCircleIntersections(const Vector2& a, const Vector2& b, const Vector2& center, float radius, Vector2& out1,
                            Vector2& out2);
// Segments a to b and c to d: 0, 1 crossing or shared point (out1), or 2 ends
// of a shared stretch of collinear segments (out1, out2). Either output may be null.
int SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, Vector2* out1,
                      Vector2* out2);
// For a point known to lie on the line through a and b: whether it lies
// between them, compared on x (on y for a vertical line).
bool CollinearPointOnSegment(const Vector2& p, const Vector2& a, const Vector2& b);
// Strictly inside: points on an edge are outside.
bool PointInTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c);
// 1, -1 or 0 by the sign of (b - a) x (p - a).
int SideOfLine(const Vector2& p, const Vector2& a, const Vector2& b);
float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b);
float DistanceToLine(const Vector2& p, const Vector2& a, const Vector2& b);
bool ProjectOntoLine(const Vector2& p, const Vector2& a, const Vector2& b, Vector2& out);
// False, with out untouched, when the foot lies outside the segment.
bool ProjectOntoSegment(const Vector2& p, const Vector2& a, const Vector2& b, Vector2& out);
float LineParameter(const Vector2& p, const Vector2& a, const Vector2& b);
Vector2 MirrorAcrossLine(const Vector2& p, const Vector2& a, const Vector2& b);
// First contact within [0, maxTime) of a circle moving by velocity per time
// unit with the segment a to b (its end b excluded): time and contact point.
bool MovingCircleHitsSegment(const Vector2& center, float radius, const Vector2& velocity, const Vector2& a,
                             const Vector2& b, float maxTime, float& time, Vector2& point);

// Numbers and angles

// The smaller real root of a x^2 + b x + c; false when there is none.
bool SolveQuadratic(float a, float b, float c, float& root);
// angle moved toward target by at most step, the short way round; the result
// is not wrapped into 0 to 360.
float TurnAngleTowards(float angle, float target, float step);
// The smallest absolute difference of two angles, 0 to 180.
float AngleDifference(float a, float b);
float ReflectAngle(float surface, float angle);
// Halves round away from zero.
int RoundToInt(float x);
int Sign(int n);
// From 0 to about 3.2767 x, drawn from the project's generator.
float RandomFloat(float x);

}  // namespace Geometry
