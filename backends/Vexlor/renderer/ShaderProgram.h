// One of the renderer's shader programs: vertices through a world and a
// view-projection matrix (the depth range turned from 0..1 into GL's -1..1),
// directional lighting per vertex with the vertex colour as the diffuse
// material; the colour modulated by the texture or not, alpha-tested or not,
// as chosen when the program is made.
#pragma once

#include "RenderStates.h"

#include <cstdint>

class ShaderProgram {
public:
    // Vertex attribute slots.
    enum Attribute : uint32_t {
        kPosition = 0,
        kColour = 1,
        kTexCoord = 2,
        kNormal = 3,
    };

    // Needs a current context; false with a log line when a shader does not
    // build. A program made without the alpha test draws every pixel.
    bool Create(bool textured, bool alphaTest);
    void Destroy();
    void Use() const;

    // Row-vector matrices as the system keeps them.
    void SetMatrices(const float world[16], const float viewProjection[16]) const;
    void SetLighting(bool on, const RenderStates::LightingTerms& terms) const;
    void SetAlphaTest(uint8_t function, uint8_t reference) const;

private:
    uint32_t program_ = 0;
    int world_ = -1;
    int viewProjection_ = -1;
    int lighting_ = -1;
    int constant_ = -1;
    int lightCount_ = -1;
    int towardLight_ = -1;
    int lightDiffuse_ = -1;
    int texture_ = -1;
    int alphaFunction_ = -1;
    int alphaReference_ = -1;
};
