// Single-precision wrappers of the C runtime's maths. Each evaluates the C
// function in double precision and rounds the result to a 32-bit float, so
// that every caller of the geometry code sees the same values.
#pragma once

#include <cmath>

// The float just below pi. The angle conversions of the geometry, the camera
// and the eased values all use this one value.
constexpr float kPi = 3.1415925f;

inline float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float CosF(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float TanF(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float SqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float AbsF(float x) { return static_cast<float>(std::fabs(static_cast<double>(x))); }
inline float FModF(float x, float y)
{
    return static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(y)));
}
