// The AI's world interface about the objects around a bot: the cover it may
// take, the hardware near it, points to sense on an object's collision
// meshes and a soldier's bones, the ground under it from the surfaces it
// stands over or the terrain, and lobbed fire over the demo ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ai/framework/VHEnvironment.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "animation/Skeleton.h"
#include "gameobjects/GameObjectIds.h"
#include "support/ByteStream.h"
#include "support/DemoTerrain.h"
#include "support/FakeAIBot.h"
#include "support/PathMapWorld.h"
#include "support/SkeletonFileWriter.h"
#include "world/ITerrain.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;
using kelv::vh::ai::VHEnvironment;
using Handles = VHEnvironment::Handles;
namespace ai = kelv::vh::ai;

// A level surface at a height, of a material, hit by the downward probes
// that cross it.
class Surface : public FakeCollisionMesh {
public:
    Surface(float height, int material) : m_height(height), m_material(material)
    {
        // The yes-or-no test passes any ray, so whether a probe meets the surface is decided by
        // the heights in getDistanceToGeometry alone.
        collides = [](const kelv::sarn::Mat4&, const Vec3&, const Vec3&) { return true; };
    }
    bool getDistanceToGeometry(bool, const kelv::sarn::Mat4&, const Vec3& start, const Vec3& ray, Vec3& normal,
                               Vec3& point, float&, float&, float&, int* material) override
    {
        // A ray counts only if it starts at or above the height and ends at or below it: from
        // 13.22 with a ray of -2.44 it ends at 10.78, so 12.5 is hit and 20 is not. Its x and z
        // are not looked at, so the surface has no edges.
        if (start.y < m_height || start.y + ray.y > m_height)
            return false;
        point = Vec3(start.x, m_height, start.z);
        normal = Vec3(0.0f, 1.0f, 0.0f);
        if (material)
            *material = m_material;
        return true;
    }

private:
    float m_height;
    int m_material;
};

class VHEnvironmentObjectsTest : public ::testing::Test {
protected:
    VHEnvironmentObjectsTest()
    {
        auto mobile = std::make_shared<ai::AITemplateMobile>();
        mobile->setCoverSearchRadius(20.0f);
        EXPECT_TRUE(soldierKind.addPlugIn(mobile));
        EXPECT_TRUE(soldierKind.addPlugIn(std::make_shared<ai::AITemplateUnit>()));
        EXPECT_TRUE(soldierKind.addPlugIn(std::make_shared<ai::AITemplatePhysical>()));
        soldierKind.addType(ai::ITSoldier);
        EXPECT_TRUE(driverKind.addPlugIn(std::make_shared<ai::AITemplatePhysical>()));
        for (AITemplate* t : {&cover, &structure, &airCover, &navalCover, &unitCover, &coverType}) {
            t->addType(ai::ITCover);
            // coverType has the type flag but no cover plug-in, to show that the flag alone is not
            // enough.
            if (t != &coverType) {
                EXPECT_TRUE(t->addPlugIn(std::make_shared<ai::AITemplateCover>()));
            }
        }
        structure.addType(ai::ITStructure);
        airCover.addType(ai::ITAir);
        navalCover.addType(ai::ITNaval);
        EXPECT_TRUE(unitCover.addPlugIn(std::make_shared<ai::AITemplateUnit>()));
        bot.side = 2;
    }
    // A destructor's body runs before the members are destroyed, so the AI objects are released
    // while the bodies they were given still exist.
    ~VHEnvironmentObjectsTest() override { releaseAll(); }
    VHEnvironmentObjectsTest(const VHEnvironmentObjectsTest&) = delete;
    VHEnvironmentObjectsTest& operator=(const VHEnvironmentObjectsTest&) = delete;

