/*
 * Checks the two axis-aligned boxes: the one that stores corners and can be transformed, and the
 * local one that grows point by point and caches its radii. The first is initialised from the
 * second.
 */
#include "MathTestUtil.h"

using namespace kelv::sarn;
using kelv::sarn::test::vecNear;

TEST(BoundsTest, CornerNumberingFollowsTheBits)
{
    BoundingBox box;
    box.initWithLocalBoundingBox(LocalBoundingBox(Vec3(1, 2, 3), Vec3(4, 5, 6)));
    // Bit 4 of the index picks the maximum x, bit 2 the maximum y and bit 1 the maximum z: corner
    // 5 (4 + 1) is (4, 2, 6).
    const Vec3 expected[8] = {{1, 2, 3}, {1, 2, 6}, {1, 5, 3}, {1, 5, 6}, {4, 2, 3}, {4, 2, 6}, {4, 5, 3}, {4, 5, 6}};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(box.getCorner(k), expected[k]) << k;
    EXPECT_EQ(box.getMin(), Vec3(1, 2, 3));
    EXPECT_EQ(box.getMax(), Vec3(4, 5, 6));
}

TEST(BoundsTest, TransformedBoxBoundsItsTurnedCorners)
{
    BoundingBox box;
    box.initWithLocalBoundingBox(LocalBoundingBox(Vec3(-1, 0, -2), Vec3(1, 3, 2)));
    Mat4 m;
    setRotation(m, Vec3(90, 0, 0)); // x -> -z, z -> x
    m.setTranslation(Vec3(10, 0, 0));
    // The new x is z + 10, so -2..2 becomes 8..12; the new z is -x, so -1..1 stays -1..1.
    box.transform(m);
    EXPECT_TRUE(vecNear(box.getMin(), Vec3(8, 0, -1)));
    EXPECT_TRUE(vecNear(box.getMax(), Vec3(12, 3, 1)));
}

TEST(BoundsTest, LocalBoxGrowsAndMeasuresItsRadii)
{
    LocalBoundingBox box;
    EXPECT_TRUE(box.m_radiusOutOfDate);
    box.expand(3, 2, 2);
    box.expand(Vec3(-1, -2, -2));
    box.expand(Vec3(0, 0, 0)); // inside: nothing moves
    EXPECT_EQ(box.m_min, Vec3(-1, -2, -2));
    EXPECT_EQ(box.m_max, Vec3(3, 2, 2));
    box.calcRadius();
    EXPECT_FALSE(box.m_radiusOutOfDate);
    // Measured from the origin to the farthest corner: 9 + 4 + 4 = 17.
    EXPECT_FLOAT_EQ(box.m_radius, std::sqrt(17.0f));      // corner (3, 2, 2)
    EXPECT_FLOAT_EQ(box.m_centreRadius, std::sqrt(12.0f)); // half the diagonal
    // Growing the box makes both radii stale until calcRadius() runs again.
    box.expand(Vec3(0, 0, 5));
    EXPECT_TRUE(box.m_radiusOutOfDate);
    EXPECT_EQ(box.m_max, Vec3(3, 2, 5));
}
