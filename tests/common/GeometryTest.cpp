/*
 * Checks the Plane type and the Geometry helpers: plane and triangle hits in 3D, overlap tests for
 * 2D polygons and circles, intersections of lines, segments and circles, distances and
 * projections, a moving-circle contact, and angle and number helpers. Table-driven cases run
 * either through gtest value-parameterised suites, named by each case's name field, or through
 * local case arrays. Near compares vectors within a tolerance. A tolerance of 0 checks that an
 * output was left exactly as seeded, usually at 9, 9, 9, which is how the tests tell whether a
 * function wrote an output when it failed.
 */
#include "Common/Grafik/math/Geometry.h"
#include "Common/Grafik/math/Plane.h"
#include "Common/core/RandomGenerator.h"

#include "GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using testsupport::Near;

// gtest names each instance by the returned string, so every case name must be unique and use only
// letters, digits and underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Planes and triangles

TEST(PlaneTest, NewPlaneIsZEqualsZero)
{
    const Plane plane;
    EXPECT_TRUE(Near(plane.normal, {0, 0, 1}, 0.0f));
    EXPECT_EQ(plane.d, 0.0f);
}

TEST(PlaneTest, FromPointsGivesASignedDistance)
{
    // The three points wind counter-clockwise seen from +z, giving normal +z and d = -2, so
    // Distance is z - 2: 1 at z = 3 and -3 at z = -1.
    const Plane plane = Plane::FromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2});
    EXPECT_TRUE(Near(plane.normal, {0, 0, 1}));
    EXPECT_FLOAT_EQ(plane.d, -2.0f);
    EXPECT_FLOAT_EQ(plane.Distance({5, 5, 3}), 1.0f);
    EXPECT_FLOAT_EQ(plane.Distance({5, 5, -1}), -3.0f);
}

TEST(PlaneTest, IntersectLineIsUnboundedAndRefusesAParallelLine)
{
    const Plane plane = Plane::FromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2});
    Vector3 hit(9, 9, 9);
    // The points (1, 1, 5) and (1, 1, 4) only fix a direction; the plane at z = 2 lies beyond both
    // and is still hit.
    ASSERT_TRUE(plane.IntersectLine({1, 1, 5}, {1, 1, 4}, hit));
    EXPECT_TRUE(Near(hit, {1, 1, 2}));
    hit.Set(9, 9, 9);
    // A line at constant z = 5 runs parallel, and two equal points give no direction; both fail
    // without writing hit.
    EXPECT_FALSE(plane.IntersectLine({0, 0, 5}, {3, 1, 5}, hit));
    EXPECT_FALSE(plane.IntersectLine({0, 0, 5}, {0, 0, 5}, hit));
    EXPECT_TRUE(Near(hit, {9, 9, 9}, 0.0f));
}

struct TriangleCase {
    const char* name;
    Vector3 start, end;
    bool lineHits, segmentHits;
    // lineHits and segmentHits are the results of the two functions; hitWritten says whether hit
    // receives the plane crossing, which happens even for some false results, such as a line
    // beside or behind the triangle.
    bool hitWritten;
    Vector3 hit;
};

class TriangleIntersect : public ::testing::TestWithParam<TriangleCase> {};

// The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0), its front facing +z.
TEST_P(TriangleIntersect, FrontSideOnlyAndTheSegmentFormStopsAtItsEnd)
{
    const TriangleCase& c = GetParam();
    const Vector3 a(0, 0, 0), b(1, 0, 0), corner(0, 1, 0);
    const Vector3 untouched(9, 9, 9);
    const Vector3 expectedHit = c.hitWritten ? c.hit : untouched;

    Vector3 hit = untouched;
    EXPECT_EQ(Geometry::LineTriangleIntersect(c.start, c.end, a, b, corner, hit), c.lineHits);
    EXPECT_TRUE(Near(hit, expectedHit));

    hit = untouched;
    EXPECT_EQ(Geometry::SegmentTriangleIntersect(c.start, c.end, a, b, corner, hit), c.segmentHits);
    EXPECT_TRUE(Near(hit, expectedHit));
}

