/*
 * Fills the row-major elements of Matrix4 for identity, translation, perspective, look-at and x
 * rotation, transforms points with the perspective divide, and multiplies matrices. Each Set
 * function overwrites all sixteen elements, so nothing from earlier state carries over.
 */
#include "Common/Grafik/math/Matrix4.h"

Matrix4& Matrix4::SetIdentity()
{
    for (float& element : m) {
        element = 0.0f;
    }
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return *this;
}

Matrix4& Matrix4::SetTranslation(float x, float y, float z)
{
    SetIdentity();
    // Row 3 holds the translation, which a row vector (x, y, z, 1) picks up through its 1.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return *this;
}

Matrix4& Matrix4::SetPerspective(float fovDegrees, float aspect, float nearZ, float farZ)
{
    // Half the field of view in radians; e.g. 90 degrees gives yScale 1, and aspect 2 then gives
    // xScale 0.5.
    const float half = fovDegrees * kPi * 0.5f / 180.0f;
    const float yScale = 1.0f / TanF(half);
    const float xScale = yScale / aspect;
    for (float& element : m) {
        element = 0.0f;
    }
    m[0] = xScale;
    m[5] = yScale;
    // With w = z from m[11], depth nearZ maps to 0 and farZ to 1 after the divide: at farZ,
    // (farZ^2 - nearZ farZ) / (farZ - nearZ) / farZ = 1.
    m[10] = farZ / (farZ - nearZ);
    m[11] = 1.0f;
    m[14] = nearZ * farZ / (nearZ - farZ);
    return *this;
}

Matrix4& Matrix4::SetLookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 zAxis = (target - eye).Normalized();
    // If up is parallel to the view direction, the cross product is zero and Normalized leaves it
    // zero.
    const Vector3 xAxis = up.Cross(zAxis).Normalized();
    const Vector3 yAxis = zAxis.Cross(xAxis);
    // The axes go in as columns, the inverse of the camera's rotation, and the last row moves eye
    // to the origin.
    const float rows[16] = {
        xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y,         yAxis.y,         zAxis.y,         0.0f,
        xAxis.z, yAxis.z, zAxis.z, 0.0f, -xAxis.Dot(eye), -yAxis.Dot(eye), -zAxis.Dot(eye), 1.0f,
    };
    for (int i = 0; i < 16; ++i) {
        m[i] = rows[i];
    }
    return *this;
}

void Matrix4::TransformCoord(const Vector3& in, Vector3& out) const
{
    // The fourth column gives w, which for a perspective matrix is the point's view z.
    const float w = 1.0f / (in.x * m[3] + in.y * m[7] + in.z * m[11] + m[15]);
    const float x = (in.x * m[0] + in.y * m[4] + in.z * m[8] + m[12]) * w;
    const float y = (in.x * m[1] + in.y * m[5] + in.z * m[9] + m[13]) * w;
    const float z = (in.x * m[2] + in.y * m[6] + in.z * m[10] + m[14]) * w;
    out.Set(x, y, z);
}

Matrix4 Matrix4::RotationX(float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    const float cosine = CosF(radians);
    const float sine = SinF(radians);
    Matrix4 rotation;
    rotation.SetIdentity();
    rotation.m[5] = cosine;
    // e.g. 90 degrees sends the y axis (0,1,0) to (0,0,1).
    rotation.m[6] = sine;
    rotation.m[9] = -sine;
    rotation.m[10] = cosine;
    return rotation;
}

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            }
            product.m[row * 4 + column] = sum;
        }
    }
    return product;
}
