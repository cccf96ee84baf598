// A curve through an ordered list of points, as the asset project's Spline
// assets give it.
#pragma once

#include "framework/assets/SplinePoint.h"

#include <vector>

namespace Vantor::Asset {

struct Spline {
    std::vector<SplinePoint> points;
};

}  // namespace Vantor::Asset
