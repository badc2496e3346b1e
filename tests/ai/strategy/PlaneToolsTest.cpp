// The ground-plane tools and the landing zones that stand on them: plane
// conversions and rotations, box tests, box overlaps and exits, and a zone's
// corners, distances and random beach and approach positions.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/PlaneTools.h"
#include "ai/framework/AIPathfinding.h"
#include "ai/framework/AIServices.h"
#include "ai/strategy/AILandingZone.h"
#include "base/Random.h"

namespace vhtest::ai {
namespace {

using namespace kelv::sarn;
using kelv::vh::ai::AILandingZone;
using kelv::vh::ai::MapPos;

// Feeds hand-worked numbers to the plane helpers and then to landing zones built from two corners.
// Several helpers fill an out argument, which starts from a telltale value where an untouched
// result matters. The zone tests also work through two globals: Rand, whose state is copied to
// count draws, and the pathfinding instance, which is swapped for one that refuses each position
// and is put back at the end.
TEST(PlaneTools, ConversionsAndRotationsStayInTheirPlane)
{
    Pos2 p;
    EXPECT_EQ(pos3ToPos2XZ(Pos3(1, 2, 3), p), Pos2(1, 3));
    Pos3 q;
    EXPECT_EQ(pos2ToPos3YZ(Pos2(4, 5), q), Pos3(0, 4, 5));
    MapPos m;
    // Conversion to whole numbers cuts towards zero, so -1.7 becomes -1 and not -2.
    pos2ToMapPosXZ(Pos2(-1.7f, 2.9f), m);
    EXPECT_EQ(m.x, -1);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.z, 2);
    // A plain cast of NaN or of a value too large for an int is undefined in C++, so the
    // conversion has to catch both: the huge value ends near the int limit and NaN becomes 0.
    pos2ToMapPosXZ(Pos2(1e20f, std::nanf("")), m);
    EXPECT_GT(m.x, 2000000000);
    EXPECT_EQ(m.z, 0);
    Vec2 n;
    // (x, y) turns into (y, -x), which is perpendicular: 2 * 3 + 3 * -2 = 0.
    EXPECT_EQ(getNormal(Vec2(2, 3), n), Vec2(3, -2));
    Vec3 moved(1, 9, 1);
    addVec2ToVec3XZ(Vec2(2, 3), moved);
    EXPECT_EQ(moved, Vec3(3, 9, 4));
    EXPECT_FLOAT_EQ(distXZ(Vec3(0, 100, 0), Vec3(3, -5, 4)), 5.0f);

    Vec3 out;
    // A quarter turn takes the x axis to the z axis. The height 7 is not carried over; y comes out
    // as 0.
    rotateXZ(Vec3(1, 7, 0), out, 1.5707964f);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    EXPECT_NEAR(out.z, 1.0f, 1e-6f);
    Vec3 far;
    Vec3 limit;
    // Angles are capped at 1000 and not wrapped, so 5000 gives exactly the same vector as 1000.
    rotateXY(Vec3(1, 0, 0), far, 5000.0f);
    rotateXY(Vec3(1, 0, 0), limit, 1000.0f);
    EXPECT_EQ(far, limit);

    Pos2 cross(7, 7);
    // The first line runs through the origin along (1, 1), the second through (2, -5) along (0,
    // 1). The second fixes x at 2, and the first then gives y = 2.
    lineIntersect(Vec2(1, 1), Vec2(0, 1), Pos2(2, -5), cross);
    EXPECT_EQ(cross, Pos2(2, 2));
}

TEST(PlaneTools, BoxTestsIncludeTheirEdges)
{
    for (const Vec2& p : {Vec2(0, 0), Vec2(10, 10), Vec2(0, 5), Vec2(10, 3)})
        EXPECT_TRUE(insideCornerBox(p, Vec2(0, 0), Vec2(10, 10))) << p.x << "," << p.y;
    EXPECT_FALSE(insideCornerBox(Vec2(10.01f, 3), Vec2(0, 0), Vec2(10, 10)));
    // The box given by (0, 0) and (5, 5) ends at 2 * 5 - 0 = 10 on both axes, so (10, 10) is still
    // on its edge.
    EXPECT_TRUE(insideCentreBox(Vec2(10, 10), Vec2(0, 0), Vec2(5, 5)));
    EXPECT_FALSE(insideCentreBox(Vec2(10, 10.5f), Vec2(0, 0), Vec2(5, 5)));
    Vec2 middle;
    EXPECT_EQ(getBoxCentre(Vec2(0, 2), middle, Vec2(4, 6)), Vec2(2, 4));
}

TEST(PlaneTools, BoxIntersectionsGiveTheOverlapOrACrossingEdge)
{
    struct Case {
        Pos2 bMin, bMax;
        bool meet;
        Pos2 first, second;
    };
    // Box A is [0, 10] x [0, 10].
    const Case cases[] = {
        {{5, 5}, {15, 15}, true, {5, 5}, {10, 10}},      // corners overlap
        {{-5, 2}, {15, 4}, true, {0, 4}, {10, 4}},       // B spans A in x: A's x range at B's top
        {{2, 2}, {4, 4}, true, {2, 0}, {4, 0}},          // inside on both: along A's bottom
        {{2, 2}, {4, 14}, true, {2, 10}, {4, 10}},       // inside in x, past the top: A's top edge
        {{11, 0}, {20, 10}, false, {}, {}},
        {{0, 11}, {10, 20}, false, {}, {}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so points left by an earlier case cannot satisfy a later one.
        Pos2 first(-1, -1);
        Pos2 second(-1, -1);
        EXPECT_EQ(getBoxIntersections(Pos2(0, 0), Pos2(10, 10), c.bMin, c.bMax, first, second), c.meet)
            << c.bMin.x << "," << c.bMin.y;
        if (c.meet) {
            EXPECT_EQ(first, c.first) << c.bMin.x << "," << c.bMin.y;
            EXPECT_EQ(second, c.second) << c.bMin.x << "," << c.bMin.y;
        }
    }
}

TEST(PlaneTools, TheExitPointOfARayFromInsideTheBox)
{
    Pos2 out(-1, -1);
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 10), Vec2(0, 1), Pos2(5, 5), out), Pos2(5, 10));
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 10), Vec2(0, -1), Pos2(5, 5), out), Pos2(5, 0));
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 10), Vec2(-1, 0), Pos2(5, 5), out), Pos2(0, 5));
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 10), Vec2(1, 0), Pos2(5, 3), out), Pos2(10, 3));
    // This box has no height and the start lies outside it: the answer is the start itself, not a
    // point on the side x = 10.
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 0), Vec2(1, 0), Pos2(5, 3), out), Pos2(5, 3));
    // Without a direction there is no exit, so the out value must come back as it went in.
    out = Pos2(-7, -7);
    EXPECT_EQ(getIntersection(Pos2(0, 0), Pos2(10, 10), Vec2(0, 0), Pos2(5, 5), out), Pos2(-7, -7));
}

