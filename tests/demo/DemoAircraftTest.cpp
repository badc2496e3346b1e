// The demo's aircraft in a round of bots alone: a soldier bot that passes
// near it weighs it above its feet, walks up and boards it, and once its
// commander sends it on, it takes off from the strip. Its pilot, who has no
// path map to ask, plans a change to another vehicle as a flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/core/AIEnums.h"
#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/BBPChange.h"
#include "support/DemoLevel.h"
#include "support/PlanNodes.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/ITerrain.h"

namespace {

using namespace kelv;

sarn::world::IObject* spawnedPlane()
{
    for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
        if (object && object->m_template && object->m_template->getName() == "plane")
            return object;
    return nullptr;
}

// The id of a bot that sits in the aircraft, or -1.
int pilot(vhtest::DemoLevel& level)
{
    auto* bots = vh::ai::core::IBotManager::instance;
    for (unsigned id = 0; bots && id < bots->getBotCount(); ++id)
        if (level.command("AI.getBotVehicle " + std::to_string(id)) == "plane")
            return static_cast<int>(id);
    return -1;
}

float heightAboveTerrain(const sarn::Pos3& p) { return p.y - sarn::collision::terrainBase->getHeight(p.x, p.z); }

TEST(DemoAircraft, InARoundOfBotsAloneABotBoardsTheAircraftByItsOwnChoiceAndTakesOff)
{
    // The demo as it ships: sixteen bots, their commanders, nobody else.
    // Whether a bot passes the strip rests on the round's fights, so the
    // seed stays 1, whatever VH_TEST_SEED says: with it bot 1 boards some
    // 80 s in. With 7 seeds of 1 to 100 nobody boards within five minutes.
    vhtest::DemoLevelOptions options;
    options.seed = 1;
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(1.0));
    sarn::world::IObject* plane = spawnedPlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_LT(heightAboveTerrain(plane->getAbsolutePosition()), 2.0f) << "it stands on its strip";

    // Bounded on game time: side 1 takes the hill and goes on south past the
    // strip, where one of its bots boards the aircraft (after some 80 s, the
    // sides fighting on the way).
    int id = -1;
    for (int i = 0; i < 2 * 300 && id < 0; ++i) {
        ASSERT_TRUE(level.run(0.5));
        id = pilot(level);
    }
    ASSERT_GE(id, 0) << "nobody boarded the aircraft";

    // The commander's next cycle, 20 s at most, sends the pilot on; the run
    // and the climb take some 15 s more.
    float highest = 0.0f;
    for (int i = 0; i < 2 * 60 && highest < 20.0f; ++i) {
        ASSERT_TRUE(level.run(0.5));
        ASSERT_EQ(pilot(level), id);
        highest = std::max(highest, heightAboveTerrain(plane->getAbsolutePosition()));
    }
    EXPECT_GE(highest, 20.0f) << "bot " << id << " never took off";
}

// The aircraft's own AI template gives its mobile plug-in no vehicle number:
// its pilot has no map, and flies to the vehicle it changes to, or, when that
// vehicle is reached without paths, to its point. Nothing moves over the ground.
TEST(DemoAircraft, ItsPilotWithoutAPathMapFliesToTheVehicleItChangesTo)
{
    vhtest::DemoLevelOptions options;
    options.autoexec = "game.autoSpawnBots 0\n"
                       "Object.create plane\nObject.absolutePosition 150/13.3/150\nObject.name flown\n"
                       "Object.create buggy\nObject.absolutePosition 200/13.2/170\nObject.name parked\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(1.0));
    level.command("game.createAIPlayer Pilot 1 KTScout 150/13/140");
    ASSERT_EQ(level.command("AI.addBot Pilot 1 default steady flown"), "0");
    ASSERT_EQ(level.command("AI.getBotVehicle 0"), "plane");
    vh::ai::Bot* bot = vh::ai::core::IBotManager::instance->getBot(0u);
    ASSERT_NE(bot, nullptr);
    vh::ai::Information* own = vh::ai::resolveInformation(bot->getCurrentEquipment());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isOfType(vh::ai::ITAir));
    auto* mobile = dynamic_cast<vh::ai::AIObjectMobile*>(
        dynamic_cast<vh::ai::AIObject*>(own->getAIObject())->getAIPlugIn(vh::ai::AIOFMobile));
    ASSERT_NE(mobile, nullptr);
    ASSERT_EQ(mobile->getTemplate()->m_vehicleNumber, -1) << "the aircraft has a path map";
    vh::ai::AIObject* buggy = vh::ai::AIObject::of(sarn::world::objectManager->getObjectFromNameHash("parked"));
    ASSERT_NE(buggy, nullptr);
    const unsigned target = buggy->getInformation(bot->getSide());
    vh::ai::Information* record = vh::ai::resolveInformation(target);
    ASSERT_NE(record, nullptr);
    const sarn::Pos3 to = record->getPosition();

    for (const bool noPath : {false, true}) {
        SCOPED_TRACE(noPath ? "reached without paths" : "reached along paths");
        level.command("AITemplatePlugIn.active buggy_unit");
        level.command(std::string("AITemplatePlugIn.setUseNoPathfindingToGetToObject ") + (noPath ? "1" : "0"));
        vh::ai::BBPChangeVehicle change(77);
        change.init(target, false, bot);
        vh::ai::BotScript* plan = change.createPlan(bot);
        ASSERT_NE(plan, nullptr);
        using vhtest::statementsOfClass;
        const auto toObject = statementsOfClass<vh::ai::BAPAMoveTo3dObject>(plan);
        const auto toPoint = statementsOfClass<vh::ai::BAPAMoveTo3d>(plan);
        ASSERT_EQ(toObject.size(), noPath ? 0u : 1u);
        ASSERT_EQ(toPoint.size(), noPath ? 1u : 0u);
        EXPECT_TRUE(statementsOfClass<vh::ai::BAPAMoveToObjectFinding>(plan).empty());
        EXPECT_TRUE(statementsOfClass<vh::ai::BAPAMoveToFinding>(plan).empty());
        vh::ai::BAPCondition* arrived = nullptr;
        if (noPath) {
            EXPECT_EQ(toPoint.front()->m_goal, to);
            arrived = toPoint.front()->getBreakCondition();
        } else {
            EXPECT_EQ(toObject.front()->m_target, target);
            arrived = toObject.front()->getBreakCondition();
        }
        // Arrived 5 closer than it stands now, over the ground.
        auto* position = dynamic_cast<vh::ai::BAPConPosition*>(arrived);
        ASSERT_NE(position, nullptr);
        const sarn::Pos3 from = own->getPosition();
        const float reach = std::hypot(from.x - to.x, from.z - to.z) - 5.0f;
        EXPECT_NEAR(position->m_radiusSq, reach * reach, 1e-2f);
        // There it presses use.
        const auto presses = statementsOfClass<vh::ai::BAPATrigger>(plan);
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses.front()->m_input, sarn::io::PIUse);
        delete plan;
    }
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
