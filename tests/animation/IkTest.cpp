#include <cmath>
#include <sstream>

#include "AnimationFixture.h"
#include "animation/IkMath.h"

using namespace kelv;
using namespace kelv::anim::ikmath;
using anim::Skeleton;
using vhtest::expectVec;

namespace {

constexpr double c_pi = 3.141592653589793;

class IkTest : public vhtest::AnimationTest {
protected:
    // shoulder at the origin, elbow one unit along x turned a quarter about z,
    // so the hand (one unit along the elbow's x) starts at (1, 1, 0).
    Skeleton bentArm()
    {
        vhtest::StoredSkeletonBone elbow = vhtest::placedBone("ikelbow", 0, 1, 0, 0);
        elbow.rotation = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};
        bool ok = false;
        Skeleton s = loadSkeleton(
            vhtest::skeletonFile(2, {vhtest::placedBone("ikshoulder", 0xFFFF, 0, 0, 0), elbow,
                                     vhtest::placedBone("ikhand", 1, 1, 0, 0)}),
            &ok);
        EXPECT_TRUE(ok);
        return s;
    }
};

void expectQuat(const IkQuat& q, double x, double y, double z, double w)
{
    EXPECT_NEAR(q.x, x, 1e-9);
    EXPECT_NEAR(q.y, y, 1e-9);
    EXPECT_NEAR(q.z, z, 1e-9);
    EXPECT_NEAR(q.w, w, 1e-9);
}

// Where the end lands once both rotations are applied.
IkVector solvedEnd(const IkPoint& start, const IkPoint& mid, const IkPoint& end, const IkQuat& s, const IkQuat& m)
{
    const IkVector u = (mid - start).rotateBy(s);
    const IkVector l = (end - mid).rotateBy(m).rotateBy(s);
    return IkVector(start.x, start.y, start.z) + u + l;
}

} // namespace