    // The started AI object of body, known to side 2; its handle there.
    unsigned known(AITemplate& t, kelv::sarn::world::IObject& body, int side)
    {
        AIObject* o = t.createAIObject(side, &body);
        o->setObject(&body);
        o->init();
        made.push_back(o);
        // The handle is side 2's whatever side is, since side names the owner: an enemy made with
        // side 1 is still named as side 2 sees it.
        return o->getInformation(2);
    }
    // Before the test's own objects go.
    void releaseAll()
    {
        for (AIObject* o : made)
            o->release();
        // Emptied so that the destructor's call releases nothing twice after a test has called
        // this itself.
        made.clear();
    }
    unsigned at(AITemplate& t, Pos3 p, int side)
    {
        // The AI object is given the body's address, which must not move when the vector grows,
        // hence one heap object each. The box is 1 by 2 by 1 m with p in the middle of its base.
        bodies.push_back(std::make_unique<BoxPlace>(Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 2.0f, 0.5f), p));
        return known(t, *bodies.back(), side);
    }

    ScopedInformationPool pool;
    FakeAITimer timer;
    VHEnvironment world{8, kelv::sarn::Vec2(1024.0f, 1024.0f)};
    AITemplate soldierKind{"soldier"}, driverKind{"driver"}, bare{"bare"};
    AITemplate cover{"cover"}, structure{"structure"}, airCover{"airCover"}, navalCover{"navalCover"},
        unitCover{"unitCover"}, coverType{"coverType"};
    std::vector<std::unique_ptr<BoxPlace>> bodies;
    std::vector<std::unique_ptr<Surface>> surfaces;
    std::vector<std::unique_ptr<MapObject>> below;
    std::vector<AIObject*> made;
    FakeBot bot{1, nullptr};
};

TEST_F(VHEnvironmentObjectsTest, CoverIsOwnOrNobodysGroundCoverOrAnyStructureWithinTheSearchRadius)
{
    // The searcher stands at 100/100 on side 2. Apart from the one at 125, the covers below lie
    // within 5 m, so a refusal there comes from side or kind and not from distance.
    bot.equipment = at(soldierKind, Pos3(100, 0, 100), 2);
    const unsigned nobodys = at(cover, Pos3(105, 0, 100), 0);
    const unsigned theirStructure = at(structure, Pos3(95, 0, 100), 1);
    at(cover, Pos3(103, 0, 100), 1);      // their cover
    at(airCover, Pos3(101, 0, 100), 2);   // flies
    at(navalCover, Pos3(100, 0, 102), 2); // floats
    at(coverType, Pos3(100, 0, 98), 2);   // no cover part
    at(cover, Pos3(125, 0, 100), 2);      // beyond 20
    const unsigned ownUnit = at(unitCover, Pos3(104, 0, 100), 2);

    Handles out{7};
    world.getCover(bot, out);
    ASSERT_EQ(out.size(), 4u) << "appended to what the list held";
    EXPECT_EQ(out[0], 7u);
    EXPECT_EQ(out[1], ownUnit) << "units first";
    // The order of these two is left open, so they are compared as a set. The ASSERT on the size
    // keeps both ranges equally long, which this form of is_permutation relies on.
    const std::vector<unsigned> rest{nobodys, theirStructure};
    EXPECT_TRUE(std::is_permutation(out.begin() + 2, out.end(), rest.begin()));

    // The second handle has a record, but its template holds only the physical part and so no
    // search radius to use.
    for (unsigned equipment : {0u, at(driverKind, Pos3(100, 0, 100), 2)}) {
        bot.equipment = equipment;
        Handles untouched{7};
        world.getCover(bot, untouched);
        EXPECT_EQ(untouched, Handles{7}) << "no record, or one that does not move";
    }
}

