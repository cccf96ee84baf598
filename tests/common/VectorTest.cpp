/*
 * Checks cross products, normalisation, indexing and distance for Vector2 and Vector3.
 */
#include "Common/Grafik/math/Vector2.h"
#include "Common/Grafik/math/Vector3.h"

#include "GeometryExpect.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Near;

TEST(Vector3Test, CrossProductIsLeftToRightOfTheAxes)
{
    EXPECT_TRUE(Near(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), {0, 0, 1}));
    EXPECT_TRUE(Near(Vector3(0, 1, 0).Cross(Vector3(1, 0, 0)), {0, 0, -1}));
    // (2·6−3·5, 3·4−1·6, 1·5−2·4) gives (−3, 6, −3).
    EXPECT_TRUE(Near(Vector3(1, 2, 3).Cross(Vector3(4, 5, 6)), {-3, 6, -3}));
}

TEST(Vector3Test, NormalizeScalesToUnitLengthAndLeavesAZeroVector)
{
    Vector3 v(3.0f, 0.0f, 4.0f);
    // The length is 5, so each component is divided by 5.
    EXPECT_TRUE(Near(v.Normalized(), {0.6f, 0.0f, 0.8f}));
    EXPECT_TRUE(Near(v, {3.0f, 0.0f, 4.0f}));  // the copy was normalised
    v.Normalize();
    EXPECT_TRUE(Near(v, {0.6f, 0.0f, 0.8f}));

    Vector3 zero;
    // A zero vector stays exactly zero, checked with no tolerance, instead of being divided by its
    // length of 0.
    EXPECT_TRUE(Near(zero.Normalized(), {0, 0, 0}, 0.0f));
    zero.Normalize();
    EXPECT_TRUE(Near(zero, {0, 0, 0}, 0.0f));
}

TEST(Vector3Test, ComponentsByIndex)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    v[1] = 5.0f;
    const Vector3& read = v;
    EXPECT_EQ(read[0], 1.0f);
    EXPECT_EQ(read[1], 5.0f);
    EXPECT_EQ(read[2], 3.0f);
}

TEST(Vector2Test, CrossIsTheZOfThePlaneCrossProduct)
{
    EXPECT_EQ(Vector2(1, 0).Cross(Vector2(0, 1)), 1.0f);
    EXPECT_EQ(Vector2(0, 1).Cross(Vector2(1, 0)), -1.0f);
    // The vectors are parallel, since 2·2 − 4·1 is 0.
    EXPECT_EQ(Vector2(2, 4).Cross(Vector2(1, 2)), 0.0f);
}

TEST(Vector2Test, DistanceTo)
{
    // Differences of 3 and 4 give a distance of 5.
    EXPECT_FLOAT_EQ(Vector2(1, 1).DistanceTo(Vector2(4, 5)), 5.0f);
    EXPECT_EQ(Vector2(1, 1).DistanceTo(Vector2(1, 1)), 0.0f);
}

}  // namespace