TEST_F(IkTest, StraightChainTurnsWholeTowardsTheHandle)
{
    IkQuat s, m;
    solveIK({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, IkVector::zero, 0.0, s, m);
    // No bend axis on a straight chain: the middle joint stays, the start
    // turns 45 degrees about z.
    expectQuat(m, 0, 0, 0, 1);
    expectQuat(s, 0, 0, std::sin(c_pi / 8), std::cos(c_pi / 8));
}

TEST_F(IkTest, UnreachableHandleStretchesTheChainTowardsIt)
{
    const IkPoint start{0, 0, 0}, mid{0, 1, 0}, end{1, 1, 0};
    IkQuat s, m;
    solveIK(start, mid, end, {5, 0, 0}, IkVector::zero, 0.0, s, m);
    const IkVector reached = solvedEnd(start, mid, end, s, m);
    EXPECT_NEAR(reached.x, 2.0, 1e-9);
    EXPECT_NEAR(reached.y, 0.0, 1e-9);
    EXPECT_NEAR(reached.z, 0.0, 1e-9);
}

TEST_F(IkTest, MathOperationsOnTheirEdges)
{
    expectQuat(IkQuat().setAxisAngle(IkVector::zero, 1.0), 0, 0, 0, 1);
    expectQuat(IkQuat().setAxisAngle({0, 0, 2}, c_pi), 0, 0, 1, std::cos(c_pi / 2));
    // Opposite vectors: the axis is made perpendicular from the dominant axis.
    expectQuat(IkQuat({1, 0, 0}, {-1, 0, 0}), 0, 1, 0, std::cos(c_pi / 2));
    // Too short to aim: the identity.
    expectQuat(IkQuat({1e-3, 0, 0}, {0, 1e-3, 0}), 0, 0, 0, 1);
    EXPECT_FALSE(IkVector::zero.isParallel({1, 0, 0}, 1e-10));
    EXPECT_TRUE(IkVector(1, 0, 0).isParallel({-3, 0, 0}, 1e-10));
    EXPECT_EQ(IkVector(1, -3, 2).dominantAxis(), 1);
    EXPECT_EQ(IkVector(2, 2, 2).dominantAxis(), 2);
    EXPECT_NEAR(IkVector(1, 0, 0).angle({0, -2, 0}), c_pi / 2, 1e-12);
    // a * b rotates by a first: x about z to y, then y about x to z.
    const IkQuat aboutZ = IkQuat().setAxisAngle(IkVector::zAxis, c_pi / 2);
    const IkQuat aboutX = IkQuat().setAxisAngle(IkVector::xAxis, c_pi / 2);
    const IkVector v = IkVector::xAxis.rotateBy(aboutZ * aboutX);
    EXPECT_NEAR(v.z, 1.0, 1e-12);
    IkMatrix matrix;
    aboutZ.convertToMatrix(matrix);
    EXPECT_NEAR(matrix.m[0][1], 1.0, 1e-12); // the x axis row turned onto y
    EXPECT_NEAR(matrix.m[1][0], -1.0, 1e-12);
}

TEST_F(IkTest, MatricesInvertConvertAndPrint)
{
    // A rotation of 1 radian about (1, 2, 2) / 3, placed at (1, 2, 3).
    IkMatrix rotation;
    IkQuat().setAxisAngle({1, 2, 2}, 1.0).convertToMatrix(rotation);
    EXPECT_TRUE(rotation.isOrthogonal());
    EXPECT_NEAR(rotation.det4x4(), 1.0, 1e-12);
    IkMatrix placed = rotation * static_cast<IkMatrix>(IkVector(1, 2, 3));
    IkMatrix inverse = placed;
    inverse.invertIt();
    EXPECT_TRUE((placed * inverse).isEquivalent(IkMatrix::identity, 1e-12));
    IkMatrix transposed = rotation;
    transposed.transposeIt();
    EXPECT_TRUE((rotation * transposed).isEquivalent(IkMatrix::identity, 1e-12));
    IkVector translation;
    translation = placed;
    EXPECT_NEAR(translation.z, 3.0, 1e-12);
    EXPECT_NEAR((IkVector::xAxis * rotation).length(), 1.0, 1e-12);

    IkMatrix sheared = IkMatrix::identity;
    sheared.m[1][0] = 0.5;
    EXPECT_FALSE(sheared.isOrthogonal());
    EXPECT_NEAR((IkMatrix::identity * 2.0).det3x3(), 8.0, 1e-12);
    EXPECT_FALSE(sheared == IkMatrix::identity);

    // Back to quaternions, with a positive trace and without one.
    for (const IkQuat& q : {IkQuat().setAxisAngle({1, 2, 2}, 1.0), IkQuat().setAxisAngle({0, 1, 0}, c_pi)}) {
        IkMatrix m;
        q.convertToMatrix(m);
        IkQuat back;
        back = m;
        const double sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0 : 1.0;
        expectQuat(back, sign * q.x, sign * q.y, sign * q.z, sign * q.w);
    }
    IkVector axis;
    double angle = 0.0;
    EXPECT_TRUE(IkQuat().setAxisAngle({0, 0, 3}, 0.5).getAxisAngle(axis, angle));
    EXPECT_NEAR(angle, 0.5, 1e-12);
    EXPECT_NEAR(axis.z, 1.0, 1e-12);
    EXPECT_FALSE(IkQuat::identity.getAxisAngle(axis, angle));
    EXPECT_EQ(angle, 0.0);

    std::ostringstream text;
    text << IkPoint(1, 2, 3) << " " << IkMatrix::identity;
    EXPECT_EQ(text.str(), "[1, 2, 3, 1] [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]");
    const IkPoint moved = IkPoint(2, 4, 6, 2).cartesianAdd({1, 1, 1});
    EXPECT_EQ(moved.x, 2.0);
    EXPECT_EQ(moved.w, 1.0);
}

TEST_F(IkTest, SkeletonHandReachesAReachableTarget)
{
    Skeleton s = bentArm();
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 1, 1, 0);
    sarn::Mat4 orientation;
    sarn::Quat(0, 1, 0, 0).toMat(orientation);
    s.applyIk(2, sarn::Vec3(1.5f, 0.5f, 0), orientation);
    s.transform(nullptr, -1);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 1.5f, 0.5f, 0, 1e-4f);
    // The shoulder stays in place and the upper arm keeps its length.
    expectVec(s.m_bones[0].m_absolute.getTranslation(), 0, 0, 0);
    EXPECT_NEAR(s.m_bones[1].m_absolute.getTranslation().length(), 1.0f, 1e-4f);
    // The hand takes the handle's orientation.
    vhtest::expectRows(s.m_bones[2].m_absolute, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}});

    // Out of reach the arm points straight at the target.
    s.applyIk(2, sarn::Vec3(0, -5, 0), orientation);
    s.transform(nullptr, -1);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 0, -2, 0, 1e-4f);
}

TEST_F(IkTest, HandleOffAChainIsIgnored)
{
    Skeleton s = bentArm();
    // The elbow has no grandparent: its handle does not move anything.
    s.applyIk(1, sarn::Vec3(5, 5, 5), sarn::Mat4());
    s.transform(nullptr, -1);
    expectVec(s.m_bones[1].m_absolute.getTranslation(), 1, 0, 0);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 1, 1, 0);
}
