/*
 * Tests BoundingBox, an axis-aligned box kept as a min and a max corner plus eight stored corners.
 * A new box starts inverted, with min at the largest float and max at its negation, so the first
 * Extend by a point sets both corners and extending by an empty box adds nothing. TransformCorners
 * fills the stored corners without touching min and max, and Extend by such a box then uses those
 * corners. Containment is half-open, boxes that share a face intersect, and segment and ray
 * clipping report the entry and exit points with face numbers 1 to 6.
 */
#include "Common/Grafik/math/BoundingBox.h"

#include "GeometryExpect.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Near;

// The largest finite float, which a new empty box holds as its min on each axis.
constexpr float kLargest = 3.4028235e38f;

BoundingBox UnitBox()
{
    BoundingBox box;
    // Set takes the min corner followed by the sizes, so this box spans 0 to 1 on each axis.
    box.Set(0, 0, 0, 1, 1, 1);
    return box;
}

TEST(BoundingBoxTest, NewBoxIsEmptyAndAPointBecomesBothCorners)
{
    BoundingBox box;
    // Min above max on every axis marks the box as empty, so any first point becomes both corners.
    EXPECT_TRUE(Near(box.Min(), {kLargest, kLargest, kLargest}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {-kLargest, -kLargest, -kLargest}, 0.0f));
    box.Extend(Vector3(1, -2, 3));
    EXPECT_TRUE(Near(box.Min(), {1, -2, 3}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {1, -2, 3}, 0.0f));
    EXPECT_TRUE(Near(box.Size(), {0, 0, 0}, 0.0f));
}

TEST(BoundingBoxTest, ExtendByPointsGrowsEachAxisOnItsOwn)
{
    BoundingBox box;
    box.Extend(Vector3(1, 5, -1));
    box.Extend(Vector3(-3, 2, 4));
    box.Extend(Vector3(0, 9, 0));
    EXPECT_TRUE(Near(box.Min(), {-3, 2, -1}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {1, 9, 4}, 0.0f));
    EXPECT_EQ(box.SizeX(), 4.0f);
    EXPECT_EQ(box.SizeY(), 7.0f);
    EXPECT_EQ(box.SizeZ(), 5.0f);
    // Each axis is halved on its own: (-3+1)/2 = -1, (2+9)/2 = 5.5, (-1+4)/2 = 1.5.
    EXPECT_TRUE(Near(box.Center(), {-1, 5.5f, 1.5f}, 0.0f));
}

TEST(BoundingBoxTest, ExtendByAnEmptyBoxLeavesTheBoxUnchanged)
{
    BoundingBox box = UnitBox();
    // An empty box carries inverted limits, so its min and max never widen the target.
    box.Extend(BoundingBox());
    EXPECT_TRUE(Near(box.Min(), {0, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {1, 1, 1}, 0.0f));

    BoundingBox emptyTransformed;
    Matrix4 identity;
    // Transforming the corners of an empty box still leaves nothing that extends another box.
    emptyTransformed.TransformCorners(identity.SetIdentity());
    box.Extend(emptyTransformed);
    EXPECT_TRUE(Near(box.Max(), {1, 1, 1}, 0.0f));

    BoundingBox empty;
    empty.Extend(BoundingBox());
    empty.Extend(Vector3(2, 2, 2));
    EXPECT_TRUE(Near(empty.Min(), {2, 2, 2}, 0.0f));
}

TEST(BoundingBoxTest, ExtendByATransformedBoxUsesItsCorners)
{
    BoundingBox moved = UnitBox();
    Matrix4 translation;
    // The translation moves only the stored corners; Extend by this box then yields 10..11 on x.
    moved.TransformCorners(translation.SetTranslation(10, 0, 0));
    EXPECT_TRUE(Near(moved.Min(), {0, 0, 0}, 0.0f));  // min and max stay

    BoundingBox box;
    box.Extend(moved);
    EXPECT_TRUE(Near(box.Min(), {10, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {11, 1, 1}, 0.0f));

    BoundingBox plain;
    // A box whose corners were never transformed extends by its min and max.
    plain.Extend(UnitBox());
    EXPECT_TRUE(Near(plain.Max(), {1, 1, 1}, 0.0f));
}

TEST(BoundingBoxTest, CornersInTheirOrderAndNoneBeyondTheEighth)
{
    BoundingBox box;
    box.Set(1, 2, 3, 1, 1, 1);
    Matrix4 identity;
    box.TransformCorners(identity.SetIdentity());
    // Corners 0 to 3 lie at min x and corners 4 to 7 at max x. Within each four, y and z run
    // (min,min), (min,max), (max,max), (max,min).
    const Vector3 expected[8] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {1, 3, 3},
                                 {2, 2, 3}, {2, 2, 4}, {2, 3, 4}, {2, 3, 3}};
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_TRUE(Near(box.Corner(i), expected[i], 0.0f)) << "corner " << i;
    }
    // An index past 7 yields the zero vector.
    EXPECT_TRUE(Near(box.Corner(8), {0, 0, 0}, 0.0f));
    box.Translate(Vector3(5, 5, 5));
    EXPECT_TRUE(Near(box.Min(), {6, 7, 8}, 0.0f));
    // Translate shifts min and max by (5,5,5) but leaves the stored corners where they were.
    EXPECT_TRUE(Near(box.Corner(0), {1, 2, 3}, 0.0f));
}

