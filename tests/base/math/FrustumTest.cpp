/*
 * Checks the culling volume in its orthographic and perspective forms, under rigid and scaled
 * placements. Each test sets the shape up, transforms it and then calls calculatePoints() before
 * reading world corners. The shared check places spheres just within and just beyond reach of each
 * plane, which fixes the direction and unit length of the normals.
 */
#include "MathTestUtil.h"

using namespace kelv::sarn;
using kelv::sarn::test::vecNear;

namespace {

Mat4 placement()
{
    Mat4 m;
    setRotation(m, Vec3(90, 20, 0));
    m.setTranslation(Vec3(5, 1, -3));
    return m;
}

// Centre of the face on plane i: the mean of its four corners.
Vec3 faceCentre(const Frustum& f, int plane)
{
    // Planes come in low/high pairs for x, y and z, and corners are numbered by bits 4, 2 and 1.
    // Plane 3 is therefore high y and averages corners 2, 3, 6 and 7.
    const int bit = plane < 2 ? 4 : plane < 4 ? 2 : 1;
    const bool high = plane % 2 == 1;
    Vec3 sum;
    for (int k = 0; k < 8; ++k)
        if (((k & bit) != 0) == high)
            sum += f.getPoint(k);
    return sum * 0.25f;
}

void expectSpheresTouchingEachPlane(const Frustum& f)
{
    const float r = 0.5f;
    for (int i = 0; i < Frustum::c_planeCount; ++i) {
        const Vec3& n = f.getPlane(i).normal;
        EXPECT_NEAR(n.length(), 1.0f, 1e-5f) << i;
        const Vec3 onFace = faceCentre(f, i);
        EXPECT_NEAR(f.getPlane(i).distance(onFace), 0.0f, 1e-3f) << i;
        EXPECT_TRUE(f.inside(onFace, 1e-3f)) << i;
        // Normals point outwards. A sphere of radius 0.5 centred 0.49 beyond the face still
        // reaches it; at 0.51 it no longer does.
        EXPECT_TRUE(f.inside(onFace + n * (r - 0.01f), r)) << i;
        EXPECT_FALSE(f.inside(onFace + n * (r + 0.01f), r)) << i;
        EXPECT_TRUE(f.inside(onFace - n * 0.01f, 0)) << i;
    }
}

} // namespace

TEST(FrustumTest, OrthoBoxCornersAndPlacement)
{
    Frustum f;
    // Width 4, height 2, depth from 1 to 10, hence corners at x = -2 or 2 and y = -1 or 1.
    f.setupOrtho(4, 2, 1, 10);
    f.transform(placement());
    f.calculatePoints();
    EXPECT_TRUE(vecNear(f.getLocalPoint(0), Vec3(-2, -1, 1)));
    EXPECT_TRUE(vecNear(f.getLocalPoint(5), Vec3(2, -1, 10)));
    EXPECT_TRUE(vecNear(f.getLocalPoint(7), Vec3(2, 1, 10)));
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(vecNear(f.getPoint(k), placement().transformPoint(f.getLocalPoint(k)))) << k;
    EXPECT_EQ(f.getPosition(), Vec3(5, 1, -3));
    EXPECT_TRUE(kelv::sarn::test::matNear(f.getMatrix(), placement(), 0));
    expectSpheresTouchingEachPlane(f);
}

TEST(FrustumTest, PerspectiveSphereTouchingOnePlane)
{
    Frustum f;
    // The first argument is the full vertical opening angle in radians, about 60 degrees. At depth
    // 50 the half height is about 28.9 and the half width 43.3.
    f.setupFrustum(1.0472f, 1.5f, 0.5f, 50);
    f.transform(placement());
    f.calculatePoints();
    // Far corners spread by the opening angle and the aspect ratio.
    const float halfHeight = 50 * std::tan(1.0472f * 0.5f);
    EXPECT_TRUE(vecNear(f.getLocalPoint(7), Vec3(halfHeight * 1.5f, halfHeight, 50), 1e-3f));
    expectSpheresTouchingEachPlane(f);

    // Behind the camera and far to one side are outside; the view axis is inside.
    const Mat4 m = placement();
    EXPECT_FALSE(f.inside(m.transformPoint(Vec3(0, 0, -2)), 1));
    // At depth 20 the half width is only about 17.3, so x = 40 is out by far more than the radius.
    EXPECT_FALSE(f.inside(m.transformPoint(Vec3(40, 0, 20)), 1));
    EXPECT_TRUE(f.inside(m.transformPoint(Vec3(0, 0, 25)), 0));
}

TEST(FrustumTest, ScaledPlacementKeepsUnitNormals)
{
    // Doubling the axis rows doubles lengths. Normals carried along without renormalising would
    // distort every distance the sphere check relies on.
    Mat4 m = placement();
    for (int r = 0; r < 3; ++r)
        m.setRow(r, m.getRow(r) * 2.0f);
    Frustum f;
    f.setupOrtho(4, 2, 1, 10);
    f.transform(m);
    f.calculatePoints();
    EXPECT_TRUE(vecNear(f.getPoint(7), m.transformPoint(Vec3(2, 1, 10)), 1e-3f));
    expectSpheresTouchingEachPlane(f);
}
