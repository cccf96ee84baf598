/*
 * Checks Matrix4 against hand-worked values in its row-vector convention. Translation sits in
 * elements 12 to 14. TransformCoord multiplies (x, y, z, 1) by the matrix and divides by the
 * resulting w. Multiply(a, b) applies a before b. Each test traces one or two points through the
 * matrix, so a change of convention shows up as a moved point and not just as a changed element.
 */
#include "Common/Grafik/math/Matrix4.h"

#include "GeometryExpect.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Near;

// Compares all 16 elements in storage order. The default tolerance suits exact values such as 0, 1
// and 1.5, so the game-camera test checks single elements with looser bounds instead.
void ExpectElements(const Matrix4& matrix, const float (&expected)[16], float tolerance = 1e-6f)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(matrix.m[i], expected[i], tolerance) << "element " << i;
    }
}

// The test below expects the identity with the translation in elements 12 to 14, so SetTranslation
// must fill every other element too.
Matrix4 Translation(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.SetTranslation(x, y, z);
    return matrix;
}

TEST(Matrix4Test, TranslationMovesAPointAsARowVector)
{
    const Matrix4 matrix = Translation(1.0f, 2.0f, 3.0f);
    ExpectElements(matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    Vector3 out;
    matrix.TransformCoord(Vector3(1.0f, 1.0f, 1.0f), out);
    EXPECT_TRUE(Near(out, {2.0f, 3.0f, 4.0f}));
}

TEST(Matrix4Test, SettersOverwriteEveryElement)
{
    Matrix4 matrix;
    // Every element is set to 7 first, so any element a setter skips still shows 7 afterwards.
    for (float& element : matrix.m) {
        element = 7.0f;
    }
    matrix.SetIdentity();
    ExpectElements(matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    for (float& element : matrix.m) {
        element = 7.0f;
    }
    matrix.SetPerspective(90.0f, 1.0f, 1.0f, 2.0f);
    // Elements 1 and 15 are zero in a perspective matrix, so checking them proves SetPerspective
    // writes positions it does not compute from its arguments.
    EXPECT_EQ(matrix.m[1], 0.0f);
    EXPECT_EQ(matrix.m[15], 0.0f);
}

TEST(Matrix4Test, PerspectiveOfNinetyDegrees)
{
    Matrix4 matrix;
    matrix.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    // y scale 1 / tan(45 degrees), x scale halved by the aspect, z scale
    // 3 / (3 - 1), z offset 1 x 3 / (1 - 3), w = z.
    ExpectElements(matrix, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0});
}

TEST(Matrix4Test, PerspectiveOfTheGameCamera)
{
    Matrix4 matrix;
    matrix.SetPerspective(60.0f, 1.3333334f, 0.01f, 100.0f);
    const float yScale = 1.7320508f;  // 1 / tan(30 degrees)
    EXPECT_NEAR(matrix.m[5], yScale, 1e-5f);
    EXPECT_NEAR(matrix.m[0], yScale / 1.3333334f, 1e-5f);
    // m[10] is far / (far - near), and m[14] is -near x far / (far - near), here -0.01 x 100 /
    // 99.99.
    EXPECT_NEAR(matrix.m[10], 100.0f / 99.99f, 1e-6f);
    EXPECT_NEAR(matrix.m[14], -1.0f / 99.99f, 1e-6f);
    EXPECT_EQ(matrix.m[11], 1.0f);
}

TEST(Matrix4Test, PerspectiveDividesByDepthAndMapsNearAndFarToZeroAndOne)
{
    Matrix4 matrix;
    matrix.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    Vector3 out;
    // Traced: x is 2 x 0.5 = 1, y is 4, z is 2 x 1.5 - 1.5 = 1.5 and w = z = 2, so dividing by w
    // gives (0.5, 2, 0.75).
    matrix.TransformCoord(Vector3(2.0f, 4.0f, 2.0f), out);
    EXPECT_TRUE(Near(out, {0.5f, 2.0f, 0.75f}));
    matrix.TransformCoord(Vector3(0.0f, 0.0f, 1.0f), out);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
    matrix.TransformCoord(Vector3(0.0f, 0.0f, 3.0f), out);
    EXPECT_NEAR(out.z, 1.0f, 1e-6f);
}

TEST(Matrix4Test, LookAtAlongZFromTheOriginIsTheIdentity)
{
    Matrix4 matrix;
    matrix.SetLookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    ExpectElements(matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Matrix4Test, LookAtTurnsTheViewDirectionIntoZAndMovesTheEyeToTheOrigin)
{
    Matrix4 matrix;
    matrix.SetLookAt({2, 0, 0}, {3, 0, 0}, {0, 1, 0});
    // z axis (1, 0, 0), x axis up x z = (0, 0, -1), y axis z x x = (0, 1, 0).
    ExpectElements(matrix, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -2, 1});
    Vector3 out;
    // (5, 1, 0) lies 3 ahead of the eye along the view direction and 1 up, hence (0, 1, 3).
    matrix.TransformCoord(Vector3(5.0f, 1.0f, 0.0f), out);
    EXPECT_TRUE(Near(out, {0.0f, 1.0f, 3.0f}));
    // (2, 0, -1) lies 1 along the new x axis (0, 0, -1) and level with the eye, hence (1, 0, 0).
    matrix.TransformCoord(Vector3(2.0f, 0.0f, -1.0f), out);
    EXPECT_TRUE(Near(out, {1.0f, 0.0f, 0.0f}));
}

TEST(Matrix4Test, LookAtNormalisesTheSideAxisOfASlantedUp)
{
    Matrix4 matrix;
    matrix.SetLookAt({0, 0, -4}, {0, 0, 0}, {0, -2, 6});
    // z = (0, 0, 4) normalised; up x z = (-2, 0, 0) normalised; y = z x x.
    ExpectElements(matrix, {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 4, 1});
}

TEST(Matrix4Test, RotationAboutXTurnsYTowardZ)
{
    const Matrix4 rotation = Matrix4::RotationX(90.0f);
    // Each row is the image of an axis: the second row (0, 0, 1) is where y goes, and the third
    // row (0, -1, 0) is where z goes.
    ExpectElements(rotation, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1});
    Vector3 out;
    rotation.TransformCoord(Vector3(0.0f, 1.0f, 0.0f), out);
    EXPECT_TRUE(Near(out, {0.0f, 0.0f, 1.0f}));
    rotation.TransformCoord(Vector3(5.0f, 0.0f, 1.0f), out);
    // Traced: 5 times the first row plus 1 times the third row gives (5, -1, 0).
    EXPECT_TRUE(Near(out, {5.0f, -1.0f, 0.0f}));
}

