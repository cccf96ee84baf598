// One frame of an animation: the image section shown and for how long.
#pragma once

#include <string>

namespace Vantor::Asset {

struct AnimationFrame {
    std::string sectionName;  // the name of an ImageSection asset
    float length = 0.0f;      // milliseconds
};

}  // namespace Vantor::Asset
