/*
 * Checks a Rect's edges and size after Set, Offset and SetSize. Right and bottom are exclusive, so
 * right minus left gives the width and bottom minus top gives the height.
 */
#include "Common/Grafik/math/Rect.h"

#include <gtest/gtest.h>

namespace {

struct RectCase {
    const char* name;
    Rect rect;
    int left, top, right, bottom, width, height;
};

// Set returns the rectangle, so each case can chain Offset or SetSize onto it. For example,
// Set(10, 20, 30, 40) gives right 40 and bottom 60.
Rect Made(int x, int y, int width, int height)
{
    Rect rect;
    return rect.Set(x, y, width, height);
}

class RectEdges : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectEdges, RightAndBottomAreExclusive)
{
    const RectCase& c = GetParam();
    EXPECT_EQ(c.rect.left, c.left);
    EXPECT_EQ(c.rect.top, c.top);
    EXPECT_EQ(c.rect.right, c.right);
    EXPECT_EQ(c.rect.bottom, c.bottom);
    EXPECT_EQ(c.rect.Width(), c.width);
    EXPECT_EQ(c.rect.Height(), c.height);
    EXPECT_EQ(c.rect.Size().cx, c.width);
    EXPECT_EQ(c.rect.Size().cy, c.height);
}

// The lambda makes each case's name the test name suffix, so a failure names the form that broke.
INSTANTIATE_TEST_SUITE_P(
    Forms, RectEdges,
    ::testing::Values(RectCase{"Set", Made(10, 20, 30, 40), 10, 20, 40, 60, 30, 40},
                      RectCase{"Empty", Made(5, 6, 0, 0), 5, 6, 5, 6, 0, 0},
                      RectCase{"NegativeCorner", Made(-8, -3, 4, 2), -8, -3, -4, -1, 4, 2},
                      RectCase{"OffsetByDxDy", Made(10, 20, 30, 40).Offset(-15, 5), -5, 25, 25, 65, 30, 40},
                      RectCase{"OffsetByPoint", Made(10, 20, 30, 40).Offset(POINT{3, -20}), 13, 0, 43, 40, 30, 40},
                      RectCase{"SetSizeKeepsTheCorner", Made(10, 20, 30, 40).SetSize(800, 600), 10, 20, 810, 620, 800,
                               600}),
    [](const ::testing::TestParamInfo<RectCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
