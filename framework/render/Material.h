// The surface of lit geometry, handed to XRenderer::SetMaterial: ARGB
// colours and the specular power.
#pragma once

#include <cstdint>

struct Material {
    uint32_t diffuse = 0;
    uint32_t ambient = 0xFFFFFFFFu;
    uint32_t specular = 0;
    uint32_t emissive = 0;
    float power = 0.0f;

    // Ambient white, everything else zero.
    void Clear() { *this = Material(); }
};