TEST_F(VHEnvironmentObjectsTest, HardwareIsTheUnitsWithin50ButTheBotsOwn)
{
    const unsigned self = at(soldierKind, Pos3(100, 0, 100), 2);
    bot.equipment = self;
    const unsigned near = at(unitCover, Pos3(104, 0, 100), 2);
    const unsigned enemy = at(soldierKind, Pos3(140, 0, 100), 1);
    at(soldierKind, Pos3(160, 0, 100), 1); // 60 away
    at(cover, Pos3(101, 0, 100), 2);       // no unit

    Handles out{7};
    EXPECT_EQ(world.getHardware(out, Pos3(100, 0, 100), &bot), 50.0f);
    std::sort(out.begin(), out.end());
    std::vector<unsigned> expected{near, enemy};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(out, expected) << "cleared first";

    // With no bot the side is given and nothing is left out, so self at 0 m and near at 4 m are
    // found, while the enemy at 40 m is not.
    EXPECT_EQ(world.getHardware(out, Pos3(100, 0, 100), 10.0f, 2, nullptr), 10.0f);
    std::sort(out.begin(), out.end());
    expected = {self, near};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(out, expected) << "without a self to leave out";

    // Without equipment no search takes place: the call returns 0 and does not clear the list,
    // unlike a search that runs.
    bot.equipment = 0;
    Handles untouched{7};
    EXPECT_EQ(world.getHardware(untouched, Pos3(100, 0, 100), &bot), 0.0f);
    EXPECT_EQ(untouched, Handles{7});
}

TEST_F(VHEnvironmentObjectsTest, SensePointsLieOnTheCoarsestCollisionMeshInTheObjectsOwnFrame)
{
    BoxPlace plain(Vec3(), Vec3(1, 1, 1), Pos3(5, 0, 5));
    known(bare, plain, 2);
    Pos3 world0;
    Vec3 local0(9, 9, 9);
    this->world.pickRandomSensePosition(world0, local0, Pos3(), made.back());
    EXPECT_EQ(world0, Pos3(5, 0, 5)) << "no collision mesh: the object's place";
    EXPECT_EQ(local0, Vec3(0, 0, 0));

    FakeCollisionMesh box = FakeCollisionMesh::box(Vec3(-1, 0, -2), Vec3(1, 3, 2));
    box.lods = 3;
    // With three levels, 1 is the middle one, neither the finest nor the coarsest, so a mesh left
    // at the level used for the pick would show.
    box.lod = 1;
    BoxPlace solid(Vec3(-1, 0, -2), Vec3(1, 3, 2), Pos3(10, 0, 20));
    solid.mesh()->shape = static_cast<kelv::sarn::collision::ICollisionMesh*>(&box);
    known(bare, solid, 2);
    for (int i = 0; i < 50; ++i) {
        Pos3 p;
        Vec3 local;
        this->world.pickRandomSensePosition(p, local, Pos3(), made.back());
        EXPECT_NEAR(p.x - 10.0f, local.x, 1e-4f);
        EXPECT_NEAR(p.y, local.y, 1e-4f);
        EXPECT_NEAR(p.z - 20.0f, local.z, 1e-4f);
        const bool inside = local.x >= -1.0001f && local.x <= 1.0001f && local.y >= -0.0001f &&
                            local.y <= 3.0001f && local.z >= -2.0001f && local.z <= 2.0001f;
        // A point inside the box and on at least one of its six planes is on the surface:
        // 1/1.4/0.3 passes by its x, while 0/1.5/0 in the middle fails.
        const bool onASide = std::abs(std::abs(local.x) - 1) < 1e-4f || std::abs(local.y) < 1e-4f ||
                             std::abs(local.y - 3) < 1e-4f || std::abs(std::abs(local.z) - 2) < 1e-4f;
        EXPECT_TRUE(inside && onASide) << local.x << "/" << local.y << "/" << local.z;
    }
    EXPECT_EQ(box.lod, 1u) << "the mesh's detail is given back";
    // The mesh and both bodies are locals that die before the fixture's destructor runs, so their
    // AI objects have to be released here.
    releaseAll();
}