// SegmentStopsShort runs from (0, 0.2, 1) by (0.2, 0, -0.5) per unit, so z reaches 0 at t = 2 and
// x = 0.4, past the end at t = 1. SlantedThrough drops 1.5 in z, so it crosses at t = 2/3 and x =
// 0.4 * 2/3. A start on the triangle counts as a hit and an end on it does not. A line from behind
// never hits, yet still writes the crossing.
INSTANTIATE_TEST_SUITE_P(
    Lines, TriangleIntersect,
    ::testing::Values(
        TriangleCase{"FromTheFront", {0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, true, true, true, {0.2f, 0.2f, 0}},
        TriangleCase{"FromBehind", {0.2f, 0.2f, -1}, {0.2f, 0.2f, 1}, false, false, true, {0.2f, 0.2f, 0}},
        TriangleCase{"SegmentStopsShort", {0, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, true, false, true, {0.4f, 0.2f, 0}},
        TriangleCase{"SlantedThrough", {0, 0.2f, 1}, {0.4f, 0.2f, -0.5f}, true, true, true, {0.8f / 3, 0.2f, 0}},
        TriangleCase{"NoExtentAlongXStopsShort", {0.2f, 0.2f, 2}, {0.2f, 0.2f, 1}, true, false, true, {0.2f, 0.2f, 0}},
        TriangleCase{"PointingAway", {0.2f, 0.2f, 1}, {0.2f, 0.2f, 2}, true, false, true, {0.2f, 0.2f, 0}},
        TriangleCase{"EndsOnTheTriangle", {0.2f, 0.2f, 1}, {0.2f, 0.2f, 0}, true, false, true, {0.2f, 0.2f, 0}},
        TriangleCase{"StartsOnTheTriangle", {0.2f, 0.2f, 0}, {0.2f, 0.2f, -1}, true, true, true, {0.2f, 0.2f, 0}},
        TriangleCase{"OnAnEdge", {0.5f, 0, 1}, {0.5f, 0, -1}, true, true, true, {0.5f, 0, 0}},
        TriangleCase{"BesideTheTriangle", {0.8f, 0.8f, 1}, {0.8f, 0.8f, -1}, false, false, true, {0.8f, 0.8f, 0}},
        TriangleCase{"ParallelToThePlane", {0, 0, 1}, {1, 0, 1}, false, false, false, {}},
        TriangleCase{"ZeroLength", {0.2f, 0.2f, 1}, {0.2f, 0.2f, 1}, false, false, false, {}}),
    CaseName);

TEST(GeometryTest, LineQuadTriesBothTrianglesAndGivesTheFrontNormal)
{
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0), p3(1, 1, 0);
    Vector3 hit, normal;
    // (0.2, 0.2) lies in the half of the quad containing p0 and (0.8, 0.8) in the other half, so
    // both triangles are tried; the second ray stops at z = 2 and still hits because the line is
    // unbounded.
    ASSERT_TRUE(Geometry::LineQuadIntersect({0.2f, 0.2f, 1}, {0.2f, 0.2f, 0}, p0, p1, p2, p3, hit, &normal));
    EXPECT_TRUE(Near(hit, {0.2f, 0.2f, 0}));
    EXPECT_TRUE(Near(normal, {0, 0, 1}));

    normal.Clear();
    ASSERT_TRUE(Geometry::LineQuadIntersect({0.8f, 0.8f, 3}, {0.8f, 0.8f, 2}, p0, p1, p2, p3, hit, &normal));
    EXPECT_TRUE(Near(hit, {0.8f, 0.8f, 0}));
    EXPECT_TRUE(Near(normal, {0, 0, 1}));

    // The normal output is optional and may be null.
    EXPECT_TRUE(Geometry::LineQuadIntersect({0.8f, 0.8f, 3}, {0.8f, 0.8f, 2}, p0, p1, p2, p3, hit, nullptr));
    // From below the quad shows its back, and x = 1.5 is beside it, so both miss.
    EXPECT_FALSE(Geometry::LineQuadIntersect({0.5f, 0.5f, -1}, {0.5f, 0.5f, 0}, p0, p1, p2, p3, hit, &normal));
    EXPECT_FALSE(Geometry::LineQuadIntersect({1.5f, 0.5f, 1}, {1.5f, 0.5f, 0}, p0, p1, p2, p3, hit, &normal));
}

TEST(GeometryTest, ProjectionOntoA3DLine)
{
    const Vector3 a(0, 0, 0), b(2, 0, 0);
    // b - a runs along x with length 2, so (1, 1, 0) projects to t = 0.5 and (-4, 0, 3) to t = -2,
    // before a.
    EXPECT_FLOAT_EQ(Geometry::LineParameter3({1, 1, 0}, a, b), 0.5f);
    EXPECT_FLOAT_EQ(Geometry::LineParameter3({-4, 0, 3}, a, b), -2.0f);
    Vector3 foot;
    // ProjectOntoLine3 succeeds even when the foot lies outside the segment.
    EXPECT_TRUE(Geometry::ProjectOntoLine3({-4, 0, 3}, a, b, foot));
    EXPECT_TRUE(Near(foot, {-4, 0, 0}));
    // (-4, 4, 3) is 4 off in y and 3 in z, so its distance to the x axis is 5.
    EXPECT_FLOAT_EQ(Geometry::DistanceToLine3({-4, 4, 3}, a, b), 5.0f);
}

// 2D

struct PolygonCase {
    const char* name;
    // Each polygon is a vertex list placed at its position, posA or posB.
    std::vector<Vector2> polyA;
    Vector2 posA;
    std::vector<Vector2> polyB;
    Vector2 posB;
    bool overlap;
};

const std::vector<Vector2> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vector2> kCornerTriangle = {{0, 0}, {1, 0}, {0, 1}};

class PolygonsOverlap : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonsOverlap, SeparatingAxisOfEitherPolygon)
{
    const PolygonCase& c = GetParam();
    EXPECT_EQ(Geometry::PolygonsOverlap(c.polyA, c.posA, c.polyB, c.posB), c.overlap);
    // Swapping the arguments must give the same answer, since the separating axis may belong to
    // either polygon.
    EXPECT_EQ(Geometry::PolygonsOverlap(c.polyB, c.posB, c.polyA, c.posA), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonsOverlap,
    ::testing::Values(PolygonCase{"SquaresTouchingInX", kUnitSquare, {0, 0}, kUnitSquare, {1, 0}, true},
                      PolygonCase{"SquaresTouchingInY", kUnitSquare, {0, 0}, kUnitSquare, {0, -1}, true},
                      PolygonCase{"SquaresApart", kUnitSquare, {0, 0}, kUnitSquare, {1.01f, 0}, false},
                      PolygonCase{"SquaresOverlapping", kUnitSquare, {3, 3}, kUnitSquare, {3.5f, 2.5f}, true},
                      // Only the triangle's slanted edge separates these.
                      PolygonCase{"BeyondTheSlantedEdge", kCornerTriangle, {0, 0}, kUnitSquare, {0.6f, 0.6f}, false},
                      PolygonCase{"InsideTheSlantedEdge", kCornerTriangle, {0, 0}, kUnitSquare, {0.4f, 0.4f}, true}),
    CaseName);

TEST(GeometryTest, CirclesThatOnlyTouchDoNotOverlap)
{
    // Centres 2 apart with radii 1 and 1 only touch, and touching is not overlap; a circle wholly
    // inside another does overlap.
    EXPECT_FALSE(Geometry::CirclesOverlap({0, 0}, 1, {2, 0}, 1));
    EXPECT_TRUE(Geometry::CirclesOverlap({0, 0}, 1, {1.9f, 0}, 1));
    EXPECT_TRUE(Geometry::CirclesOverlap({5, 5}, 3, {5, 5}, 0.5f));
}

struct CircleShapeCase {
    const char* name;
    Vector2 center;
    float radius;
    bool expected;
};

class CircleOverlapsRect : public ::testing::TestWithParam<CircleShapeCase> {};

// The rectangle (0, 0) to (2, 1).
TEST_P(CircleOverlapsRect, SquaredDistanceToTheRectangle)
{
    const CircleShapeCase& c = GetParam();
    EXPECT_EQ(Geometry::CircleOverlapsRect(c.center, c.radius, {0, 0}, {2, 1}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, CircleOverlapsRect,
                         ::testing::Values(CircleShapeCase{"Inside", {1, 0.5f}, 0.1f, true},
                                           CircleShapeCase{"TouchingTheLeftSide", {-1, 0.5f}, 1, false},
                                           CircleShapeCase{"AcrossTheLeftSide", {-0.9f, 0.5f}, 1, true},
                                           CircleShapeCase{"AcrossTheBottom", {1, 1.5f}, 0.6f, true},
                                           CircleShapeCase{"OverTheCorner", {3, 2}, 1.5f, true},
                                           CircleShapeCase{"ShortOfTheCorner", {3, 2}, 1.4f, false}),
                         CaseName);

class CircleOverlapsTriangle : public ::testing::TestWithParam<CircleShapeCase> {};

// The triangle (0, 0), (4, 0), (0, 4).
TEST_P(CircleOverlapsTriangle, CentreInsideOrAnEdgeWithinTheRadius)
{
    const CircleShapeCase& c = GetParam();
    EXPECT_EQ(Geometry::CircleOverlapsTriangle(c.center, c.radius, {0, 0}, {4, 0}, {0, 4}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, CircleOverlapsTriangle,
                         ::testing::Values(CircleShapeCase{"CentreInside", {1, 1}, 0.1f, true},
                                           CircleShapeCase{"TouchingTheBottomEdge", {2, -0.5f}, 0.5f, true},
                                           CircleShapeCase{"BelowTheBottomEdge", {2, -1}, 0.5f, false},
                                           CircleShapeCase{"ShortOfTheSlantedEdge", {3, 3}, 0.8f, false},
                                           CircleShapeCase{"AcrossTheSlantedEdge", {3, 3}, 1.5f, true}),
                         CaseName);

TEST(GeometryTest, CircleTouchesSegmentAtItsEndsAndAlongIt)
{
    // A segment of length 0 is its one point.
    EXPECT_TRUE(Geometry::CircleTouchesSegment({0, 0}, {0, 0}, {1, 0}, 1));
    // Touching is inclusive: radius 1 at distance 1 is a hit, while radius 0.9 is not.
    EXPECT_FALSE(Geometry::CircleTouchesSegment({0, 0}, {0, 0}, {1, 0}, 0.9f));
    // Beyond b the nearer end counts.
    EXPECT_TRUE(Geometry::CircleTouchesSegment({0, 0}, {1, 0}, {3, 0}, 2));
    EXPECT_FALSE(Geometry::CircleTouchesSegment({0, 0}, {1, 0}, {3, 0}, 1.9f));
    // (0.5, 1) is 1 from a point inside the segment, so radius 1 touches it and 0.99 does not.
    EXPECT_TRUE(Geometry::CircleTouchesSegment({0, 0}, {1, 0}, {0.5f, 1}, 1));
    EXPECT_FALSE(Geometry::CircleTouchesSegment({0, 0}, {1, 0}, {0.5f, 1}, 0.99f));
}

TEST(GeometryTest, LineCircleIntersectionsOfTheUnboundedLine)
{
    Vector2 out1(9, 9), out2(9, 9);
    // out1 gets the crossing further along the direction from start to end and out2 the other;
    // going +x, (1, 0) comes after (-1, 0).
    ASSERT_EQ(Geometry::LineCircleIntersections({-2, 0}, {2, 0}, {0, 0}, 1, out1, out2), 2);
    EXPECT_TRUE(Near(out1, {1, 0}));
    EXPECT_TRUE(Near(out2, {-1, 0}));
    // Both points lie before the segment's start.
    ASSERT_EQ(Geometry::LineCircleIntersections({2, 0}, {3, 0}, {0, 0}, 1, out1, out2), 2);
    EXPECT_TRUE(Near(out1, {1, 0}));
    EXPECT_TRUE(Near(out2, {-1, 0}));

    out2.Set(9, 9);
    // The tangent line y = 1 gives one point and leaves out2 as it was; at y = 2 the line misses.
    ASSERT_EQ(Geometry::LineCircleIntersections({-2, 1}, {2, 1}, {0, 0}, 1, out1, out2), 1);
    EXPECT_TRUE(Near(out1, {0, 1}));
    EXPECT_TRUE(Near(out2, {9, 9}, 0.0f));
    EXPECT_EQ(Geometry::LineCircleIntersections({-2, 2}, {2, 2}, {0, 0}, 1, out1, out2), 0);
}

struct SegmentsCase {
    const char* name;
    Vector2 a, b, c, d;
    int count;
    Vector2 out1, out2;
};

class SegmentsIntersect : public ::testing::TestWithParam<SegmentsCase> {};

TEST_P(SegmentsIntersect, CrossingsAndSharedStretches)
{
    const SegmentsCase& c = GetParam();
    const Vector2 untouched(9, 9);
    Vector2 out1 = untouched, out2 = untouched;
    ASSERT_EQ(Geometry::SegmentsIntersect(c.a, c.b, c.c, c.d, &out1, &out2), c.count);
    // Outputs the count does not cover stay untouched: out1 when no point is found, and out2 when
    // fewer than two are.
    EXPECT_TRUE(Near(out1, c.count >= 1 ? c.out1 : untouched));
    EXPECT_TRUE(Near(out2, c.count == 2 ? c.out2 : untouched));
    // Both outputs may be null, and the count stays the same.
    EXPECT_EQ(Geometry::SegmentsIntersect(c.a, c.b, c.c, c.d, nullptr, nullptr), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SegmentsIntersect,
    ::testing::Values(SegmentsCase{"Crossing", {0, 0}, {1, 1}, {0, 1}, {1, 0}, 1, {0.5f, 0.5f}, {}},
                      SegmentsCase{"TJunction", {0, 0}, {2, 0}, {1, 0}, {1, 1}, 1, {1, 0}, {}},
                      SegmentsCase{"CrossingBeyondAnEnd", {0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, {}, {}},
                      SegmentsCase{"ParallelApart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, {}, {}},
                      SegmentsCase{"CollinearOverlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 2, {1, 0}, {2, 0}},
                      SegmentsCase{"CollinearContained", {0, 0}, {4, 0}, {1, 0}, {2, 0}, 2, {1, 0}, {2, 0}},
                      SegmentsCase{"CollinearTouchingEnds", {0, 0}, {1, 0}, {1, 0}, {2, 0}, 1, {1, 0}, {}},
                      SegmentsCase{"CollinearApart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 0, {}, {}},
                      SegmentsCase{"CollinearVertical", {0, 0}, {0, 2}, {0, 1}, {0, 3}, 2, {0, 1}, {0, 2}},
                      SegmentsCase{"SamePoints", {1, 1}, {1, 1}, {1, 1}, {1, 1}, 1, {1, 1}, {}},
                      SegmentsCase{"DifferentPoints", {1, 1}, {1, 1}, {2, 2}, {2, 2}, 0, {}, {}},
                      SegmentsCase{"PointOnTheFirst", {0, 0}, {2, 0}, {1, 0}, {1, 0}, 1, {1, 0}, {}},
                      SegmentsCase{"PointOnTheSecond", {1, 0}, {1, 0}, {0, 0}, {2, 0}, 1, {1, 0}, {}},
                      SegmentsCase{"PointOffTheLine", {0, 0}, {2, 0}, {1, 1}, {1, 1}, 0, {}, {}}),
    CaseName);

TEST(GeometryTest, CollinearPointOnSegmentComparesYOnAVerticalLine)
{
    // The first point is tested against the span of the other two, which may come in either order;
    // in the vertical cases x is equal, so y decides.
    EXPECT_TRUE(Geometry::CollinearPointOnSegment({1, 0}, {2, 0}, {0, 0}));
    EXPECT_FALSE(Geometry::CollinearPointOnSegment({3, 0}, {2, 0}, {0, 0}));
    EXPECT_TRUE(Geometry::CollinearPointOnSegment({0, 2}, {0, 3}, {0, 1}));
    EXPECT_FALSE(Geometry::CollinearPointOnSegment({0, 4}, {0, 3}, {0, 1}));
}

TEST(GeometryTest, PointInTriangleIsStrictInEitherWinding)
{
    const Vector2 a(0, 0), b(4, 0), c(0, 4);
    EXPECT_TRUE(Geometry::PointInTriangle({1, 1}, a, b, c));
    EXPECT_TRUE(Geometry::PointInTriangle({1, 1}, a, c, b));
    EXPECT_FALSE(Geometry::PointInTriangle({2, 0}, a, b, c));  // on an edge
    EXPECT_FALSE(Geometry::PointInTriangle({0, 0}, a, b, c));  // a corner
    // (3, 3) has x + y = 6, beyond the edge x + y = 4.
    EXPECT_FALSE(Geometry::PointInTriangle({3, 3}, a, b, c));
}

TEST(GeometryTest, SideOfLine)
{
    // Returns 1 for a point left of the direction a to b, -1 for one on the right, and 0 for one
    // on the line, even beyond b.
    EXPECT_EQ(Geometry::SideOfLine({0, 1}, {0, 0}, {1, 0}), 1);
    EXPECT_EQ(Geometry::SideOfLine({0, -1}, {0, 0}, {1, 0}), -1);
    EXPECT_EQ(Geometry::SideOfLine({5, 0}, {0, 0}, {1, 0}), 0);
}

TEST(GeometryTest, DistancesAndProjectionsOnA2DLine)
{
    const Vector2 a(0, 0), b(2, 0);
    // (1, 3) has its foot halfway from a to b, so LineParameter gives 0.5. DistanceToSegment
    // clamps to the nearer end, so (-3, 4) is 5 from a, while DistanceToLine measures the
    // perpendicular 4.
    EXPECT_FLOAT_EQ(Geometry::LineParameter({1, 3}, a, b), 0.5f);
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({-3, 4}, a, b), 5.0f);  // nearest to a
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({5, 4}, a, b), 5.0f);   // nearest to b
    EXPECT_FLOAT_EQ(Geometry::DistanceToSegment({1, 3}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(Geometry::DistanceToLine({-3, 4}, a, b), 4.0f);

    Vector2 out(9, 9);
    // A foot outside the segment makes ProjectOntoSegment fail and leaves out as it was;
    // ProjectOntoLine accepts that same foot, (-3, 0).
    EXPECT_FALSE(Geometry::ProjectOntoSegment({-3, 4}, a, b, out));
    EXPECT_TRUE(Near(out, {9, 9}, 0.0f));
    EXPECT_TRUE(Geometry::ProjectOntoSegment({1, 3}, a, b, out));
    EXPECT_TRUE(Near(out, {1, 0}));
    EXPECT_TRUE(Geometry::ProjectOntoLine({-3, 4}, a, b, out));
    EXPECT_TRUE(Near(out, {-3, 0}));

    // Mirroring across the x axis negates y; across y = x it swaps the coordinates.
    EXPECT_TRUE(Near(Geometry::MirrorAcrossLine({1, 1}, a, b), {1, -1}));
    EXPECT_TRUE(Near(Geometry::MirrorAcrossLine({1, 0}, {0, 0}, {1, 1}), {0, 1}));
}

TEST(GeometryTest, MovingCircleFirstTouchesTheSegment)
{
    // A circle of radius 1 at (0, 5) falling one unit per second onto the
    // segment (-5, 0) to (5, 0) touches it after 4 s at (0, 0).
    float time = -1;
    Vector2 point(9, 9);
    ASSERT_TRUE(Geometry::MovingCircleHitsSegment({0, 5}, 1, {0, -1}, {-5, 0}, {5, 0}, 5, time, point));
    EXPECT_FLOAT_EQ(time, 4.0f);
    EXPECT_TRUE(Near(point, {0, 0}));

    time = -1;
    // With a limit of 4, equal to the contact time, no hit is reported. Moving upward or passing
    // beside the segment never hits, and failures leave time untouched.
    EXPECT_FALSE(Geometry::MovingCircleHitsSegment({0, 5}, 1, {0, -1}, {-5, 0}, {5, 0}, 4, time, point));
    EXPECT_FALSE(Geometry::MovingCircleHitsSegment({0, 5}, 1, {0, 1}, {-5, 0}, {5, 0}, 100, time, point));
    EXPECT_FALSE(Geometry::MovingCircleHitsSegment({20, 5}, 1, {0, -1}, {-5, 0}, {5, 0}, 100, time, point));
    EXPECT_EQ(time, -1.0f);
}

// Numbers and angles

TEST(GeometryTest, SolveQuadraticGivesTheSmallerRoot)
{
    struct Case {
        float a, b, c;
        bool solved;
        float root;
    };
    // x² - 3x + 2 has roots 1 and 2 and gives 1; a double root gives that root; x² + 1 has none;
    // -x² + 4 has roots ±2 and gives -2, the smaller one even when a is negative.
    const Case cases[] = {{1, -3, 2, true, 1}, {1, 2, 1, true, -1}, {1, 0, 1, false, 0}, {-1, 0, 4, true, -2}};
    for (const Case& c : cases) {
        float root = 0;
        EXPECT_EQ(Geometry::SolveQuadratic(c.a, c.b, c.c, root), c.solved) << c.a << " " << c.b << " " << c.c;
        if (c.solved) {
            EXPECT_FLOAT_EQ(root, c.root);
        }
    }
}

TEST(GeometryTest, TurnAngleTowardsTakesTheShortWayAndStopsAtTheTarget)
{
    struct Case {
        float angle, target, step, expected;
    };
    // The result lies within 180 of the target: 350 towards 10 reads 350 as -10 and steps to -5,
    // and 10 towards 350 reads 10 as 370 and steps to 365. A step that would pass the target stops
    // on it, as 8 to 10 does, and 180 to 0 turns down to 170.
    const Case cases[] = {{350, 10, 5, -5}, {8, 10, 5, 10},  {10, 350, 5, 365}, {0, 90, 5, 5},
                          {90, 0, 5, 85},   {90, 90, 5, 90}, {180, 0, 10, 170}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Geometry::TurnAngleTowards(c.angle, c.target, c.step), c.expected)
            << c.angle << " to " << c.target;
    }
}

TEST(GeometryTest, AngleDifferenceIsTheShortWayRound)
{
    struct Case {
        float a, b, expected;
    };
    // The result lies in 0..180 whatever the size of the inputs: 720 and 0 are 0 apart, -725 and 0
    // are 5 apart, and 370 and -370 are 740 apart, which reduces to 20.
    const Case cases[] = {{350, 10, 20}, {10, 350, 20}, {-10, 10, 20},  {0, 180, 180},
                          {720, 0, 0},   {-725, 0, 5},  {370, -370, 20}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Geometry::AngleDifference(c.a, c.b), c.expected, 1e-4f) << c.a << " and " << c.b;
    }
}

TEST(GeometryTest, AngleDifferenceEndsForHugeNegativeAngles)
{
    // For huge negative angles the call must still return a result within 0..180, while minus
    // infinity gives NaN.
    for (const float huge : {-1e30f, -3.4028235e38f}) {
        const float difference = Geometry::AngleDifference(huge, 90);
        EXPECT_GE(difference, 0.0f);
        EXPECT_LE(difference, 180.0f);
    }
    EXPECT_TRUE(std::isnan(Geometry::AngleDifference(-std::numeric_limits<float>::infinity(), 0)));
}

TEST(GeometryTest, SmallNumberHelpers)
{
    EXPECT_FLOAT_EQ(Geometry::ReflectAngle(10, 30), 170.0f);
    // RoundToInt rounds halves away from zero, so -2.5 gives -3 and 2.5 gives 3.
    const float rounded[][2] = {{-2.5f, -3}, {2.49f, 2}, {2.5f, 3}, {-0.4f, 0}, {0, 0}, {-7.6f, -8}};
    for (const auto& r : rounded) {
        EXPECT_EQ(Geometry::RoundToInt(r[0]), static_cast<int>(r[1])) << r[0];
    }
    EXPECT_EQ(Geometry::Sign(5), 1);
    EXPECT_EQ(Geometry::Sign(-3), -1);
    EXPECT_EQ(Geometry::Sign(0), 0);
    // FModF keeps the sign of the dividend, so -7 over 3 leaves -1.
    EXPECT_FLOAT_EQ(FModF(-7, 3), -1.0f);
    EXPECT_FLOAT_EQ(FModF(7.5f, 2), 1.5f);
}

TEST(GeometryTest, RandomFloatScalesTheProjectGenerator)
{
    for (int i = 0; i < 3; ++i) {
        // Each round takes the next value from the generator Process returns and expects
        // RandomFloat(2) to equal that value / 10000 * 2, three times in a row.
        Osk::RandomGenerator next = Osk::RandomGenerator::Process();
        const float expected = static_cast<float>(next.Next()) / 10000.0f * 2.0f;
        EXPECT_FLOAT_EQ(Geometry::RandomFloat(2.0f), expected);
    }
}

}  // namespace
