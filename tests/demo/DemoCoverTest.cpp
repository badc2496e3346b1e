// The demo's cover wall as the bots know it, in-process: its loopholes are
// the cover's portals, a soldier's take-cover plan runs to the edge of the
// loophole that faces the danger, on the danger's side, and the soldier
// stops at its cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/core/AIEnums.h"
#include "ai/core/Bot.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPTakeCoverInfantry.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DemoDuel.h"
#include "support/DemoLevel.h"
#include "support/DemoSearchMap.h"
#include "world/IObjectManager.h"

namespace {

using namespace kelv;
using vh::ai::AIObject;
using vh::ai::AIObjectCover;

// Where the level puts the wall, and its loopholes in the wall's frame: each
// 1.2 m wide, 0.36 m above the wall's middle, on the north (+z) face left of
// the middle and on the south face right of it.
const sarn::Vec3 c_wallAt(116.0f, 12.8f, 140.0f);
const sarn::Vec3 c_centres[2] = {{-1.35f, 0.36f, 0.25f}, {1.35f, 0.36f, -0.25f}};
const sarn::Vec3 c_normals[2] = {{0, 0, 1}, {0, 0, -1}};

AIObject* wallAIObject()
{
    sarn::world::IObject* wall = sarn::world::objectManager->getObjectFromNameHash("cover_wall");
    return wall ? AIObject::of(wall) : nullptr;
}

AIObjectCover* coverOf(AIObject* object)
{
    return object ? dynamic_cast<AIObjectCover*>(object->getAIPlugIn(vh::ai::AIOFCover)) : nullptr;
}

void expectNear(const sarn::Vec3& got, const sarn::Vec3& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The first walk along a path in the statement's serial and parallel groups.
vh::ai::BAPAMoveToFinding* findWalk(vh::ai::BAPStatement* s)
{
    if (auto* walk = dynamic_cast<vh::ai::BAPAMoveToFinding*>(s))
        return walk;
    std::vector<vh::ai::BAPStatement*> children;
    if (auto* wrapper = dynamic_cast<vh::ai::BAPInfoWrapper*>(s))
        children.push_back(wrapper->m_statement);
    else if (auto* serial = dynamic_cast<vh::ai::BAPCombinerSerial*>(s))
        children = {serial->m_children.begin(), serial->m_children.end()};
    else if (auto* parallel = dynamic_cast<vh::ai::BAPCombinerParallel*>(s))
        children = {parallel->m_children.begin(), parallel->m_children.end()};
    for (vh::ai::BAPStatement* c : children)
        if (vh::ai::BAPAMoveToFinding* walk = c ? findWalk(c) : nullptr)
            return walk;
    return nullptr;
}

TEST(DemoCover, TheWallsLoopholesAreItsCoverPortals)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    AIObject* wall = wallAIObject();
    ASSERT_NE(wall, nullptr);
    AIObjectCover* cover = coverOf(wall);
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->getPortalCount(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cover->getPortalVertexCount(i), 4u);
        expectNear(cover->getPortalCenter(i), c_centres[i], "centre");
        expectNear(cover->getPortalNormal(i), c_normals[i], "normal");
        EXPECT_NEAR(cover->getPortalXZExtentR(i), 0.6f, 1e-4f);
        EXPECT_NEAR(cover->getPortalXZExtentL(i), -0.6f, 1e-4f);
    }
    // Each side's record of the wall is a cover, which the cover search takes.
    for (int side = 1; side <= 2; ++side) {
        vh::ai::Information* record = vh::ai::resolveInformation(wall->getInformation(side));
        ASSERT_NE(record, nullptr) << side;
        EXPECT_TRUE(record->isOfType(vh::ai::ITCover)) << side;
        EXPECT_NE(record->getPlugIn(vh::ai::IPKCover), nullptr) << side;
        EXPECT_NE(record->getPlugIn(vh::ai::IPKPhysical), nullptr) << side;
    }
}

TEST(DemoCover, ASoldiersTakeCoverPlanRunsToTheLoopholeEdgeOnTheDangersSide)
{
    // Not on the maps the level ships, which block the wall's cells: there
    // the edges lie on the wall's own line, so the trace towards either ends
    // where it starts, and the 2 m probe back from the south loophole stays
    // inside the wall. Maps of the ground alone leave the loophole and the
    // edges open to the plan's traces, so the choice of both shows. The next
    // test runs the plan on the maps as they ship.
    vhtest::DemoLevelOptions options;
    options.autoexec = "AI.mapObjectsRendering 0\nAI.mapTriRemovalRendering 0\nAI.createMaps 0\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    vh::ai::Bot* bot = nullptr;
    for (int i = 0; i < 60 && !bot; ++i) {
        ASSERT_TRUE(level.run(1.0));
        vh::ai::Bot* b = vh::ai::core::IBotManager::instance ? vh::ai::core::IBotManager::instance->getBot(0u) : nullptr;
        if (b && !b->isDead() && b->getActiveBehaviour() != nullptr)
            bot = b;
    }
    ASSERT_NE(bot, nullptr);
    AIObject* wall = wallAIObject();
    ASSERT_NE(wall, nullptr);
    const unsigned handle = wall->getInformation(bot->getSide());

    // The danger picks the loophole facing it and the edge on its side; the
    // hiding point is twice that edge's reach from the loophole's centre.
    const struct {
        const char* name;
        sarn::Pos3 danger;
        float x, z;
    } cases[] = {
        {"north, west of the loophole", {100, 12, 180}, 116 - 1.35f - 1.2f, 140.25f},
        {"north, east of the loophole", {125, 12, 180}, 116 - 1.35f + 1.2f, 140.25f},
        {"south, east of the loophole", {130, 12, 100}, 116 + 1.35f + 1.2f, 139.75f},
    };
    vh::ai::BBPTakeCoverSoldier generator(77);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        generator.init(bot, c.danger, sarn::Pos3(c_wallAt.x, 12, c_wallAt.z), handle);
        vh::ai::BotScript* plan = generator.createPlan(bot);
        ASSERT_NE(plan, nullptr);
        auto* root = dynamic_cast<vh::ai::BAPIWTakeCover*>(plan);
        ASSERT_NE(root, nullptr);
        vh::ai::BAPAMoveToFinding* walk = findWalk(root);
        ASSERT_NE(walk, nullptr);
        // The path maps' traces answer in whole map cells of 1 m.
        EXPECT_NEAR(walk->getCoordinate().x, c.x, 1.0f);
        EXPECT_NEAR(walk->getCoordinate().z, c.z, 1.0f);
        delete plan;
    }
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

