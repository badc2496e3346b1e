// The patch terrain over height and material maps served from memory: the
// triangle under a point, the sea floor, wrapping, slope, materials, water,
// the segment test, and the settings and files that make init fail.
#include "collision/PatchTerrain.h"

#include <cmath>
#include <limits>
#include <utility>

#include "TerrainFixture.h"
#include "support/CommittedFile.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using collision::PatchTerrain;

// A field that is no plane: the four samples of cell (0, 0) are 10, 20, 30
// and 40, and columns 2 and 3 bend away from the plane of the first two.
int bent(int i, int j)
{
    // The last term is 0 for i = 0 and i = 1, which keeps the first two columns on a plane. At i =
    // 2 it adds 10 * (j + 1): sample (2, 0) is 40 instead of 30 and (2, 1) is 70 instead of 50, so
    // picking a wrong triangle or corner changes the result.
    return 10 + 10 * i + 20 * j + 5 * i * (i - 1) * (j + 1);
}

class PatchTerrainTest : public TerrainFixture {
protected:
    // N = 4 over W = 8 (2 m per sample), one metre per height step.
    PatchTerrain* bentTerrain()
    {
        tmpl->setWorldSize(8);
        // The height step is yScale / 256, so 256 makes samples and metres the same number. These
        // settings must come before make, which takes its scales from the template.
        tmpl->setYScale(256);
        return make(4, bent);
    }
};

TEST_F(PatchTerrainTest, HeightsFollowTheCheckerboardTriangleUnderThePoint)
{
    PatchTerrain* t = bentTerrain();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getXZScale(), 2.0f);
    // u and v are the position inside the 2 m cell. (1, 0.5) gives u = 0.5 and v = 0.25 over
    // samples 10, 20 and 40: 10 + 0.5 * 10 + 0.25 * 20 = 20. In the odd cell, (3.5, 1.5) gives u =
    // v = 0.75 and is measured back from sample (2, 1): 70 - 0.25 * 30 - 0.25 * 30 = 55. At x =
    // -1, u = -0.5 extends the triangle of cell 0 beyond its edge: 10 - 0.5 * 10 + 0.25 * 20 = 10.
    struct Case {
        float x, z, height;
        const char* triangle;
    } cases[] = {
        {1.0f, 0.5f, 20.0f, "even cell, v < u: (0,0) (1,0) (1,1)"},
        {0.5f, 1.0f, 22.5f, "even cell, v >= u: (0,0) (0,1) (1,1)"},
        {2.5f, 0.5f, 30.0f, "odd cell, 1 - u > v: (1,0) (2,0) (1,1)"},
        {3.5f, 1.5f, 55.0f, "odd cell, 1 - u <= v: (2,1) (2,0) (1,1)"},
        {2.0f, 2.0f, 40.0f, "a sample itself"},
        {-1.0f, 0.5f, 10.0f, "x = -s/2 truncates into cell 0 with u = -0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(t->getHeight(c.x, c.z), c.height) << c.triangle;
        Vec3 normal;
        EXPECT_FLOAT_EQ(t->getHeightAndNormal(c.x, c.z, normal), c.height) << c.triangle;
        EXPECT_FLOAT_EQ(t->getAltitude(Vec3(c.x, 100.0f, c.z)), 100.0f - c.height) << c.triangle;
    }
    // N·s reads column 0 again.
    EXPECT_EQ(t->getHeight(8.0f, 1.0f), t->getHeight(0.0f, 1.0f));
    // The period is 4 samples of 2 m: 9 wraps once and 17 twice, both to 1.
    EXPECT_EQ(t->getHeight(9.0f, 17.0f), t->getHeight(1.0f, 1.0f));
    EXPECT_EQ(t->getSizeX(), 8.0f);
    EXPECT_EQ(t->getSizeZ(), 8.0f);
}