// A pathfinding front end that finds no position valid.
class NothingValid : public kelv::vh::ai::AIPathfinding {
public:
    NothingValid() : AIPathfinding(kelv::vh::ai::AIServices{}) {}
    using AIPathfinding::isValidPosition;
    // Overriding one overload hides the base's others of the same name, hence the using
    // declaration above.
    bool isValidPosition(int, const Vec2&) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST(LandingZone, CornersDistancesAndItsRandomPositions)
{
    // The corners are given crosswise; the zone sorts each axis by itself into (20, 50) and (100,
    // 80).
    const AILandingZone zone("z", 3, Pos2(100, 50), Pos2(20, 80), kelv::vh::ai::LZZMax);
    EXPECT_EQ(zone.getMinCorner(), Pos2(20, 50));
    EXPECT_EQ(zone.getMaxCorner(), Pos2(100, 80));
    EXPECT_TRUE(zone.isInZone(Pos3(20, -4, 80)));
    EXPECT_FLOAT_EQ(zone.getDistanceSqr(Pos2(60, 70)), 0.0f);
    EXPECT_FLOAT_EQ(zone.getDistanceSqr(Pos2(60, 90)), 100.0f);
    // Beyond a corner: measured along the line from the centre, (140, 100) is
    // twice as far out as the corner (100, 80).
    EXPECT_NEAR(zone.getDistanceSqr(Pos3(140, 0, 95)), (140 - 100) * (140 - 100) + (95 - 80) * (95 - 80), 1e-2f);

    // The positions are random, so the bounds are tried repeatedly; only x varies, as the beach is
    // the upper z edge.
    for (int i = 0; i < 20; ++i) {
        Pos2 beach;
        ASSERT_TRUE(zone.getBeachPosition(0, beach));
        EXPECT_FLOAT_EQ(beach.y, 80.0f);
        EXPECT_GE(beach.x, 20.0f);
        EXPECT_LE(beach.x, 100.0f);
    }
    // Two draws a call, also for the coordinate that is fixed.
    Random before = Rand;
    Pos2 side;
    zone.getRandomPosOnSide(kelv::vh::ai::LZXMin, 0, side, 5.0f);
    before.getRaw();
    before.getRaw();
    // Equal seeds after two raw draws on the copy show that the call used exactly two, which keeps
    // later random results in step.
    EXPECT_EQ(Rand.getSeed(), before.getSeed());
    // The offset leads inwards from the edge: 20 + 5 = 25.
    EXPECT_FLOAT_EQ(side.x, 25.0f);

    // Without a beach the zone answers its centre.
    const AILandingZone undefined("u", 4, Pos2(0, 0), Pos2(10, 20), kelv::vh::ai::LZUndefined);
    Pos2 centre;
    EXPECT_TRUE(undefined.getBeachPosition(0, centre));
    EXPECT_EQ(centre, Pos2(5, 10));
}

TEST(LandingZone, ApproachPositionsFaceTheBeachAndGiveUpAfterTwentyTries)
{
    const AILandingZone zone("z", 3, Pos2(20, 50), Pos2(100, 80), kelv::vh::ai::LZZMax);
    kelv::vh::ai::IAIPathfinding* before = kelv::vh::ai::IAIPathfinding::instance;
    // With no pathfinding instance a position is accepted unchecked.
    kelv::vh::ai::IAIPathfinding::instance = nullptr;
    Pos2 out;
    ASSERT_TRUE(zone.getApproachPosition(0, out, 10.0f));
    // 60 is 10 inside the lower z edge at 50, across from the beach at 80.
    EXPECT_FLOAT_EQ(out.y, 60.0f);

    NothingValid refusing;
    kelv::vh::ai::IAIPathfinding::instance = &refusing;
    EXPECT_FALSE(zone.getApproachPosition(0, out, 10.0f));
    EXPECT_EQ(refusing.asked, 20);
    EXPECT_FLOAT_EQ(out.y, 60.0f);
    // The refusing object dies with this test, so the global must not go on pointing at it.
    kelv::vh::ai::IAIPathfinding::instance = before;
}

} // namespace
} // namespace vhtest::ai