TEST(Matrix4Test, ProductSumsRowsOfTheFirstTimesColumnsOfTheSecond)
{
    Matrix4 a;
    Matrix4 b;
    for (int i = 0; i < 16; ++i) {
        a.m[i] = static_cast<float>(i + 1);
        b.m[i] = static_cast<float>(i) * 0.5f - 3.0f;
    }
    // Element [r][c] is the sum over k of a[4r+k] x b[4k+c]. For row 0, column 0 this is 1 x -3 +
    // 2 x -1 + 3 x 1 + 4 x 3 = 10.
    ExpectElements(Matrix4::Multiply(a, b), {10, 15, 20, 25, 10, 23, 36, 49, 10, 31, 52, 73, 10, 39, 68, 97});
}

TEST(Matrix4Test, ProductAppliesTheFirstMatrixFirst)
{
    // The two orders give different points, and that fixes which operand of Multiply acts first.
    const Matrix4 rotation = Matrix4::RotationX(90.0f);
    const Matrix4 translation = Translation(1.0f, 2.0f, 3.0f);
    Vector3 out;
    // Turned to (0, 0, 1), then moved.
    Matrix4::Multiply(rotation, translation).TransformCoord(Vector3(0.0f, 1.0f, 0.0f), out);
    EXPECT_TRUE(Near(out, {1.0f, 2.0f, 4.0f}));
    // Moved to (1, 3, 3), then turned.
    Matrix4::Multiply(translation, rotation).TransformCoord(Vector3(0.0f, 1.0f, 0.0f), out);
    EXPECT_TRUE(Near(out, {1.0f, -3.0f, 3.0f}));
}

}  // namespace
