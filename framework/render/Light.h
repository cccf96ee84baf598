// A light of the renderer's lighting, handed to XRenderer::SetLight: its type
// (3 directional), ARGB colours, position and direction, and the range,
// falloff, attenuation and cone numbers of point and spot lights.
#pragma once

#include "Common/Grafik/math/Vector3.h"

#include <cstdint>

struct Light {
    static constexpr uint32_t kDirectional = 3;

    uint32_t type = 0;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    uint32_t ambient = 0;
    Vector3 position;
    // The way the light travels.
    Vector3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float innerCone = 0.0f;
    float outerCone = 0.0f;

    void Clear() { *this = Light(); }
};
