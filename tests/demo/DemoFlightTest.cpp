// The demo aircraft under the aircraft entries, with the level's own
// physics: a bot seated as its pilot and given a hand-built move to a point
// 1 km away takes off from the strip, climbs and flies past the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DemoDuel.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/IPhysicsNode.h"
#include "world/ITerrain.h"
#include "world/WorldIds.h"

namespace {

using namespace kelv;
using vh::ai::Bot;
namespace frame = vh::ai::planframe;

// The aircraft the level's spawner made, or null.
sarn::world::IObject* spawnedPlane()
{
    for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
        if (object && object->m_template && object->m_template->getName() == "plane")
            return object;
    return nullptr;
}

// Whether the aircraft or any of its parts (wheels, gear, hull) meets the
// terrain. The seated pilot is skipped: its own ground test rests while it sits.
bool touchesTerrain(sarn::world::IObject* object)
{
    if (object->m_template && object->m_template->getClassID() == sarn::world::CID_VHSoldierTemplate)
        return false;
    sarn::Vec3 point;
    if (object->m_responsePhysics && object->m_responsePhysics->getIsIntersectingTerrain(point))
        return true;
    for (sarn::world::IObject* part = object->getChild(); part; part = part->m_nextSibling)
        if (touchesTerrain(part))
            return true;
    return false;
}

float heightAboveTerrain(const sarn::Pos3& p) { return p.y - sarn::collision::terrainBase->getHeight(p.x, p.z); }

// Side 1's bot seated as the pilot of the spawned plane; null on failure.
Bot* seatPilot(vhtest::DemoLevel& level, sarn::world::IObject*& plane)
{
    Bot* bot = vhtest::awaitSideOneBot(level);
    plane = spawnedPlane();
    auto* game = vh::ai::AIServices::process().game;
    if (bot == nullptr || plane == nullptr || game == nullptr || bot->getPlayer() == nullptr)
        return nullptr;
    if (!game->putIntoVehicle(bot->getPlayer()->getPlayer(), plane) || !level.run(0.5))
        return nullptr;
    return level.command("AI.getBotVehicle " + std::to_string(bot->getBotId())) == "plane" ? bot : nullptr;
}

TEST(DemoFlight, ThePilotBotTakesOffClimbsAboveFiftyMetresAndPassesNearAPointOneKilometreAway)
{
    // Side 1's bot spawns beside the strip; side 2's far off.
    vhtest::DemoLevel level(vhtest::demoDuelOptions({"20/12/20", "200/12/60"}));
    ASSERT_TRUE(level.serving());
    Bot* bot = vhtest::awaitSideOneBot(level);
    ASSERT_NE(bot, nullptr);
    sarn::world::IObject* plane = spawnedPlane();
    ASSERT_NE(plane, nullptr);
    const sarn::Pos3 start = plane->getAbsolutePosition();
    ASSERT_LT(start.y, 15.0f) << "it stands on the strip";

    auto* game = vh::ai::AIServices::process().game;
    ASSERT_NE(game, nullptr);
    vh::ai::IAIPlayer* aiPlayer = bot->getPlayer();
    ASSERT_NE(aiPlayer, nullptr);
    ASSERT_TRUE(game->putIntoVehicle(aiPlayer->getPlayer(), plane));
    ASSERT_TRUE(level.run(0.5));
    ASSERT_EQ(level.command("AI.getBotVehicle " + std::to_string(bot->getBotId())), "plane");

    // 1 km along the strip, 100 m up.
    const sarn::Pos3 goal(start.x, 100.0f, start.z + 1000.0f);
    frame::Equipment own;
    ASSERT_TRUE(frame::readEquipment(bot, own));
    vh::ai::BotMain* owner = frame::botOf(bot);
    ASSERT_NE(owner, nullptr);
    auto* fly = new vh::ai::BAPAMoveTo3d(bot, goal, goal, own.maxSpeed, own.maxSpeed, new vh::ai::BAPConFalse,
                                         own.driveControls, 30.0f, 91);
    ASSERT_TRUE(vhtest::holdPlan(level, *owner, fly));

    // Bounded: in the air at about 45 m/s it passes the point within 30 s;
    // the rest leaves room to turn back for a second pass.
    float highest = -1e9f, nearest = 1e9f;
    for (int step = 0; step < 30 * 90 && nearest > 80.0f; ++step) {
        ASSERT_TRUE(level.step());
        ASSERT_EQ(owner->getPlan(), fly);
        const sarn::Pos3 p = plane->getAbsolutePosition();
        highest = std::max(highest, p.y);
        nearest = std::min(nearest, (p - goal).length());
    }
    EXPECT_GT(highest, 50.0f);
    EXPECT_LE(nearest, 80.0f);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

TEST(DemoFlight, APilotSentByTheFlyCommandTakesOffAndReachesAPointOneKilometreAwayWithoutTouchingTheGroundAgain)
{
    vhtest::DemoLevel level(vhtest::demoDuelOptions({"20/12/20", "200/12/60"}));
    ASSERT_TRUE(level.serving());
    sarn::world::IObject* plane = nullptr;
    Bot* bot = seatPilot(level, plane);
    ASSERT_NE(bot, nullptr);
    const sarn::Pos3 start = plane->getAbsolutePosition();
    ASSERT_TRUE(touchesTerrain(plane)) << "it stands on the strip";

    // Radius 40, vertical tolerance 40, at least 30 m above the ground near the point.
    const float radius = 40.0f;
    const sarn::Pos3 goal(start.x, 100.0f, start.z + 1000.0f);
    const std::string id = std::to_string(bot->getBotId());
    level.command("AI.botFlyTo " + id + " 40 40 30 " + std::to_string(goal.x) + "/" + std::to_string(goal.y) + "/" +
                  std::to_string(goal.z));

    // Lift-off: no part touches the terrain and it is 5 m up. From then on
    // nothing may touch it again, and the lowest height is tracked.
    bool airborne = false, touchedAfterLiftOff = false;
    float lowest = 1e9f, nearest = 1e9f;
    int liftOffStep = -1;
    for (int step = 0; step < 30 * 90 && nearest > radius; ++step) {
        ASSERT_TRUE(level.step());
        const sarn::Pos3 p = plane->getAbsolutePosition();
        const bool touching = touchesTerrain(plane);
        if (!airborne && !touching && heightAboveTerrain(p) > 5.0f) {
            airborne = true;
            liftOffStep = step;
        }
        if (airborne) {
            touchedAfterLiftOff = touchedAfterLiftOff || touching;
            lowest = std::min(lowest, heightAboveTerrain(p));
            nearest = std::min(nearest, (p - goal).length());
        }
    }
    ASSERT_TRUE(airborne) << "never lifted off";
    EXPECT_LE(nearest, radius) << "lift-off at step " << liftOffStep;
    EXPECT_FALSE(touchedAfterLiftOff);
    EXPECT_GT(lowest, 5.0f);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
