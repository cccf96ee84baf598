/*
 * Tests IntBox, an integer box given by a corner and three sizes. A parameterised suite places a
 * second box along each axis in turn: touching, overlapping by one, inside, around and apart. It
 * checks Intersects in both directions, and boxes that merely touch faces do not intersect. Two
 * further tests cover boxes near the ends of the int range and the chaining of Set and Translate.
 */
#include "Common/Grafik/math/IntBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct IntersectCase {
    std::string name;
    IntBox other;
    bool expected;
};

// The box (0, 0, 0) to (10, 20, 30) against boxes placed along one axis.
std::vector<IntersectCase> Cases()
{
    const int sizes[3] = {10, 20, 30};
    const char* axes[3] = {"X", "Y", "Z"};
    struct Placement {
        const char* name;
        int offset;       // start on the tested axis, relative to 0
        int extraLength;  // length on the tested axis minus the box's
        bool expected;
    };
    std::vector<IntersectCase> cases;
    for (int axis = 0; axis < 3; ++axis) {
        const int size = sizes[axis];
        // Offsets apply on the tested axis only, and the other two axes match the box exactly. On
        // X, TouchingFarFace starts at 10, where the box ends, OverlappingFarByOne starts at 9,
        // and Contained runs from 1 with length 8.
        const Placement placements[] = {
            {"TouchingFarFace", size, 0, false},
            {"TouchingNearFace", -size, 0, false},
            {"OverlappingFarByOne", size - 1, 0, true},
            {"OverlappingNearByOne", -size + 1, 0, true},
            {"Contained", 1, -2, true},
            {"Enclosing", -1, 2, true},
            {"Apart", size + 5, 0, false},
        };
        for (const Placement& placement : placements) {
            int position[3] = {0, 0, 0};
            int length[3] = {sizes[0], sizes[1], sizes[2]};
            position[axis] = placement.offset;
            length[axis] = size + placement.extraLength;
            IntBox other;
            other.Set(position[0], position[1], position[2], length[0], length[1], length[2]);
            // The name, such as XContained, becomes the test's name through the instantiation's
            // name function.
            cases.push_back({std::string(axes[axis]) + placement.name, other, placement.expected});
        }
    }
    return cases;
}

class IntBoxIntersects : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntBoxIntersects, StrictOverlapOnEveryAxis)
{
    IntBox box;
    box.Set(0, 0, 0, 10, 20, 30);
    EXPECT_EQ(box.Intersects(GetParam().other), GetParam().expected);
    // Both directions are checked, because overlap must not depend on which box is asked.
    EXPECT_EQ(GetParam().other.Intersects(box), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Placements, IntBoxIntersects, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<IntersectCase>& caseInfo) { return caseInfo.param.name; });

TEST(IntBoxTest, BoxesAtTheEndOfTheIntegerRangeCompareWithoutOverflow)
{
    IntBox high;
    // high starts at INT_MAX - 5 with length 100, so its far end lies past INT_MAX, while low sits
    // near INT_MIN. The comparison must not let that end wrap around into low. justBelow runs from
    // INT_MAX - 10 to INT_MAX - 4, so it shares high's first unit.
    high.Set(INT_MAX - 5, 0, 0, 100, 10, 10);
    IntBox low;
    low.Set(INT_MIN + 5, 0, 0, 10, 10, 10);
    IntBox justBelow;
    justBelow.Set(INT_MAX - 10, 0, 0, 6, 10, 10);
    EXPECT_FALSE(high.Intersects(low));
    EXPECT_TRUE(high.Intersects(justBelow));
}

TEST(IntBoxTest, SetFillsPositionThenSizeAndTranslateMovesOnlyThePosition)
{
    IntBox box;
    // Set returns the box, so Translate can be chained onto it. Translate shifts only the position
    // and leaves the sizes alone.
    box.Set(1, 2, 3, 4, 5, 6).Translate(10, 20, 30);
    EXPECT_EQ(box.X(), 11);
    EXPECT_EQ(box.Y(), 22);
    EXPECT_EQ(box.Z(), 33);
    EXPECT_EQ(box.SizeX(), 4);
    EXPECT_EQ(box.SizeY(), 5);
    EXPECT_EQ(box.SizeZ(), 6);
}

}  // namespace