TEST_F(PatchTerrainTest, NormalsBelongToTheSameTriangleAndTheTieTakesTheFarCorner)
{
    PatchTerrain* t = bentTerrain();
    ASSERT_NE(t, nullptr);
    // A plane rising riseX and riseZ over 2 m has the normal (-riseX / 2, 1, -riseZ / 2);
    // multiplied by 4 to stay clear of fractions, then brought to unit length.
    const auto expected = [](float riseX, float riseZ) {
        // Rises in metres per 2 m cell.
        Vec3 n(-2.0f * riseX, 4.0f, -2.0f * riseZ);
        n.normalize();
        return n;
    };
    // At (3, 1) the point lies on the diagonal of the odd cell, where either triangle could
    // answer. The one with sample (2, 1) rises 70 - 40 = 30 along both axes, the other one 20, so
    // the normal shows which was taken.
    struct Case {
        float x, z;
        Vec3 normal;
        const char* triangle;
    } cases[] = {
        {1.0f, 0.5f, expected(10, 20), "even cell, v < u"},
        {0.5f, 1.0f, expected(10, 20), "even cell, v >= u (the field is planar there)"},
        {2.5f, 0.5f, expected(20, 20), "odd cell, 1 - u > v"},
        {3.0f, 1.0f, expected(30, 30), "odd cell, u = v = 0.5: the triangle with (2,1)"},
    };
    for (const Case& c : cases) {
        Vec3 normal, together;
        t->getNormal(c.x, c.z, normal);
        t->getHeightAndNormal(c.x, c.z, together);
        EXPECT_NEAR((normal - c.normal).length(), 0.0f, 1e-6f) << c.triangle;
        // Compared exactly, unlike the line above: the combined query has to give the very same
        // normal as the single one, not merely a close one.
        EXPECT_EQ(together, normal) << c.triangle;
    }
}

TEST_F(PatchTerrainTest, AZeroHeightIsTheSeaFloorForHeightsButNotForNormals)
{
    PatchTerrain* t = make(4, [](int, int) { return 0; });
    ASSERT_NE(t, nullptr);
    Vec3 normal;
    // 5 is the template's default sea floor level, given in place of the field's own 0.
    EXPECT_EQ(t->getHeight(100.0f, -3.0f), 5.0f);
    EXPECT_EQ(t->getHeightAndNormal(7.0f, 9.0f, normal), 5.0f);
    // The normal and the slope are taken from the raw samples, which are flat here, so the
    // replaced height does not tilt them.
    EXPECT_EQ(normal, Vec3(0, 1, 0));
    EXPECT_EQ(t->getSlope(7.0f, 9.0f), 0.0f);
    // Read from the template at every query.
    tmpl->setSeaFloorLevel(-2.0f);
    EXPECT_EQ(t->getHeight(1.0f, 1.0f), -2.0f);
}

TEST_F(PatchTerrainTest, ScalesComeFromIntegerWorldSizeAndSlopeIsTheNormalsAngle)
{
    // The fraction is dropped first and the division is done in integers: 3000 / 512 gives 5,
    // where floats would give about 5.86. The reported size stays 3000, although 512 samples of 5
    // m span 2560.
    tmpl->setWorldSize(3000.9f);
    PatchTerrain* wide = make(512, [](int, int) { return 1; });
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getXZScale(), 5.0f) << "3000 / 512 in integers";
    EXPECT_EQ(wide->getSizeX(), 3000.0f);
    // 0.6 is the template's default yScale, spread over 256 height steps.
    EXPECT_FLOAT_EQ(wide->getHeightScale(), 0.6f / 256.0f);

    // One metre up per metre along x: 2 steps per 2 m cell.
    tmpl->setWorldSize(8);
    tmpl->setYScale(256);
    PatchTerrain* ramp = make(4, [](int i, int) { return 2 * i; });
    ASSERT_NE(ramp, nullptr);
    EXPECT_FLOAT_EQ(ramp->getSlope(1.0f, 1.0f), 3.14159265f / 4.0f);
    // x = 3 is one and a half cells along, so the height is halfway between the samples 2 and 4.
    EXPECT_FLOAT_EQ(ramp->getHeight(3.0f, 1.0f), 3.0f);
}

