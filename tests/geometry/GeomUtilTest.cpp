/*
 * Checks the intersection and distance helpers on hand-worked figures: segments against triangles
 * and spheres, and the nearest approach of points, segments and swept spheres. The helpers hand
 * results back through reference arguments, which the tests set up before a call and read after
 * it. Some calls leave an argument untouched or add to it, so starting values and the order of
 * calls matter.
 */
#include "geometry/GeomUtil.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::geom;

TEST(GeomUtil, SegmentsEnterATriangleOnlyFromItsFront)
{
    // The triangle (0,0,0) (0,0,2) (2,0,0) in the ground, facing up.
    const Vec3 p0(0, 0, 0), p1(0, 0, 2), p2(2, 0, 0), up(0, 1, 0);
    struct Case {
        const char* what;
        Vec3 from, to;
        bool doubleSided;
        bool hit;
        Vec3 at;
        float endDepth, hitDepth;
    };
    // The triangle covers x + z up to 2: 0.5 + 0.5 lies inside, 1.5 + 1.5 beside it. The expected
    // endDepth is the end point's height over the plane along the normal, so ending at y = -1
    // gives -1. Rows that miss carry fillers for the point and the depths, which the loop then
    // skips.
    const Case cases[] = {
        {"down through the middle", {0.5f, 4, 0.5f}, {0.5f, -1, 0.5f}, false, true, {0.5f, 0, 0.5f}, -1, -1},
        {"ending on the plane", {0.5f, 4, 0.5f}, {0.5f, 0, 0.5f}, false, true, {0.5f, 0, 0.5f}, 0, 0},
        {"starting on the plane", {0.5f, 0, 0.5f}, {0.5f, -3, 0.5f}, false, false, {}, 0, 0},
        {"up from behind", {0.5f, -1, 0.5f}, {0.5f, 4, 0.5f}, false, false, {}, 0, 0},
        {"up from behind, double-sided", {0.5f, -1, 0.5f}, {0.5f, 4, 0.5f}, true, false, {}, 0, 0},
        {"of no length", {0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, false, false, {}, 0, 0},
        {"beside the triangle", {1.5f, 4, 1.5f}, {1.5f, -1, 1.5f}, false, false, {}, 0, 0},
        {"through a vertex", {0, 1, 0}, {0, -1, 0}, false, true, {0, 0, 0}, -1, -1},
        {"not finite", {NAN, 1, 0}, {0, -1, 0}, false, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        Vec3 hit;
        // No row expects 7, so a hit that failed to write either depth would show.
        float endDepth = 7, hitDepth = 7;
        EXPECT_EQ(checkFaceAndEdgeCollision(p0, p1, p2, up, c.from, c.to, hit, endDepth, hitDepth, c.doubleSided), c.hit)
            << c.what;
        if (!c.hit)
            continue;
        EXPECT_EQ(hit, c.at) << c.what;
        EXPECT_FLOAT_EQ(endDepth, c.endDepth) << c.what;
        EXPECT_FLOAT_EQ(hitDepth, c.hitDepth) << c.what;
    }
}

TEST(GeomUtil, WallsAreTestedOnThePlaneTheirNormalChooses)
{
    // A wall facing +x is tested on y and z; one facing mostly +z on x and y.
    Vec3 hit;
    float endDepth = 0, hitDepth = 0;
    const Vec3 a(0, 0, 0), b(0, 2, 0), c(0, 0, 2);
    EXPECT_TRUE(checkFaceAndEdgeCollision(a, c, b, {1, 0, 0}, {3, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, hit, endDepth, hitDepth, false));
    EXPECT_EQ(hit, Vec3(0, 0.5f, 0.5f));
    EXPECT_FALSE(checkFaceAndEdgeCollision(a, c, b, {1, 0, 0}, {3, 1.5f, 1.5f}, {-1, 1.5f, 1.5f}, hit, endDepth, hitDepth, false));
    const Vec3 n = Vec3(0.2f, 0, 1) / Vec3(0.2f, 0, 1).length();
    EXPECT_TRUE(checkFaceAndEdgeCollisionDoubleSided({0, 0, 0}, {2, 0, -0.4f}, {0, 2, 0}, n, {0.5f, 0.5f, 3},
                                                     {0.5f, 0.5f, -3}, hit, endDepth, hitDepth));
    // The plane is 0.2x + z = 0, so at x = 0.5 the segment meets it at z = -0.1.
    EXPECT_NEAR(hit.z, -0.1f, 1e-5f);
}

TEST(GeomUtil, SphereCrossingsAndDistances)
{
    // Crossings are added to the vector as fractions of the segment, and earlier ones stay. From
    // the centre to z = 4 the unit sphere is left at 1/4; from -2 to 2 it is met at 1/4 and 3/4,
    // making three entries.
    std::vector<float> crossings;
    checkSphereAndEdgeCollision({0, 0, 0}, 1, {0, 0, 0}, {0, 0, 4}, crossings); // from inside out
    checkSphereAndEdgeCollision({0, 0, 0}, 2, {0, 0, -1}, {0, 0, 1}, crossings); // wholly inside
    EXPECT_EQ(crossings, std::vector<float>{0.25f});
    checkSphereAndEdgeCollision({0, 0, 0}, 1, {0, 0, -2}, {0, 0, 2}, crossings);
    EXPECT_EQ(crossings, (std::vector<float>{0.25f, 0.25f, 0.75f}));

    float parameter = 0;
    EXPECT_FLOAT_EQ(getClosestDistanceToLine({1, 3, 0}, {0, 0, 0}, {4, 0, 0}, parameter), 3);
    EXPECT_FLOAT_EQ(parameter, 0.25f);
    // The nearest point is held to the segment: x = -3 falls back to the start and x = 7 to the
    // end, both 3 along and 4 across, hence 5.
    EXPECT_FLOAT_EQ(getClosestDistanceToLine({-3, 4, 0}, {0, 0, 0}, {4, 0, 0}, parameter), 5);
    EXPECT_FLOAT_EQ(getClosestDistanceToLine({7, 4, 0}, {0, 0, 0}, {4, 0, 0}, parameter), 5);

    float s = -1, t = -1, distance = -1;
    // Crossing in the x-z plane one unit apart in y.
    getClosestDistanceBetweenLines({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, s, t, distance);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(distance, 1);
    // Collinear and overlapping: no pair of axes, the first end point lies on the other.
    s = t = -1;
    getClosestDistanceBetweenLines({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, s, t, distance);
    EXPECT_EQ(distance, 0);
    // For overlapping collinear segments s keeps the caller's -1, so it says nothing about where
    // they meet.
    EXPECT_EQ(s, -1);
    // Parallel apart: the nearest end.
    getClosestDistanceBetweenLines({0, 0, 0}, {2, 0, 0}, {5, 1, 0}, {7, 1, 0}, s, t, distance);
    EXPECT_FLOAT_EQ(distance, std::sqrt(10.0f));
    // Spheres that just touch collide.
    EXPECT_TRUE(checkSweptSphereToSweptSphereCollision({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, 0.5f, 0.5f, s, t, distance));
    EXPECT_FALSE(checkSweptSphereToSweptSphereCollision({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, 0.5f, 0.4f, s, t, distance));
}

} // namespace
} // namespace vhtest
