/*
 * Checks a terrain that is flat at height 10 and a height map whose ray query misses and whose
 * size and height queries give -1. The terrain is first called directly, then through the global
 * pointer that setTerrainBase fills, once for a null argument and once for an object of the test's
 * own. That pointer outlives a test, so the test that sets it clears it again at its end.
 */
#include "geometry/NullTerrain.h"

#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "geometry/NullHeightMap.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::NullTerrain;

TEST(NullTerrain, TheGroundIsFlatAtTenAndOnlyADownwardSegmentFromOnOrBelowItHits)
{
    struct Case {
        Vec3 start, direction;
        bool hit;
        // Height of the start above the ground, negative below it: 5 - 10 = -5 and 12 - 10 = 2.
        // Both distance outputs get it, hit or miss.
        float distance;
        // Whether normal, point and approach are filled in. That depends on the start being at or
        // below 10, not on a hit: the sideways segment from y 5 misses and still gets the point
        // (3, 10, 4).
        bool written;
    } const cases[] = {
        {{3, 5, 4}, {0, -1, 0}, true, -5, true},
        {{3, 5, 4}, {1, 0, 0}, false, -5, true},
        {{3, 10, 4}, {0, 1, 0}, false, 0, true},
        {{3, 12, 4}, {0, -1, 0}, false, 2, false},
    };
    NullTerrain terrain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.y);
        // The sevens show which outputs the call left alone.
        Vec3 normal(7, 7, 7), point(7, 7, 7);
        float approach = 7, d1 = 0, d2 = 0;
        EXPECT_EQ(terrain.getDistanceToGeometry(false, Mat4(), c.start, c.direction, normal, point, approach, d1, d2,
                                                nullptr),
                  c.hit);
        EXPECT_EQ(d1, c.distance);
        EXPECT_EQ(d2, c.distance);
        EXPECT_EQ(normal, c.written ? Vec3(0, 1, 0) : Vec3(7, 7, 7));
        EXPECT_EQ(point, c.written ? Vec3(3, 10, 4) : Vec3(7, 7, 7));
        EXPECT_EQ(approach, c.written ? c.direction.y : 7.0f);
    }
}

TEST(NullTerrain, InstalledForNullItAnswersItsRowsAndIsReplacedByARealTerrain)
{
    collision::ITerrain* installed = geom::setTerrainBase(nullptr);
    ASSERT_EQ(collision::terrainBase, installed);
    Vec3 normal;
    EXPECT_EQ(installed->getHeight(-500, 1e6f), 10.0f);
    EXPECT_EQ(installed->getHeightAndNormal(1, 2, normal), 10.0f);
    EXPECT_EQ(normal, Vec3(0, 1, 0));
    EXPECT_EQ(installed->getWaterLevel(0, 0), 70.0f);
    EXPECT_EQ(installed->getSizeX(), -1.0f);
    EXPECT_EQ(installed->getMaterial(5, 5), 0);
    EXPECT_EQ(installed->getAltitude(Vec3(3, 25, -4)), 15.0f);
    // Cleared first, or the normal left by getHeightAndNormal would satisfy the check below.
    normal = Vec3(0, 0, 0);
    installed->getNormal(7, 8, normal);
    EXPECT_EQ(normal, Vec3(0, 1, 0));
    EXPECT_EQ(installed->getSlope(7, 8), 0.0f);
    // Settings are dropped: each reads back as zero after it is set.
    installed->setDebugRLEenabled(true);
    installed->setShadowAmbient(Vec3(1, 2, 3));
    installed->setShadowBorderFadeTime(4);
    installed->setShadowSamplingCullY(5);
    installed->setShadowStaticObjectsCullBox(Vec3(6, 6, 6));
    EXPECT_FALSE(installed->getDebugRLEenabled());
    EXPECT_EQ(installed->getShadowAmbient(), Vec3(0, 0, 0));
    EXPECT_EQ(installed->getShadowBorderFadeTime(), 0.0f);
    EXPECT_EQ(installed->getShadowSamplingCullY(), 0.0f);
    EXPECT_EQ(installed->getShadowStaticObjectsCullBox(), Vec3(0, 0, 0));
    // The cast goes down to NullTerrain and up again, so that the compiler picks the address of
    // the IVectorCollider base.
    EXPECT_EQ(installed->getVectorCollider(), static_cast<geom::IVectorCollider*>(static_cast<NullTerrain*>(installed)));

    auto* other = new NullTerrain;
    other->setWaterLevel(3.5f);
    EXPECT_EQ(geom::setTerrainBase(other), other);
    EXPECT_EQ(collision::terrainBase->getWaterLevel(9, 9), 3.5f);
    EXPECT_EQ(other->getRefCount(), 1u);
    geom::setTerrainBase(nullptr);
    // The global still points at the terrain made by the last null call. It is deleted here and
    // the pointer cleared, so that nothing later reaches a dead object.
    delete collision::terrainBase;
    collision::terrainBase = nullptr;
}

TEST(NullHeightMap, RefusesAnOuterObjectAndAnswersNothing)
{
    NullTerrain outer;
    EXPECT_EQ(ClassFactory<geom::NullHeightMap>::create(geom::IID_IHeightMap, outer.asBase()), nullptr);
    IBase* made = ClassFactory<geom::NullHeightMap>::create(geom::IID_IHeightMap, nullptr);
    ASSERT_NE(made, nullptr);
    auto* map = static_cast<geom::IHeightMap*>(made);
    Vec3 hit(1, 2, 3);
    // A ray from y 100 down to -100, which would cross any ground near zero. It must report a miss
    // and leave the hit point untouched.
    EXPECT_FALSE(map->intersectRay(Vec3(0, 100, 0), Vec3(0, -100, 0), Vec3(0, -200, 0), hit));
    EXPECT_EQ(hit, Vec3(1, 2, 3));
    EXPECT_EQ(map->getSizeX(), -1);
    EXPECT_EQ(map->getHeight(0, 0), -1);
    EXPECT_EQ(map->getDataPtr(), nullptr);
    made->release();
}

} // namespace
} // namespace vhtest
