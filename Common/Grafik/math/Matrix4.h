// 4 x 4 float matrix of the camera and world transforms, handed unchanged to
// the renderer. Elements m[0] to m[15] are stored row by row; points are row
// vectors multiplied on the left (p' = p x M), the translation lies in m[12]
// to m[14], and projection and view are left-handed (the camera looks along +z).
#pragma once

#include "Common/Grafik/math/Vector3.h"

struct Matrix4 {
    float m[16] = {};

    Matrix4& SetIdentity();
    Matrix4& SetTranslation(float x, float y, float z);
    // Vertical field of view in degrees; w of a transformed point is its z.
    Matrix4& SetPerspective(float fovDegrees, float aspect, float nearZ, float farZ);
    Matrix4& SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    // The point as a row vector times this matrix, divided by the resulting w.
    void TransformCoord(const Vector3& in, Vector3& out) const;

    // Rotation about the x axis by an angle in degrees.
    static Matrix4 RotationX(float degrees);
    // a x b: a is applied to a point first.
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
};
