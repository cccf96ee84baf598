/*
 * Stores the state numbers and render modes as callers set them, and turns them on request into a
 * DrawState per primitive and into lighting terms for the shader. SetState and SetRenderMode both
 * write the blend and alpha fields, so the later call wins. For decides, for each primitive kind,
 * which stored settings apply. Lighting folds the global ambient colour, the material and the
 * enabled directional lights into the few numbers the vertex stage uses.
 */
#include "RenderStates.h"

#include <cmath>

namespace {

// Blend factor numbers as SetState stores them; kLastFactor is the highest accepted.
// kAlphaGreaterEqual is the test function that passes when alpha is at least the reference.
constexpr uint8_t kFactorZero = 0;
constexpr uint8_t kFactorOne = 1;
constexpr uint8_t kFactorSourceAlpha = 4;
constexpr uint8_t kFactorInverseSourceAlpha = 5;
constexpr uint8_t kLastFactor = 9;
constexpr uint8_t kAlphaGreaterEqual = 6;

// Splits an ARGB word into red, green and blue in 0..1 and drops alpha: 0xFF804000 gives about
// 0.502, 0.251 and 0.
void Channels(uint32_t argb, float out[3])
{
    out[0] = float(argb >> 16 & 0xFF) / 255.0f;
    out[1] = float(argb >> 8 & 0xFF) / 255.0f;
    out[2] = float(argb & 0xFF) / 255.0f;
}

}  // namespace

void RenderStates::SetState(uint32_t state, uint32_t value, uint32_t stage)
{
    switch (state) {
    // States named "Off" store the opposite: value 1 for kDepthOff sets depth_ to false.
    case kTextureClamp: clamp_ = value != 0; break;
    case kDepthOff: depth_ = value == 0; break;
    case kLightingOff: lighting_ = value == 0; break;
    case kBlendOff: blend_ = value == 0; break;
    case kSourceBlend:
        // A factor above kLastFactor is dropped, and the earlier factor stays.
        if (value <= kLastFactor) {
            sourceFactor_ = uint8_t(value);
        }
        break;
    case kDestinationBlend:
        if (value <= kLastFactor) {
            destinationFactor_ = uint8_t(value);
        }
        break;
    case kAlphaFunction:
        if (value <= kAlphaAlways) {
            alphaFunction_ = uint8_t(value);
        }
        break;
    // Clamped to a byte: 300 is stored as 255.
    case kAlphaReference: alphaReference_ = uint8_t(value > 255 ? 255 : value); break;
    case kAmbient: ambient_ = value; break;
    case kMagnificationFilter:
    case kMinificationFilter:
        // Only the two filter numbers 25 and 26 are kept; any other value leaves the filter as it
        // was.
        if (value == kNearest || value == kLinear) {
            (state == kMagnificationFilter ? magnification_ : minification_) = uint8_t(value);
        }
        break;
    case kLightOff:
        // `stage` picks the light; stage 8 or above is ignored.
        if (stage < uint32_t(kLightCount)) {
            lightOn_[stage] = value == 0;
        }
        break;
    case kVerticalSync: verticalSync_ = value != 0; break;
    default: break;  // state 24 among them: textures have no mip levels
    }
}