TEST_F(PatchTerrainTest, MaterialsArePackedNibblesOfTheirCellsInsideTheWorldSquare)
{
    // W = 1024 and a material map of side 4: cells of 256 m.
    tmpl->setWorldSize(1024);
    // A side of 4 asks for a file of 16 bytes, one per cell. In memory two cells share a byte, the
    // even one in the high half.
    tmpl->setMaterialSize(4);
    PatchTerrain* t = make(4, bent, {{"materialmap.raw", std::string("\x01\x02\x03\x04"
                                                                     "\x35\x06\x07\x08"
                                                                     "\x09\x0a\x0b\x0c"
                                                                     "\x0d\x0e\x0f\xf1",
                                                                     16)}});
    ASSERT_NE(t, nullptr);
    // Columns follow x and rows follow z: (300, 300) is column 1 of row 1, file byte 5, which is
    // 6. x = 1024 still counts as inside and gives column 4 of row 0, which is byte 4, 0x35, cut
    // to 5. (1024, 1024) asks for cell 4 * 4 + 4 = 20 of 16, and the last packed byte, 0xf1,
    // answers with its high half, 15. Comparisons with NaN are false, so the range test has to
    // treat that as outside.
    struct Case {
        float x, z;
        int material;
    } cases[] = {
        {100, 10, 1},
        {300, 10, 2},
        {600, 10, 3},
        {1000, 10, 4},
        {0, 0, 1},
        {10, 300, 5}, // only the low four bits of a file byte count
        {300, 300, 6},
        {1000, 1000, 1},
        {1024, 10, 5}, // x = W is cell 4, which the next row's first byte holds
        {1024, 1024, 15}, // past the last byte: the last byte, high half for even x
        {-1, 10, 0},
        {1025, 10, 0},
        {10, -0.5f, 0},
        {10, 1024.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t->getMaterial(c.x, c.z), c.material) << c.x << ", " << c.z;
    // The size of init counts, not a later one.
    tmpl->setMaterialSize(2);
    EXPECT_EQ(t->getMaterial(10, 300), 5);
}

TEST_F(PatchTerrainTest, WithoutAMaterialMapEveryMaterialIsZero)
{
    // No file is served under the template's default map name. An absent map is accepted, whereas
    // one of the wrong size makes init fail.
    PatchTerrain* t = make(4, bent);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getMaterial(10, 10), 0);
    EXPECT_EQ(t->getMaterial(4000, 4000), 0);
}

TEST_F(PatchTerrainTest, TheWaterIsOnePlaneThatOnlyTheTerrainMoves)
{
    PatchTerrain* t = make(4, bent);
    ASSERT_NE(t, nullptr);
    for (float x : {-100.0f, 0.0f, 5000.0f})
        EXPECT_EQ(t->getWaterLevel(x, -x), 70.0f);
    // The level is taken from the template when the terrain is made. Later changes to either side
    // stay there: the template's 3 does not reach the terrain, and the terrain's 12.5 does not
    // reach the template, though its water patches do follow.
    tmpl->setWaterLevel(3.0f);
    EXPECT_EQ(t->getWaterLevel(0, 0), 70.0f);
    t->setWaterLevel(12.5f);
    // Called between setting and reading the level to show that a new light direction leaves the
    // water where it is.
    t->setLightVector(Vec3(0, -1, 0));
    EXPECT_EQ(t->getWaterLevel(1, 2), 12.5f);
    EXPECT_EQ(t->getWaterPatches()->getWaterLevel(), 12.5f);
    EXPECT_EQ(tmpl->getWaterLevel(), 3.0f);
}

// Starts out with values no test expects from a hit, so an output that was left unwritten does not
// pass for a result.
struct Segment {
    Vec3 normal{7, 7, 7}, point{7, 7, 7};
    float approach = 7, penetration = 7, distance = 7;
    bool hit = false;
};

Segment cast(geom::IVectorCollider& collider, const Vec3& start, const Vec3& movement)
{
    Segment s;
    // The material pointer is null, which the terrain has to accept.
    s.hit = collider.getDistanceToGeometry(false, Mat4::getIdentity(), start, movement, s.normal, s.point, s.approach,
                                           s.penetration, s.distance, nullptr);
    return s;
}

