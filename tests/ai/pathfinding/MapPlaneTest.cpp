// Plane and face clipping and the ground-plane hull.
#include "ai/pathfinding/MapPlane.h"

#include <gtest/gtest.h>

#include <vector>

namespace vhtest {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Vec3;

// Compares by component with a small tolerance, since the clipped points come out of float
// division; the label tells which case failed.
void expectNear(const Vec3& got, const Vec3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(MapPlaneTest, SegmentsMeetAHorizontalPlane)
{
    Vec3 out;
    // The height 1 is a quarter of the way from 0 to 4, so x is a quarter of 2. The ends count as
    // hits, but a segment lying in the plane has no single meeting point and is refused.
    ASSERT_TRUE(clipLineToPlane(Vec3(0, 0, 0), Vec3(2, 4, 0), 1, out));
    expectNear(out, Vec3(0.5f, 1, 0), "h = 1");
    ASSERT_TRUE(clipLineToPlane(Vec3(0, 0, 0), Vec3(2, 4, 0), 4, out));
    expectNear(out, Vec3(2, 4, 0), "an end on the plane");
    EXPECT_FALSE(clipLineToPlane(Vec3(0, 0, 0), Vec3(2, 4, 0), 5, out));
    EXPECT_FALSE(clipLineToPlane(Vec3(0, 1, 0), Vec3(3, 1, 0), 1, out)) << "lying in the plane";

    Vec3 a, b;
    ASSERT_TRUE(clipFaceToPlane(Vec3(0, 0, 0), Vec3(2, 2, 0), Vec3(0, 2, 2), 1, a, b));
    expectNear(a, Vec3(1, 1, 0), "out1 on edge a-b");
    expectNear(b, Vec3(0, 1, 1), "out2 on edge c-a");
    EXPECT_FALSE(clipFaceToPlane(Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(0, 1, 1), 1, a, b)) << "a face in the plane";
    // Just the first corner is on the plane. Both edges leaving it meet the plane there, so the
    // call succeeds with two equal points.
    ASSERT_TRUE(clipFaceToPlane(Vec3(0, 1, 0), Vec3(1, 2, 0), Vec3(0, 2, 1), 1, a, b));
    expectNear(a, b, "touching at a corner gives a point");
}

TEST(MapPlaneTest, LinesInsideATriangleAndTrianglesThatCross)
{
    const Triangle t(Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 4));
    float s0 = 0, s1 = 0;
    // The results are distances along the direction from the start x = -1: the line enters at x =
    // 0 (1) and leaves on the slanted edge x + z = 4 at x = 3 (4).
    ASSERT_TRUE(lineIntersection(t, Vec3(-1, 0, 1), Vec3(1, 0, 0), s0, s1));
    EXPECT_NEAR(s0, 1.0f, 1e-5f);
    EXPECT_NEAR(s1, 4.0f, 1e-5f);
    EXPECT_FALSE(lineIntersection(t, Vec3(-1, 0, 9), Vec3(1, 0, 0), s0, s1)) << "a line past the triangle";

    // An upright triangle through the flat one along x = 1.
    const Triangle upright(Vec3(1, -1, -1), Vec3(1, 3, -1), Vec3(1, -1, 3));
    Vec3 a, b;
    ASSERT_TRUE(clipFaceToFace(t, upright, a, b));
    EXPECT_NEAR(a.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.x, 1.0f, 1e-5f);
    // The order of the two ends is left open, so the length is compared: the intervals share z = 0
    // to 2.
    EXPECT_NEAR(std::fabs(a.z - b.z), 2.0f, 1e-4f) << "the overlap of z in [0, 3] and [-1, 2]";
    const Triangle parallel(Vec3(0, 1, 0), Vec3(4, 1, 0), Vec3(0, 1, 4));
    EXPECT_FALSE(clipFaceToFace(t, parallel, a, b));
    // The two planes do cross, along x = 9, but the flat triangle ends at x = 4.
    const Triangle apart(Vec3(9, -1, -1), Vec3(9, 3, -1), Vec3(9, -1, 3));
    EXPECT_FALSE(clipFaceToFace(t, apart, a, b)) << "intervals that do not overlap";
}

TEST(MapPlaneTest, SidesAndHulls)
{
    EXPECT_EQ(vertexLineSide(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)), 1.0f);
    EXPECT_EQ(vertexLineSide(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)), -1.0f);

    std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0.5f, 0, 0.5f}};
    // Replaces the points in place. The last point has the lowest z; between the two corners at z
    // = 0 the one with the larger x is taken.
    calculateConvexHullXZ(square);
    EXPECT_EQ(square, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}))
        << "clockwise, the centre dropped, ending at the pivot";
    // The points differ in height alone, so on the ground they are one point and no hull is left.
    std::vector<Vec3> same{{2, 0, 2}, {2, 5, 2}};
    calculateConvexHullXZ(same);
    EXPECT_TRUE(same.empty());
    // Points on one line keep their two ends and lose the middle one.
    std::vector<Vec3> collinear{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    calculateConvexHullXZ(collinear);
    EXPECT_EQ(collinear, (std::vector<Vec3>{{2, 0, 2}, {0, 0, 0}}));
}

TEST(MapPlaneTest, PlaneRectanglesTestAndClip)
{
    // A centre and two half edges: this floor reaches from -2 to 2 in x and z, so the wall at x =
    // 1 cuts it and the one at x = 10 does not.
    const MapPlane floor(Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(0, 0, 2));
    const MapPlane wall(Vec3(1, 0, 0), Vec3(0, 2, 0), Vec3(0, 0, 1));
    const MapPlane far(Vec3(10, 0, 0), Vec3(0, 2, 0), Vec3(0, 0, 1));
    EXPECT_TRUE(floor.intersects(wall));
    EXPECT_FALSE(floor.intersects(far));
    Vec3 point, dir;
    floor.getIntersectionEdge(wall, point, dir);
    // The planes meet along the line x = 1, y = 0. Its z is not checked, as any point on the line
    // would do.
    EXPECT_NEAR(point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(point.y, 0.0f, 1e-5f);
    kelv::sarn::Vec2 e0, e1;
    // A line through the centre along the first axis, in the plane's own coordinates, is cut at
    // the rectangle's borders.
    floor.getEndpoints(kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(1, 0), e0, e1);
    EXPECT_NEAR(e0.x, -2.0f, 1e-5f);
    EXPECT_NEAR(e1.x, 2.0f, 1e-5f);
}

} // namespace
} // namespace vhtest
