// Comparisons of geometry values for the tests, with a tolerance for results
// that go through sines, square roots or divisions.
#pragma once

#include "Common/Grafik/math/Vector2.h"
#include "Common/Grafik/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

// Each component must lie within tolerance of its expected value, with the bound included, and the
// failure message prints both vectors. Example: (1, 2, 3.00002) against (1, 2, 3) fails at the
// default 1e-5, because z is 2e-5 off. A NaN component always fails, since its comparison is
// false.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The two-component form keeps the same inclusive rule per component. Used inside EXPECT_TRUE, its
// failure text appears in the test report.
inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

}  // namespace testsupport
