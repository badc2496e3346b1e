// Map positions: the class-wide grid sizes, the range test and the ring of
// positions that one path form writes into.
#include "ai/core/MapPos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ai/core/WrappedArray.h"
#include "support/PathMapGrid.h"

namespace vhtest {
namespace {

using kelv::vh::ai::MapPos;

TEST(MapPosTest, SizesAndMasksComeFromTheBitCountsModulo32)
{
    // The sizes and masks are static members of MapPos, so a change made here is seen by all code
    // that uses map positions, not by one object.
    GridSizeScope scope(11, 10);
    // A bit count of 32 wraps to 0, so y gets size 1 << 0 = 1 and mask 0. For x, 11 bits give size
    // 2048 and mask 2047, one less than the size.
    MapPos::setSizeInBits(11, 32, 10);
    EXPECT_EQ(MapPos::mSizeX, 2048);
    EXPECT_EQ(MapPos::mSizeY, 1);
    EXPECT_EQ(MapPos::mSizeZ, 1024);
    EXPECT_EQ(MapPos::mMaskX, 2047);
    EXPECT_EQ(MapPos::mMaskY, 0);
    EXPECT_EQ(MapPos::mMaskZ, 1023);
    EXPECT_TRUE(MapPos::isOnMap(2047, 1023));
    EXPECT_FALSE(MapPos::isOnMap(2048, 0));
    EXPECT_FALSE(MapPos::isOnMap(-1, 0));
    EXPECT_FALSE(MapPos::isOnMap(0, 1024));

    MapPos::setScale(2, 1, 4);
    EXPECT_EQ(MapPos::mInvScaleX, 0.5f);
    EXPECT_EQ(MapPos::mInvScaleZ, 0.25f);
}

TEST(MapPosTest, TheWorldSizeGivesTheBitsWithATenthToSpare)
{
    // An exact power of two keeps its own exponent, 2048 giving 11 and 256 giving 8, while 1000
    // goes up to the next power.
    EXPECT_EQ(kelv::vh::ai::mapSizeInBits(2048), 11);
    EXPECT_EQ(kelv::vh::ai::mapSizeInBits(1000), 10) << "the map then covers 1024 units";
    EXPECT_EQ(kelv::vh::ai::mapSizeInBits(256), 8);
}

TEST(MapPosTest, AnEmptyRangeRestrictsNothing)
{
    const MapPos p;
    // With different bounds the range is half-open: for 3 to 5, the value 3 is in and 5 is out.
    // Equal bounds would then admit nothing, so they are treated as no limit.
    EXPECT_TRUE(p.isInside(5, 3, 3));
    EXPECT_TRUE(p.isInside(3, 3, 5));
    EXPECT_FALSE(p.isInside(5, 3, 5));
    EXPECT_FALSE(p.isInside(2, 3, 5));
}

TEST(MapPosTest, TheRingWritesOnlyAmongItsElements)
{
    kelv::sarn::WrappedArray<MapPos> ring(8);
    // The range starts at slot 6 and ends before slot 2, wrapping at 8, so the element count is (2
    // - 6) modulo 8 = 4. Element 3 is therefore slot 1.
    ring.setRange(6, 2);
    EXPECT_EQ(ring.size(), 4) << "ring slots 6, 7, 0 and 1";
    const MapPos v(1, 2, 3);
    EXPECT_EQ(ring.insert(3, v), ring.at(3));
    EXPECT_EQ(*ring.at(3), v);
    EXPECT_EQ(*ring.at(0), MapPos()) << "slot 6 untouched";
    MapPos* spare = ring.insert(4, v);
    EXPECT_EQ(spare, ring.insert(100, v)) << "outside the elements both answer the spare";
    // Four of the eight slots are in use, yet three count as free: one slot is held back.
    EXPECT_EQ(ring.freePlaces(), 3);
}

TEST(MapPosTest, AWorldCoordinateBecomesACellTruncatedAndClampedToTheIntRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Casting a float outside the int range, or a NaN, to an int is undefined in C++, so these
    // inputs need an answer of their own before any cast.
    const struct {
        float in;
        std::int32_t out;
    } cases[] = {{12.9f, 12},
                 {-12.9f, -12},
                 {1.9e31f, std::numeric_limits<std::int32_t>::max()},
                 {-1.9e31f, std::numeric_limits<std::int32_t>::min()},
                 {inf, std::numeric_limits<std::int32_t>::max()},
                 {-inf, std::numeric_limits<std::int32_t>::min()},
                 {nan, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MapPos::cellOf(c.in), c.out) << c.in;
}

} // namespace
} // namespace vhtest
