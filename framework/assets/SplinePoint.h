// One point of a spline: its position and the two control points on either
// side of it, with the flags that keep the second control point mirrored
// against the first when the point is inserted.
#pragma once

#include "Common/Grafik/math/Vector3.h"

namespace Vantor::Asset {

struct SplinePoint {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 control1{0.0f, 0.0f, 0.0f};
    Vector3 control2{0.0f, 0.0f, 0.0f};
    bool mirrorDirection = true;
    bool mirrorLength = true;
};

}  // namespace Vantor::Asset