TEST(DemoCover, ASoldierThatHasRunToTheWallsCoverStopsThereForADangerNorthOrSouth)
{
    // On the maps as they ship: side 1's bot spawns 15 m from the wall on the
    // far side from the danger, and is handed the plan the take-cover
    // behaviour would make for the wall.
    const struct {
        const char* name;
        const char* spawn;
        sarn::Pos3 danger;
        sarn::Pos3 cover;
    } cases[] = {
        {"north", "116/12/125", {110, 12, 185}, {115, 12, 138}},
        {"south", "118/12/155", {122, 12, 95}, {117, 12, 142}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level(vhtest::demoDuelOptions({c.spawn, "40/12/20"}));
        ASSERT_TRUE(level.serving());
        vh::ai::Bot* bot = vhtest::awaitSideOneBot(level);
        ASSERT_NE(bot, nullptr);
        vh::ai::BotMain* owner = vh::ai::planframe::botOf(bot);
        ASSERT_NE(owner, nullptr);
        AIObject* wall = wallAIObject();
        ASSERT_NE(wall, nullptr);
        vh::ai::BBPTakeCoverSoldier generator(77);
        generator.init(bot, c.danger, c.cover, wall->getInformation(bot->getSide()));
        vh::ai::BotScript* plan = generator.createPlan(bot);
        ASSERT_NE(plan, nullptr);
        vh::ai::BAPAMoveToFinding* walk = findWalk(static_cast<vh::ai::BAPStatement*>(plan));
        ASSERT_NE(walk, nullptr);
        const sarn::Vec3 target = walk->getCoordinate();
        ASSERT_TRUE(vhtest::holdPlan(level, *owner, static_cast<vh::ai::BAPStatement*>(plan)));

        // Bounded: 15 m takes a soldier a few seconds; then it must stay.
        const auto offTarget = [&] {
            vh::ai::planframe::Equipment own;
            if (!vh::ai::planframe::readEquipment(bot, own))
                return 1e9f;
            return std::hypot(own.position.x - target.x, own.position.z - target.z);
        };
        int arrived = -1;
        float furthest = 0.0f;
        for (int step = 0; step < 40 * 30; ++step) {
            ASSERT_TRUE(level.step());
            const float off = offTarget();
            if (arrived < 0 && off <= 3.0f)
                arrived = step;
            if (arrived >= 0)
                furthest = std::max(furthest, off);
        }
        ASSERT_GE(arrived, 0) << "never within 3 m of " << target.x << "/" << target.z;
        EXPECT_LT(arrived, 15 * 30);
        EXPECT_LE(furthest, 4.0f) << "it ran on past its cover at " << target.x << "/" << target.z;
        EXPECT_FALSE(bot->isDead());
    }
}

TEST(DemoCover, TheMapsDrawTheWallAsItsTemplateSaysAndLeaveOutWhatIsNotDrawn)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    // Beside the level's own crates, one the AI knows as not drawn, and one drawn.
    for (const char* line : {"AITemplate.create unseen", "AITemplate.addType ITNoRender",
                             "ObjectTemplate.create SimpleObject unseen_crate",
                             "ObjectTemplate.geometry StandardMesh:crate", "ObjectTemplate.hasCollisionPhysics 1",
                             "ObjectTemplate.aiTemplate unseen", "Object.create unseen_crate",
                             "Object.absolutePosition 100/12.5/150", "Object.create crate",
                             "Object.absolutePosition 100/12.5/160"})
        level.command(line);
    // The wall made a structure: drawn in single pixels, its loopholes cut
    // open where the map cuts through them, 1.2 above its foot.
    level.command("AITemplate.active cover_wall");
    level.command("AITemplate.addType ITStructure");
    const int walker = vhtest::buildDemoSearchMap(level, "walls 0 1 30 1 0.4 1.2 1 0 0", "Walker");
    ASSERT_GE(walker, 0);
    vh::ai::IAIPathfinding* maps = vh::ai::IAIPathfinding::instance;
    auto open = [&](int x, int z) { return maps->isValidPosition(walker, vh::ai::MapPos(x, 0, z), 0); };
    EXPECT_FALSE(open(100, 160)) << "a crate";
    EXPECT_TRUE(open(100, 150)) << "a crate that is not drawn";
    EXPECT_FALSE(open(116, 140)) << "the wall between its loopholes";
    EXPECT_TRUE(open(114, 140)) << "the north loophole";
    EXPECT_TRUE(open(114, 139)) << "through it";
}

} // namespace
