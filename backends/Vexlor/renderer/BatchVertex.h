// One vertex as the renderer streams it to the GPU: position, colour bytes
// red, green, blue, alpha, texture coordinates and normal. The mesh buffers
// use the same layout, so one vertex array setup serves both.
#pragma once

#include <cstdint>

struct BatchVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint8_t colour[4] = {255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    float nz = 0.0f;

    // An ARGB colour.
    void SetColour(uint32_t argb)
    {
        colour[0] = uint8_t(argb >> 16);
        colour[1] = uint8_t(argb >> 8);
        colour[2] = uint8_t(argb);
        colour[3] = uint8_t(argb >> 24);
    }
};

static_assert(sizeof(BatchVertex) == 36);
