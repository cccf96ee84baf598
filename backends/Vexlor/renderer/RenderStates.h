// The renderer's state numbers and render modes as the callers set them, and
// the draw state each kind of primitive gets from them. The meaning of every
// number is listed in VexlorRenderer.h.
#pragma once

#include "DrawState.h"

#include "framework/render/Light.h"
#include "framework/render/Material.h"

#include <cstdint>

class RenderStates {
public:
    static constexpr int kLightCount = 8;

    enum State : uint32_t {
        kTextureClamp = 0,
        kDepthOff = 1,
        kLightingOff = 2,
        kBlendOff = 3,
        kSourceBlend = 5,
        kDestinationBlend = 6,
        kAlphaFunction = 13,
        kAlphaReference = 14,
        kAmbient = 16,
        kMagnificationFilter = 22,
        kMinificationFilter = 23,
        kMipFilter = 24,
        kLightOff = 25,
        kVerticalSync = 40,
    };
    // Alpha test function of state 13 that passes every pixel.
    static constexpr uint8_t kAlphaAlways = 7;
    enum Filter : uint32_t {
        kNearest = 25,
        kLinear = 26,
    };
    enum Primitive {
        kScreen,  // 2D in screen pixels
        kText,    // glyphs: always blended
        kWorld,   // 3D through the transforms
    };

    // Back to the state of a fresh renderer.
    void Reset() { *this = RenderStates(); }
    // Unknown states and modes are ignored.
    void SetState(uint32_t state, uint32_t value, uint32_t stage);
    void SetRenderMode(int mode);
    void SetLight(int index, const Light& light);
    void SetMaterial(const Material& material) { material_ = material; }

    // The draw state of a primitive of that kind; `texture` is the GL name of
    // the texture it would use (0 for none).
    DrawState For(Primitive primitive, uint32_t texture) const;

    bool VerticalSync() const { return verticalSync_; }

    // What the lit vertex colour is made of, in 0..1 per channel: the
    // constant part (emissive plus ambient light on the ambient material) and
    // the enabled lights as directions toward them with their diffuse colours.
    struct LightingTerms {
        float constant[3] = {};
        int count = 0;
        float towardLight[kLightCount][3] = {};
        float diffuse[kLightCount][3] = {};
    };
    LightingTerms Lighting() const;

private:
    // Set by the render mode, changed one by one by states 3, 5, 6 and 13.
    bool textured_ = true;
    bool blend_ = false;
    uint8_t sourceFactor_ = 1;
    uint8_t destinationFactor_ = 0;
    uint8_t alphaFunction_ = 7;

    uint8_t alphaReference_ = 8;
    bool clamp_ = true;
    bool depth_ = true;
    bool lighting_ = false;
    uint8_t magnification_ = kLinear;
    uint8_t minification_ = kLinear;
    bool verticalSync_ = true;
    uint32_t ambient_ = 0;
    Light lights_[kLightCount];
    bool lightOn_[kLightCount] = {};
    Material material_;
};