TEST_F(VHEnvironmentObjectsTest, ASoldiersSensePointsAreItsBonesBelowTheBoneCount)
{
    bool ok = false;
    auto file = byteStream(skeletonFile(2, {placedBone("Bip01", 0xFFFF, 0, 1, 0), placedBone("Head", 0, 0, 0.5f, 0)}));
    kelv::anim::Skeleton skeleton("test.ske", &ok, file.get());
    ASSERT_TRUE(ok);
    ASSERT_EQ(skeleton.getBoneCount(), 2);
    KindTemplate soldierTemplate(kelv::sarn::world::CID_VHSoldierTemplate);
    SoldierPlace trooper;
    trooper.m_template = &soldierTemplate;
    trooper.skeleton = &skeleton;
    trooper.m_position = Pos3(30, 2, 40);
    trooper.m_matrix.setTranslation(trooper.m_position);
    known(soldierKind, trooper, 2);
    AIObject* soldier = made.back();

    for (unsigned bone : {0u, 1u}) {
        Pos3 p;
        Vec3 local;
        ASSERT_TRUE(world.getSoldierSensePosition(p, local, soldier, bone));
        EXPECT_EQ(local, skeleton.getBoneAbsolute(static_cast<int>(bone)).getTranslation());
        // The matrix holds no rotation, so a bone at local 0/1/0 would come out at 30/3/40.
        EXPECT_EQ(p, Pos3(local.x + 30, local.y + 2, local.z + 40));
    }
    Pos3 p;
    Vec3 local;
    EXPECT_FALSE(world.getSoldierSensePosition(p, local, soldier, 2)) << "the bone count";
    // 9 is no valid bone here, so a value below 2 shows that the call wrote the one it drew.
    unsigned drawn = 9;
    ASSERT_TRUE(world.pickSoldierRandomSensePosition(p, local, soldier, drawn));
    EXPECT_LT(drawn, 2u);

    trooper.skeleton = nullptr;
    EXPECT_FALSE(world.getSoldierSensePosition(p, local, soldier, 0)) << "no skeleton";
    // Put back so that the missing template is the only reason left for the refusal.
    trooper.skeleton = &skeleton;
    trooper.m_template = nullptr;
    EXPECT_FALSE(world.pickSoldierRandomSensePosition(p, local, soldier, drawn)) << "not a soldier template";
    releaseAll();
}