TEST_F(PatchTerrainTest, ASegmentHitsOnlyWhenItRunsIntoTheGroundAndEndsBelowIt)
{
    PatchTerrain* t = bentTerrain();
    ASSERT_NE(t, nullptr);
    auto* collider = static_cast<geom::IVectorCollider*>(t->queryInterface(geom::IID_IVectorCollider));
    // The getter and the interface query must lead to the same object view, since callers may use
    // either.
    ASSERT_EQ(collider, t->getVectorCollider());

    // The ground at (1, 0.5) is 20 high, as in the height table above. The segment runs from y =
    // 50 to 10 and so ends below it.
    const Segment down = cast(*collider, Vec3(1.0f, 50.0f, 0.5f), Vec3(0, -40.0f, 0));
    EXPECT_TRUE(down.hit);
    EXPECT_NEAR(down.point.y, 20.0f, 1e-4f);
    EXPECT_NEAR(down.point.x, 1.0f, 1e-5f);
    EXPECT_LT(down.approach, 0.0f);
    EXPECT_EQ(down.penetration, down.distance);
    // The penetration is the signed distance of the segment's end from the plane through the hit
    // point. The end is 10 below the point and the normal's y is about 0.089, so the value is
    // about -0.89, not -10.
    EXPECT_NEAR(down.penetration, dot(Vec3(1.0f, 10.0f, 0.5f) - down.point, down.normal), 1e-4f);
    Vec3 normal;
    t->getNormal(1.0f, 0.5f, normal);
    EXPECT_EQ(down.normal, normal);

    // Starts at 10, already under the ground at 20, and leaves upwards: crossing the surface along
    // its normal is not a hit. The next segment stops at y = 25, short of the ground.
    EXPECT_FALSE(cast(*collider, Vec3(1.0f, 10.0f, 0.5f), Vec3(0, 40.0f, 0)).hit) << "up out of the ground";
    EXPECT_FALSE(cast(*collider, Vec3(1.0f, 50.0f, 0.5f), Vec3(0, -25.0f, 0)).hit) << "ends above the ground";
    EXPECT_FALSE(cast(*collider, Vec3(1.0f, 50.0f, 0.5f), Vec3(0, 0, 0)).hit);

    // A slanted segment across cells meets the ground where its height is.
    const Segment slanted = cast(*collider, Vec3(0.5f, 60.0f, 0.5f), Vec3(5.0f, -60.0f, 2.0f));
    ASSERT_TRUE(slanted.hit);
    // The hit point is checked against the height query at its own x and z, because the ground
    // changes from cell to cell along the segment. The tolerance is wider than for the vertical
    // case.
    EXPECT_NEAR(slanted.point.y, t->getHeight(slanted.point.x, slanted.point.z), 1e-3f);
}

TEST_F(PatchTerrainTest, SettingsThatCannotScaleTheFieldFailInitWithAWarningAndLeaveTheNullTerrain)
{
    // A world size of 3.9 becomes 3, and 3 / 4 samples is a spacing of 0 in integers. NaN and 1e20
    // have no integer value to convert to.
    struct Case {
        const char* named;
        void (*set)(collision::PatchTerrainTemplate&);
    } cases[] = {
        {"worldSize", [](collision::PatchTerrainTemplate& t) { t.setWorldSize(3.9f); }},
        {"worldSize", [](collision::PatchTerrainTemplate& t) { t.setWorldSize(std::nanf("")); }},
        {"worldSize", [](collision::PatchTerrainTemplate& t) { t.setWorldSize(1e20f); }},
        {"yScale", [](collision::PatchTerrainTemplate& t) { t.setYScale(0); }},
        {"yScale", [](collision::PatchTerrainTemplate& t) { t.setYScale(-1); }},
        {"yScale", [](collision::PatchTerrainTemplate& t) { t.setYScale(HUGE_VALF); }},
        {"materialSize", [](collision::PatchTerrainTemplate& t) { t.setMaterialSize(0); }},
        {"materialSize", [](collision::PatchTerrainTemplate& t) { t.setMaterialSize(3); }},
    };
    for (const Case& c : cases) {
        // A fresh template per row, so that a bad value from the row before cannot be what fails
        // this one; the log is cleared for the same reason.
        tmpl = SmartPtr<collision::PatchTerrainTemplate>::adopt(new collision::PatchTerrainTemplate);
        c.set(*tmpl);
        debug.clear();
        EXPECT_EQ(make(4, bent), nullptr) << c.named;
        // A terrain that failed its init must not stay registered as the current one, where
        // queries would reach it.
        EXPECT_TRUE(nullTerrainIsCurrent()) << c.named;
        EXPECT_TRUE(debug.contains(c_DTWarning, c.named)) << c.named;
    }
}

