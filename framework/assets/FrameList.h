// The frames of one animation, in the order they are shown.
#pragma once

#include "framework/assets/AnimationFrame.h"

#include <vector>

namespace Vantor::Asset {

struct FrameList {
    std::vector<AnimationFrame> frames;
};

}  // namespace Vantor::Asset