TEST_F(VHEnvironmentObjectsTest, TheGroundUnderABotIsTheFirstSurfaceItMayStandOnUnlessTheTerrainIsHigher)
{
    FieldTerrain terrain;
    // The old terrain is kept and put back at the end, because the global must not go on pointing
    // to a local. The loop uses EXPECT only, so a failed check does not skip that.
    kelv::sarn::collision::ITerrain* previous = kelv::sarn::collision::terrainBase;
    kelv::sarn::collision::terrainBase = &terrain;
    // Probes from 1.22 m above to 1.22 m below the bot at 12.
    const unsigned soldier = at(soldierKind, Pos3(100, 12, 100), 2);
    const unsigned driver = at(driverKind, Pos3(100, 12, 100), 2);
    struct Case {
        const char* name;
        unsigned self;
        std::vector<std::pair<float, int>> surfaces; // height, material
        float terrain;
        bool onSurface;
        float height;
    };
    // The surfaces are offered in the order written. In the last case 20 lies above the probe's
    // top of 13.22, and 11.5 then wins over 12.5 by coming earlier, not by being higher.
    const Case cases[] = {
        {"a bridge over low ground", soldier, {{12.5f, 1}}, 10.0f, true, 12.5f},
        {"ground above the bridge", soldier, {{12.5f, 1}}, 12.8f, false, 12.8f},
        {"a soldier on a surface of 110", soldier, {{12.5f, 110}}, 10.0f, true, 12.5f},
        {"a vehicle over a surface of 110", driver, {{12.5f, 110}}, 10.0f, false, 10.0f},
        {"a vehicle passes 110 for the next", driver, {{12.5f, 110}, {11.5f, 2}}, 10.0f, true, 11.5f},
        {"the first that is hit", driver, {{20.0f, 1}, {11.5f, 2}, {12.5f, 3}}, 10.0f, true, 11.5f},
    };
    for (const Case& c : cases) {
        // A dead handle at the front of each list has to be skipped without ending the search.
        bot.objectsBelow = {12345}; // resolves to nothing
        for (const auto& [height, material] : c.surfaces) {
            surfaces.push_back(std::make_unique<Surface>(height, material));
            below.push_back(std::make_unique<MapObject>(surfaces.back().get(), Vec3(100, 0, 100), 1));
            bot.objectsBelow.push_back(known(bare, *below.back(), 0));
        }
        bot.equipment = c.self;
        terrain.height = c.terrain;
        // Of unit length, as 0.64 + 0.36 = 1, yet unlike a surface's 0/1/0, so the normal tells
        // which of the two answered.
        terrain.normal = Vec3(0.0f, 0.8f, 0.6f);
        float h = 0.0f;
        float r = 0.0f;
        Vec3 n;
        EXPECT_EQ(world.getPathfindingHeightAndNormal(&bot, 100.0f, 100.0f, h, n, r), c.onSurface) << c.name;
        EXPECT_FLOAT_EQ(h, c.height) << c.name;
        EXPECT_EQ(n, c.onSurface ? Vec3(0, 1, 0) : terrain.normal) << c.name;
        // The value equals half the diagonal of the bot's 1 by 2 by 1 box, the root of 0.25 + 1 +
        // 0.25 = 1.5, and is the same whichever ground is found.
        EXPECT_NEAR(r, 1.2247449f, 1e-5f) << c.name;
    }
    kelv::sarn::collision::terrainBase = previous;
}

TEST_F(VHEnvironmentObjectsTest, ALobbedShotNeedsASolutionAndBothLegsOfItsArcFree)
{
    DemoTerrain ground;
    ASSERT_NE(ground.terrain(), nullptr);
    ai::WeaponTemplate t(6);
    FakeAIWeapon mortar;
    mortar.weaponTemplate = &t;
    // At 9.81 m/s2 a speed of 60 carries at most about 3600 / 9.81 = 367 m over level ground,
    // plenty for targets 60 m off and too little for the one 960 m away.
    mortar.exitVelocity = 60.0f;
    mortar.gravityModifier = 1.0f;
    // All asked at one game time, each about its own target.
    const struct {
        const char* name;
        Vec3 from, to;
        float weaponBelow;
        bool open;
    } shots[] = {
        {"over the plateau", {40, 14, 40}, {100, 14, 40}, 0.0f, true},
        {"into the ground", {40, 14, 40}, {100, 6, 40}, 0.0f, false},
        {"out of reach", {40, 14, 40}, {40, 14, 1000}, 0.0f, false},
        {"over the plateau again", {40, 14, 40}, {100, 14, 40}, 0.0f, true},
        // The arc rises from the weapon: one 300 m down tops it under the plateau.
        {"topped under the ground", {40, 14, 40}, {100, 14, 40}, 300.0f, false},
    };
    const VHEnvironment::AIObjects none;
    for (const auto& s : shots) {
        // Only the weapon is lowered, while from and to stay the same. At 300 m down it sits at
        // -286, and 60 m/s straight up gains about 3600 / 19.62 = 183 m, so the top stays below
        // -100.
        mortar.position = s.from - Vec3(0.0f, s.weaponBelow, 0.0f);
        EXPECT_EQ(world.hasIndirectLineOfFire(&mortar, s.from, s.to, none), s.open) << s.name;
    }
    EXPECT_FALSE(world.hasIndirectLineOfFire(nullptr, Vec3(40, 14, 40), Vec3(100, 14, 40), none));
}

} // namespace
} // namespace vhtest::ai