TEST_F(PatchTerrainTest, MapFilesThatDoNotFitFailInit)
{
    // A side of 4 needs exactly 16 bytes, so both 15 and 17 are refused; extra bytes are not
    // ignored.
    tmpl->setMaterialSize(4);
    EXPECT_EQ(make(4, bent, {{"materialmap.raw", std::string(15, '\1')}}), nullptr) << "a short material map";
    EXPECT_TRUE(debug.contains(c_DTWarning, "materialmap.raw"));
    EXPECT_EQ(make(4, bent, {{"materialmap.raw", std::string(17, '\1')}}), nullptr) << "a long material map";
    EXPECT_TRUE(nullTerrainIsCurrent());

    debug.clear();
    // The side of the height field is derived from the file's length, and 5 is not the square of a
    // whole number.
    serve({{"height.raw", std::string(5, '\1')}});
    tmpl->setFile("height");
    // A failed creation returns null, so there is no reference to adopt here.
    EXPECT_EQ(tmpl->createGeometry(), nullptr) << "a height map of no square size";
    EXPECT_TRUE(debug.contains(c_DTError, "not a valid heightmap"));
    // Serving an empty set replaces the files served before, so height.raw is gone. A height map
    // is required, unlike the material map.
    serve({});
    EXPECT_EQ(tmpl->createGeometry(), nullptr) << "no height map";
    EXPECT_TRUE(debug.contains(c_DTError, "does not exist"));
    EXPECT_TRUE(nullTerrainIsCurrent());
}

TEST_F(PatchTerrainTest, TheNewestTerrainIsCurrentUntilItGoes)
{
    PatchTerrain* first = make(4, bent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(collision::terrainBase, static_cast<collision::ITerrain*>(first));
    // Owned here, apart from the fixture's terrain, so that the two can be released in a chosen
    // order.
    auto second = SmartPtr<geom::IGeometry>::adopt(tmpl->createGeometry());
    ASSERT_NE(second.get(), nullptr);
    EXPECT_EQ(collision::terrainBase, static_cast<collision::ITerrain*>(static_cast<PatchTerrain*>(second.get())));
    // Releases the older terrain first. Its destruction may reset the current terrain just when it
    // is itself the current one; otherwise the newer terrain would be cut off while still alive.
    terrain.reset();
    EXPECT_EQ(collision::terrainBase, static_cast<collision::ITerrain*>(static_cast<PatchTerrain*>(second.get())))
        << "an older terrain leaves the newer one current";
    second.reset();
    // With the newest gone, the null terrain takes its place, so users of the global still find an
    // object to call.
    EXPECT_TRUE(nullTerrainIsCurrent());
}

TEST_F(PatchTerrainTest, ItAnswersItsViewsAndItsDrawingIsInert)
{
    PatchTerrain* t = bentTerrain();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->queryInterface(geom::IID_IRenderable), t->queryInterface(geom::IID_IGeometry));
    EXPECT_NE(t->queryInterface(geom::IID_ILightSampleable2), nullptr);
    EXPECT_EQ(t->queryInterface(geom::IID_ITerrainTemplate), nullptr);
    EXPECT_EQ(t->getTemplate(), static_cast<geom::IGeometryTemplate*>(tmpl.get()));
    // Half the world size of 8. The box below spans the world in x and z and goes up to 65535, far
    // above the samples of this field.
    EXPECT_EQ(t->getRadius(), 4.0f);
    EXPECT_EQ(t->getBoundingBox().m_max, Vec3(8.0f, 65535.0f, 8.0f));
    EXPECT_EQ(t->getTextureLodFactor(), 1900.0f);
    Vec3 lit(1, 2, 3);
    EXPECT_EQ(t->getIntensity(lit), 255.0f);
    EXPECT_EQ(t->getShadowStaticObjectsCullBox(), Vec3(5, 5, 5));
    EXPECT_EQ(t->getShadowAmbient(), Vec3(10, 10, 10));
    EXPECT_TRUE(t->isSupported(nullptr));
    EXPECT_EQ(t->getSortMode(), 1);
    // Drawing has no work to hand out here, so a null result is the expected answer and not a
    // failure.
    EXPECT_EQ(t->begin(), nullptr);
}