TEST(BoundingBoxTest, GrowSpreadsHalfOnEachSide)
{
    BoundingBox box;
    box.Set(0, 0, 0, 2, 2, 2);
    // Half of each amount goes on each side: x gets -1 and +1, y gets -2 and +2, z gets -3 and +3.
    box.Grow(2, 4, 6);
    EXPECT_TRUE(Near(box.Min(), {-1, -2, -3}, 0.0f));
    EXPECT_TRUE(Near(box.Max(), {3, 4, 5}, 0.0f));
}

TEST(BoundingBoxTest, SetFromIntBox)
{
    IntBox source;
    source.Set(-10, -10, 0, 20, 20, 32);
    BoundingBox box;
    box.SetFromIntBox(source);
    EXPECT_TRUE(Near(box.Min(), {-10, -10, 0}, 0.0f));
    // IntBox::Set also takes a min corner and sizes, so -10 plus 20 gives a max of 10.
    EXPECT_TRUE(Near(box.Max(), {10, 10, 32}, 0.0f));
}

TEST(BoundingBoxTest, ContainsIsHalfOpen)
{
    const BoundingBox box = UnitBox();
    EXPECT_TRUE(box.Contains(box.Min()));
    // The max corner lies outside, and so does any point whose coordinate equals the max on one
    // axis.
    EXPECT_FALSE(box.Contains(box.Max()));
    EXPECT_TRUE(box.Contains(Vector3(0.5f, 0.5f, 0.5f)));
    EXPECT_FALSE(box.Contains(Vector3(0.5f, 1.0f, 0.5f)));
    EXPECT_FALSE(box.Contains(Vector3(0.5f, 0.5f, -0.1f)));
}

TEST(BoundingBoxTest, IntersectsCountsTouchingFacesOnEveryAxis)
{
    const BoundingBox box = UnitBox();
    // On each axis and in each direction, a unit box offset by exactly 1 shares a face and counts
    // as intersecting. An offset of 1.5 leaves a gap of 0.5 and does not.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float offset : {1.0f, -1.0f}) {
            float start[3] = {0, 0, 0};
            start[axis] = offset;
            BoundingBox touching;
            touching.Set(start[0], start[1], start[2], 1, 1, 1);
            EXPECT_TRUE(box.Intersects(touching)) << "axis " << axis << " offset " << offset;
            start[axis] = offset * 1.5f;
            BoundingBox apart;
            apart.Set(start[0], start[1], start[2], 1, 1, 1);
            EXPECT_FALSE(box.Intersects(apart)) << "axis " << axis << " offset " << offset;
        }
    }
}

