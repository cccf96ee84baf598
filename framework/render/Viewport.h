// The part of the screen the renderer draws into, in pixels, with its depth range.
#pragma once

#include <cstdint>

struct Viewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};