// The demo level's terrain, with the settings of its script: every object of
// its static objects stands on the plateau, and the hill rises in one corner.
TEST_F(PatchTerrainTest, TheDemoTerrainIsWhatItsWriterMakesAndHoldsTheLevelsObjectsOnItsPlateau)
{
    // The committed files have to match what the generating functions return, so a change to those
    // functions means writing the files anew. The terrain below is then made from the functions'
    // bytes, and these two checks are what carry its results over to the files.
    expectCommittedFile("content/mods/vh6620/level-src/demo/heightmap.raw", demoHeightMap());
    expectCommittedFile("content/mods/vh6620/level-src/demo/materialmap.raw", demoMaterialMap());
    tmpl->setWorldSize(c_demoWorldSize);
    tmpl->setYScale(c_demoYScale);
    tmpl->setMaterialSize(c_demoMapSide);
    tmpl->setWaterLevel(c_demoWaterLevel);
    PatchTerrain* t = makeFrom(demoHeightMap(), {{"materialmap.raw", demoMaterialMap()}});
    ASSERT_NE(t, nullptr);
    // Spots of the level's objects and spawn points.
    for (auto [x, z] : {std::pair{100.0f, 100.0f}, {104.0f, 100.0f}, {102.0f, 106.0f}, {108.0f, 100.0f},
                        {90.0f, 120.0f}, {120.0f, 120.0f}, {140.0f, 116.0f}, {128.0f, 200.0f}, {128.0f, 56.0f}}) {
        // These spots are checked for both height and material, so moving a level object off the
        // plateau or onto another material needs a look at the maps as well.
        EXPECT_NEAR(t->getHeight(x, z), c_demoPlateauHeight, 1e-4f) << x << ", " << z;
        EXPECT_EQ(t->getMaterial(x, z), c_demoGrass) << x << ", " << z;
    }
    EXPECT_NEAR(t->getHeight(208.0f, 208.0f), 2.0f * c_demoPlateauHeight, 1e-4f) << "the hill's top";
    EXPECT_EQ(t->getMaterial(208.0f, 208.0f), c_demoRock);
    EXPECT_LT(t->getSlope(180.0f, 208.0f), 0.5f) << "a gentle hill";
    EXPECT_LT(t->getWaterLevel(0, 0), t->getHeight(0, 0));
    // The pool: water over its floor, deep enough to swim in at the middle.
    EXPECT_EQ(t->getMaterial(c_demoPoolX, c_demoPoolZ), c_demoWater);
    EXPECT_NEAR(t->getHeight(c_demoPoolX, c_demoPoolZ), c_demoPlateauHeight - 4.0f, 1e-4f);
    // The floor is 4 m below the plateau and the depth must exceed 2 m, so the water surface may
    // lie less than 2 m below the plateau.
    EXPECT_GT(t->getWaterLevel(c_demoPoolX, c_demoPoolZ) - t->getHeight(c_demoPoolX, c_demoPoolZ), 2.0f);
}

} // namespace
} // namespace vhtest