struct SegmentCase {
    const char* name;
    Vector3 start, end;
    Vector3 nearPoint, farPoint;
    // Face numbers per the table: 1 and 2 are min and max x, 3 and 4 are y, and 5 and 6 are z.
    int nearFace, farFace;
};

class BoundingBoxSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(BoundingBoxSegment, EntersAndLeavesThroughTheFacesCrossed)
{
    const SegmentCase& c = GetParam();
    Vector3 nearPoint, farPoint;
    // Starting at -1 shows whether the call wrote a face at all.
    int nearFace = -1, farFace = -1;
    ASSERT_TRUE(UnitBox().IntersectSegment(c.start, c.end, nearPoint, nearFace, farPoint, farFace));
    EXPECT_TRUE(Near(nearPoint, c.nearPoint));
    EXPECT_TRUE(Near(farPoint, c.farPoint));
    EXPECT_EQ(nearFace, c.nearFace);
    EXPECT_EQ(farFace, c.farFace);
}

// In the Diagonal case x and y enter at the same moment, and face 1 of x is reported. A box beyond
// the end still counts, and a start inside reports an entry point behind the start.
INSTANTIATE_TEST_SUITE_P(
    Axes, BoundingBoxSegment,
    ::testing::Values(
        SegmentCase{"AlongX", {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, 1, 2},
        SegmentCase{"AgainstX", {2, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, 2, 1},
        SegmentCase{"AlongY", {0.5f, -1, 0.5f}, {0.5f, 2, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}, 3, 4},
        SegmentCase{"AgainstZ", {0.5f, 0.5f, 3}, {0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}, 6, 5},
        // A box beyond the end point is reported too.
        SegmentCase{"BoxBeyondTheEnd", {-3, 0.5f, 0.5f}, {-2, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, 1, 2},
        // From inside, the entry lies behind the start.
        SegmentCase{"FromInside", {0.5f, 0.5f, 0.5f}, {1.5f, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, 1, 2},
        SegmentCase{"Diagonal", {-1, -1, 0.5f}, {2, 2, 0.5f}, {0, 0, 0.5f}, {1, 1, 0.5f}, 1, 2}),
    [](const ::testing::TestParamInfo<SegmentCase>& caseInfo) { return caseInfo.param.name; });

TEST(BoundingBoxTest, MissedSegmentsClearBothPoints)
{
    const BoundingBox box = UnitBox();
    const Vector3 misses[][2] = {
        {{2, 0.5f, -1}, {2, 0.5f, 2}},       // parallel to x, beside the box
        {{3, 0.5f, 0.5f}, {4, 0.5f, 0.5f}},  // the box lies behind the start
        {{-1, 3, 0.5f}, {2, 4, 0.5f}},       // passes above
    };
    for (const auto& miss : misses) {
        // The 9s show that a miss overwrites both outputs with zero.
        Vector3 nearPoint(9, 9, 9), farPoint(9, 9, 9);
        // This overload reports points only, without faces.
        EXPECT_FALSE(box.IntersectSegment(miss[0], miss[1], nearPoint, farPoint));
        EXPECT_TRUE(Near(nearPoint, {0, 0, 0}, 0.0f));
        EXPECT_TRUE(Near(farPoint, {0, 0, 0}, 0.0f));
    }
}

TEST(BoundingBoxTest, RayAgainstGivenLimitsKeepsTheFacesFoundBeforeAMiss)
{
    Vector3 nearPoint, farPoint;
    int nearFace = -1, farFace = -1;
    // x enters at face 1, then y is parallel and outside.
    EXPECT_FALSE(BoundingBox::IntersectRay({-1, 5, 0.5f}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, nearPoint, nearFace,
                                           farPoint, farFace));
    // The x faces found before the y test failed stay in the outputs, even though the call returns
    // false.
    EXPECT_EQ(nearFace, 1);
    EXPECT_EQ(farFace, 2);
}

}  // namespace