void RenderStates::SetRenderMode(int mode)
{
    struct Mode {
        bool textured;
        bool blend;
        uint8_t source;
        uint8_t destination;
        uint8_t alphaFunction;
    };
    static constexpr Mode kModes[] = {
        {true, false, kFactorOne, kFactorZero, kAlphaAlways},                             // 1 opaque texture
        {false, false, kFactorOne, kFactorZero, kAlphaAlways},                            // 2 opaque colour
        {true, true, kFactorSourceAlpha, kFactorInverseSourceAlpha, kAlphaAlways},        // 3 blended texture
        {false, true, kFactorSourceAlpha, kFactorInverseSourceAlpha, kAlphaAlways},       // 4 blended colour
        {true, true, kFactorSourceAlpha, kFactorOne, kAlphaAlways},                       // 5 added texture
        {true, true, kFactorSourceAlpha, kFactorInverseSourceAlpha, kAlphaGreaterEqual},  // 6 GUI
    };
    // Modes are 1-based: mode 3 reads kModes[2]. Out-of-range modes change nothing.
    if (mode < 1 || mode > 6) {
        return;
    }
    const Mode& m = kModes[mode - 1];
    textured_ = m.textured;
    blend_ = m.blend;
    sourceFactor_ = m.source;
    destinationFactor_ = m.destination;
    alphaFunction_ = m.alphaFunction;
}

void RenderStates::SetLight(int index, const Light& light)
{
    if (index >= 0 && index < kLightCount) {
        lights_[index] = light;
    }
}

DrawState RenderStates::For(Primitive primitive, uint32_t texture) const
{
    DrawState state;
    state.world = primitive == kWorld;
    // The texture passes only in textured modes, but text always keeps it: in mode 2 a screen quad
    // gets 0 and a glyph keeps its texture.
    state.texture = textured_ || primitive == kText ? texture : 0;
    state.blend = blend_;
    state.sourceFactor = sourceFactor_;
    state.destinationFactor = destinationFactor_;
    // Glyphs blend with source alpha even when blending is off. When blending is on, they keep the
    // caller's factors.
    if (primitive == kText && !blend_) {
        state.blend = true;
        state.sourceFactor = kFactorSourceAlpha;
        state.destinationFactor = kFactorInverseSourceAlpha;
    }
    state.alphaFunction = alphaFunction_;
    // Without a test the reference plays no part and must not split batches.
    state.alphaReference = alphaFunction_ == kAlphaAlways ? 0 : alphaReference_;
    // Depth and lighting apply to world primitives only; screen and text primitives get neither.
    state.depth = state.world && depth_;
    state.lighting = state.world && lighting_;
    state.clamp = clamp_;
    state.magnification = magnification_;
    state.minification = minification_;
    return state;
}

RenderStates::LightingTerms RenderStates::Lighting() const
{
    LightingTerms terms;
    float ambientLight[3];
    // The ambient sum starts from the global ambient state, and each enabled light adds its own
    // ambient colour.
    Channels(ambient_, ambientLight);
    for (int i = 0; i < kLightCount; ++i) {
        if (!lightOn_[i]) {
            continue;
        }
        float lightAmbient[3];
        Channels(lights_[i].ambient, lightAmbient);
        for (int c = 0; c < 3; ++c) {
            ambientLight[c] += lightAmbient[c];
        }
        if (lights_[i].type != Light::kDirectional) {
            continue;  // point and spot lights add their ambient part only
        }
        const Vector3& d = lights_[i].direction;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A zero-length direction has no way to point, so that light adds only its ambient part.
        if (length == 0.0f) {
            continue;
        }
        // Directional lights fill slots from 0 in order: with lights 0 and 3 on, light 3 takes
        // slot 1.
        const int n = terms.count++;
        // Negated to point toward the light: direction (0, -2, 0) gives (0, 1, 0).
        terms.towardLight[n][0] = -d.x / length;
        terms.towardLight[n][1] = -d.y / length;
        terms.towardLight[n][2] = -d.z / length;
        Channels(lights_[i].diffuse, terms.diffuse[n]);
    }
    float materialAmbient[3];
    float emissive[3];
    Channels(material_.ambient, materialAmbient);
    Channels(material_.emissive, emissive);
    for (int c = 0; c < 3; ++c) {
        // With emissive 0, ambient light 0.5 and material ambient 0.8, a channel gets 0.4. Nothing
        // is clamped here; the vertex shader clamps the final colour.
        terms.constant[c] = emissive[c] + ambientLight[c] * materialAmbient[c];
    }
    return terms;
}
