/*
 * Checks building, composing, inverting and decomposing 4 x 4 matrices. Rows 0 to 2 hold the
 * right, up and forward axes and row 3 the position; a point passes through the left factor of a
 * product first. Comparisons with tolerance 0 mark results that must match exactly, such as
 * in-place calls and fallbacks to the identity.
 */
#include "MathTestUtil.h"

using namespace kelv::sarn;
using kelv::sarn::test::isRotation;
using kelv::sarn::test::matNear;
using kelv::sarn::test::vecNear;

namespace {

Mat4 rotation(float yawDeg, float pitchDeg, float rollDeg, const Vec3& position = Vec3())
{
    Mat4 m;
    // Set before the rotation on purpose: setRotation must leave the position row alone, which the
    // round trip below checks.
    m.setTranslation(position);
    setRotation(m, Vec3(yawDeg, pitchDeg, rollDeg));
    return m;
}

} // namespace

TEST(MatrixTest, YawOfNinetyDegreesTurnsForwardOntoX)
{
    const Mat4 m = rotation(90, 0, 0, Vec3(1, 2, 3));
    const Mat4 expected(Vec4(0, 0, -1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(1, 2, 3, 1));
    EXPECT_TRUE(matNear(m, expected));

    Mat4 y;
    setRotateYDeg(y, 90);
    y.setTranslation(Vec3(1, 2, 3));
    EXPECT_TRUE(matNear(m, y));
    EXPECT_TRUE(vecNear(getRotation(m), Vec3(90, 0, 0)));
}

TEST(MatrixTest, RotationRoundTripsOverAngles)
{
    // Near straight up or down the heading comes from the up row, which only
    // matches yaw while roll is 0.
    const Vec3 angles[] = {
        {0, 0, 0},      {90, 0, 0},     {-90, 0, 0},    {179, 0, 0},     {-135, 0, 0},
        {0, 30, 0},     {0, -60, 0},    {0, 0, 45},     {0, 0, -170},    {45, 30, 20},
        {-120, -45, 60}, {30, 60, -150}, {170, -20, 100}, {10, 80, 0},    {-170, -85, 0},
        {100, 89, 0},
    };
    // The angles stay clear of triples that share a rotation with another one: yaw and roll stop
    // short of 180, and pitch stays within 90 either way.
    for (const Vec3& a : angles) {
        const Mat4 m = rotation(a.x, a.y, a.z, Vec3(4, 5, 6));
        EXPECT_TRUE(isRotation(m)) << a;
        EXPECT_TRUE(vecNear(m.getTranslation(), Vec3(4, 5, 6))) << a;
        // The tolerance is in degrees here, hence wider than for matrix elements.
        EXPECT_TRUE(vecNear(getRotation(m), a, 0.02f)) << a;
    }
}

TEST(MatrixTest, PitchAndRollSignsFollowTheirAxes)
{
    // Positive pitch lowers the forward axis; positive roll lifts the right axis.
    const Mat4 p = rotation(0, 30, 0);
    // The forward row is (0, -sin 30, cos 30).
    EXPECT_TRUE(vecNear(p.getRow(2), Vec3(0, -0.5f, 0.8660254f)));
    const Mat4 r = rotation(0, 0, 30);
    EXPECT_TRUE(vecNear(r.getRow(0), Vec3(0.8660254f, 0.5f, 0)));

    // rotateXDeg turns in the matrix's own frame, like pitch.
    Mat4 a = rotation(40, 0, 0, Vec3(7, 8, 9));
    Mat4 b = a;
    rotateXDeg(a, 25);
    pitch(b, 25);
    EXPECT_TRUE(matNear(a, b));
}

TEST(MatrixTest, RotateAboutLineKeepsTheAxisAndTurnsTheRest)
{
    Vec3 axis(1, 2, -0.5f);
    axis.normalize();
    Mat4 r;
    setRotateAboutLine(r, 90, axis);
    EXPECT_TRUE(isRotation(r));
    EXPECT_TRUE(vecNear(r.rotateVector(axis), axis));
    // Perpendicular to the axis by construction, so a quarter turn must leave it perpendicular to
    // both its old direction and the axis.
    Vec3 side = cross(axis, Vec3(0, 0, 1));
    side.normalize();
    const Vec3 turned = r.rotateVector(side);
    EXPECT_NEAR(dot(turned, side), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(turned, axis), 0.0f, 1e-5f);

    // About y it is the y rotation, both for the near-z auxiliary and the other.
    Mat4 y;
    setRotateYDeg(y, 35);
    setRotateAboutLine(r, 35, Vec3(0, 1, 0));
    EXPECT_TRUE(matNear(r, y));

    // No direction, no rotation; angle 0 leaves the matrix alone.
    setRotateAboutLine(r, 35, Vec3(0, 0, 0));
    EXPECT_TRUE(matNear(r, Mat4::getIdentity()));
    Mat4 m = rotation(10, 20, 30, Vec3(1, 1, 1));
    const Mat4 before = m;
    rotateAboutLine(m, Vec3(0, 1, 0), 0.0f);
    EXPECT_TRUE(matNear(m, before, 0));
}

TEST(MatrixTest, MultComposesAndInverseUndoes)
{
    Mat4 scaled = rotation(30, -20, 75, Vec3(3, -4, 12));
    // Unequal row scales, and the shear below, make the inverse differ from a transposed rotation,
    // so a shortcut that assumes orthonormal axes would fail.
    for (int c = 0; c < 3; ++c) {
        scaled[0][c] *= 2.0f;
        scaled[1][c] *= 0.5f;
        scaled[2][c] *= 3.0f;
    }
    Mat4 sheared = rotation(-60, 10, 0, Vec3(-1, 2, 0.5f));
    sheared[1][0] += 0.7f;
    const Mat4 cases[] = {rotation(0, 0, 0), rotation(120, 40, -30, Vec3(10, 20, 30)), scaled, sheared};

    const Vec3 p(1.5f, -2, 0.25f);
    for (const Mat4& m : cases) {
        Mat4 inv;
        ASSERT_TRUE(inv.setInverse(m));
        EXPECT_TRUE(matNear(m * inv, Mat4::getIdentity()));
        EXPECT_TRUE(matNear(inv * m, Mat4::getIdentity()));
        EXPECT_TRUE(vecNear(inv.transformPoint(m.transformPoint(p)), p));

        // Source and target are one object. Writing elements before all inputs are read would
        // corrupt the result.
        Mat4 self = m; // in place
        self.setInverse(self);
        EXPECT_TRUE(matNear(self, inv, 0));
    }

    // a then b: the point goes through a first.
    const Mat4 a = rotation(90, 0, 0, Vec3(1, 0, 0));
    const Mat4 b = rotation(0, 30, 0, Vec3(0, 5, 0));
    Mat4 ab;
    ab.mult(a, b);
    // Through a, p becomes (1.25, -2, -1.5): x goes to -z, z goes to x, then 1 is added to x. Only
    // then does b apply.
    EXPECT_TRUE(vecNear(ab.transformPoint(p), b.transformPoint(a.transformPoint(p))));
    Mat4 alias = a;
    alias.mult(alias, b);
    EXPECT_TRUE(matNear(alias, ab, 0));
    // Composing affine matrices must keep the last column at exactly 0, 0, 0, 1.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(ab[r][3], r == 3 ? 1.0f : 0.0f);
}

TEST(MatrixTest, SingularInverseIsRefused)
{
    Mat4 flat;
    // A zero forward row makes the determinant 0.
    flat[2].set(0, 0, 0, 0);
    flat.setTranslation(Vec3(1, 2, 3));
    // Starts as a rotation, to show that a refused inverse overwrites its target with the
    // identity.
    Mat4 inv = rotation(10, 0, 0);
    EXPECT_FALSE(inv.setInverse(flat));
    EXPECT_TRUE(matNear(inv, Mat4::getIdentity(), 0));
}

TEST(MatrixTest, LookAtBuildsAFrameAndItsInverse)
{
    const Vec3 eye(1, 2, 3), target(4, 2, 7), up(0, 1, 0);
    Mat4 m;
    calcLookAtMatrix(m, eye, target, up);
    EXPECT_TRUE(isRotation(m));
    // Target minus eye is (3, 0, 4), of length 5.
    EXPECT_TRUE(vecNear(m.getRow(2), Vec3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(vecNear(m.getRow(1), up));
    EXPECT_TRUE(vecNear(m.getTranslation(), eye));

    // The camera matrix from all axes is the frame's inverse.
    Mat4 view;
    calcRotationMatrixFromAllVectors(view, m.getRow(2), m.getRow(1), m.getRow(0), eye);
    Mat4 inv;
    inv.setInverse(m);
    EXPECT_TRUE(matNear(view, inv));

    // Degenerate input: no direction gives the identity; up along the view
    // direction sets only the forward row.
    calcLookAtMatrix(m, eye, eye, up);
    // m held the full frame until this call, so neither its axes nor the eye position may survive.
    EXPECT_TRUE(matNear(m, Mat4::getIdentity(), 0));
    calcLookAtMatrix(m, eye, Vec3(1, -5, 3), up);
    // The eye position is absent here as well: in this fallback the result carries no translation.
    Mat4 forwardOnly;
    forwardOnly.setRow(2, Vec3(0, -1, 0));
    EXPECT_TRUE(matNear(m, forwardOnly, 0));
    calcLookAtMatrix(m, eye, Vec3(1, 9, 3), Vec3(0, 3, 0)); // long up vector
    forwardOnly.setRow(2, Vec3(0, 1, 0));
    EXPECT_TRUE(matNear(m, forwardOnly, 0));
}

TEST(MatrixTest, OrthoNormalizeRepairsDrift)
{
    Mat4 m = rotation(25, -35, 50, Vec3(9, 8, 7));
    // Only row lengths drift, not directions, so the original rotation is the one right answer,
    // and the position must survive.
    m.setRow(1, m.getRow(1) * 1.01f);
    m.setRow(2, m.getRow(2) * 0.98f);
    m.setRow(0, m.getRow(0) * 1.3f);
    const Mat4 expected = rotation(25, -35, 50, Vec3(9, 8, 7));
    orthoNormalize(m);
    EXPECT_TRUE(matNear(m, expected));
}

TEST(MatrixTest, SharedIdentity)
{
    // Each call hands out the same object, not a copy.
    EXPECT_EQ(&Mat4::getIdentity(), &Mat4::getIdentity());
    EXPECT_TRUE(matNear(world::idMat, Mat4(Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1)), 0));
}
