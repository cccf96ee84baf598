// Everything a batch of primitives is drawn with besides its vertices: the
// texture, blending, alpha test, depth, lighting, filtering and whether the
// vertices are screen pixels or world coordinates. Two primitives with equal
// draw states share one draw call.
#pragma once

#include <cstdint>

struct DrawState {
    uint32_t texture = 0;  // GL texture name, 0 for plain colour
    bool world = false;    // world coordinates through the transforms, else screen pixels
    bool blend = false;
    uint8_t sourceFactor = 1;       // blend factor numbers of states 5 and 6
    uint8_t destinationFactor = 0;  //
    uint8_t alphaFunction = 7;      // compare function number of state 13
    uint8_t alphaReference = 8;     // state 14
    bool depth = false;             // depth test and depth writes
    bool lighting = false;
    bool clamp = true;           // state 0
    uint8_t magnification = 26;  // filter numbers of states 22 and 23
    uint8_t minification = 26;

    bool operator==(const DrawState&) const = default;
};
