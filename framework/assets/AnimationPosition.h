// Where a running animation stands: which animation, which of its frames and
// how long that frame has been shown.
#pragma once

#include <cstdint>

namespace Vantor::Asset {

struct AnimationPosition {
    uint32_t animationId = 0;
    uint32_t frameIndex = 0;
    float frameTime = 0.0f;  // milliseconds
};

}  // namespace Vantor::Asset
