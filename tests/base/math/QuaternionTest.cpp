/*
 * Checks conversion between quaternions and rotation matrices, and slerp. Since q and -q are the
 * same rotation, results are compared as matrices, as angles or by the absolute dot product,
 * seldom by component.
 */
#include "MathTestUtil.h"

using namespace kelv::sarn;
using kelv::sarn::test::isRotation;
using kelv::sarn::test::matNear;

namespace {

Mat4 rotation(float yawDeg, float pitchDeg, float rollDeg)
{
    Mat4 m;
    setRotation(m, Vec3(yawDeg, pitchDeg, rollDeg));
    return m;
}

float angleBetween(const Quat& a, const Quat& b)
{
    // The relative rotation is inverse(a) * b, whose trace is 1 + 2 cos(angle). For 120 degrees
    // the trace is 0 and the cosine -0.5. The clamp keeps rounding from pushing acos out of its
    // domain into NaN. The result lies in 0..180 and carries no direction.
    Mat4 ma, mb, inv, rel;
    a.toMat(ma);
    b.toMat(mb);
    inv.setInverse(ma);
    rel.mult(inv, mb);
    const float trace = rel[0][0] + rel[1][1] + rel[2][2];
    return std::acos(std::clamp((trace - 1) * 0.5f, -1.0f, 1.0f)) * c_radToDeg;
}

} // namespace

TEST(QuaternionTest, MatrixRoundTrip)
{
    // Includes half turns, where the trace is not positive and each axis leads once.
    const Vec3 angles[] = {{0, 0, 0}, {30, 20, 10}, {180, 0, 0}, {0, 0, 180}, {90, 0, 180}, {-135, 60, -45}, {170, -80, 5}};
    for (const Vec3& a : angles) {
        const Mat4 m = rotation(a.x, a.y, a.z);
        Quat q;
        q.fromMat(m);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f) << a;
        Mat4 back;
        // A position left in the target must be cleared by toMat, since m has none.
        back.setTranslation(Vec3(5, 5, 5));
        q.toMat(back);
        EXPECT_TRUE(matNear(back, m)) << a;
    }
}

TEST(QuaternionTest, ToMatOfAnyLengthIsARotation)
{
    const Quat unit(0.18257419f, 0.36514837f, 0.54772256f, 0.73029674f);
    // The squared length is 9, so toMat has to divide it out to get the same matrix.
    const Quat longer(unit.x * 3, unit.y * 3, unit.z * 3, unit.w * 3);
    Mat4 a, b;
    unit.toMat(a);
    longer.toMat(b);
    EXPECT_TRUE(isRotation(b));
    EXPECT_TRUE(matNear(a, b));
    EXPECT_EQ(b.getTranslation(), Vec3(0, 0, 0));
    EXPECT_EQ(b[3][3], 1.0f);

    Quat(0, 0, 0, 0).toMat(b); // no rotation at all
    EXPECT_TRUE(matNear(b, Mat4::getIdentity(), 0));
}

TEST(QuaternionTest, SlerpEndPointsAndShorterArc)
{
    Quat a, b, r;
    a.fromMat(rotation(0, 0, 0));
    b.fromMat(rotation(120, 0, 0));

    r.slerp(a, b, 0);
    // Near 0 degrees acos magnifies rounding: an error of 1e-7 in the cosine already shows as
    // about 0.026 degrees.
    EXPECT_NEAR(angleBetween(r, a), 0, 0.05f);
    r.slerp(a, b, 1);
    EXPECT_NEAR(angleBetween(r, b), 0, 0.05f);
    r.slerp(a, b, 0.25f);
    EXPECT_NEAR(angleBetween(a, r), 30, 0.05f);
    EXPECT_NEAR(angleBetween(r, b), 90, 0.05f);
    EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-5f);

    // -b is the same rotation: the blend still takes the 120 degree way.
    const Quat negB(-b.x, -b.y, -b.z, -b.w);
    Quat viaNeg;
    // One of b and -b has a negative dot product with a. Blended as it stands, that one would go
    // 240 degrees round, and a quarter of that is 60, not 30.
    viaNeg.slerp(a, negB, 0.25f);
    EXPECT_NEAR(angleBetween(a, viaNeg), 30, 0.05f);
    EXPECT_NEAR(std::fabs(viaNeg.x * r.x + viaNeg.y * r.y + viaNeg.z * r.z + viaNeg.w * r.w), 1.0f, 1e-5f);

    // Nearly equal: linear weights, no division by a vanishing sine.
    r.slerp(a, a, 0.5f);
    EXPECT_FLOAT_EQ(r.w, a.w);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
}
