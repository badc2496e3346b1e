// The demo's conquest round played by its bots alone: side 1's commander
// takes the hill with the bots it sends there, the hill's bleed runs side 2
// out of tickets, and the next round begins with the tickets of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ai/bot/WaypointList.h"
#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/AIStrategicArea.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "gameobjects/IControlPoint.h"
#include "rules/IScoreManager.h"
#include "support/DemoLevel.h"
#include "support/WalkOnly.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/WorldIds.h"

namespace {

using kelv::vh::GameStatus;

GameStatus status()
{
    auto* game = static_cast<kelv::vh::IGame*>(kelv::vh::game->queryInterface(kelv::vh::IID_IGame));
    return game->getGameStatus();
}

int hillTeam()
{
    for (kelv::sarn::world::IObject* object : kelv::sarn::world::objectManager->getControlPointVector())
        if (auto* point = static_cast<kelv::vh::gameobjects::IControlPoint*>(
                object->queryInterface(kelv::vh::gameobjects::IID_IControlPoint)))
            return point->getTeam();
    return -1;
}

// The round starts at once and every soldier spawns at once.
constexpr const char* c_playAtOnce = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

int tickets(unsigned team) { return kelv::sarn::world::scoreManager->getTeamScore(team).tickets; }

// Where side 1's bots stand whose order to a spot of the hill's area counts
// as reached, by bot id.
std::map<unsigned, kelv::sarn::Pos3> arrivedAtTheHill(const kelv::vh::ai::AIStrategicArea& area)
{
    std::map<unsigned, kelv::sarn::Pos3> arrived;
    auto* bots = kelv::vh::ai::core::IBotManager::instance;
    for (unsigned id = 0; bots && id < bots->getBotCount(); ++id) {
        kelv::vh::ai::Bot* bot = bots->getBot(id);
        kelv::vh::ai::WaypointList* order = bot && !bot->isDead() && bot->getSide() == 1 ? bot->getWaypoints() : nullptr;
        kelv::vh::ai::Information* own = bot ? kelv::vh::ai::resolveInformation(bot->getCurrentEquipment()) : nullptr;
        kelv::sarn::Pos3 goal;
        if (order && order->m_finished && own && order->getGoalPoint(goal) && area.isInside(goal))
            arrived[id] = own->getPosition();
    }
    return arrived;
}

TEST(DemoConquest, SideOneTakesTheHillAndTheRoundEndsOnSideTwosTicketsThenTheNextBegins)
{
    // The level's own ticket setting, lowered so that the bleed ends the round soon after the capture.
    // The bots only walk: the round turns on the commanders' orders, not on the fights.
    vhtest::DemoLevelOptions options;
    options.autoexec = std::string(c_playAtOnce) +
                       "admin.timeBeforeRestartMap 1\ngame.setNumberOfTickets 1 4\ngame.setNumberOfTickets 2 4\n" +
                       vhtest::c_walkOnly;
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    EXPECT_EQ(level.command("AI.listSAIStrategies 1"), "0 takeTheHill\n");
    EXPECT_EQ(level.command("AI.listSAIStrategies 2"), "0 holdTheHill\n1 retakeTheHill\n");
    ASSERT_TRUE(level.run(1.0));
    ASSERT_EQ(status(), GameStatus::Playing);
    EXPECT_EQ(tickets(1), 4);
    EXPECT_EQ(tickets(2), 4);

    // Bounded, each on game time: the commander's first cycles, 20 s apart,
    // send side 1's free bots to the hill, which the hill's area reports.
    level.command("AIStrategicArea.setActive hill");
    int sent = 0;
    for (int i = 0; i < 60 && sent == 0; ++i) {
        ASSERT_TRUE(level.run(1.0));
        sent = std::stoi(level.command("AIStrategicArea.getNumberOfAssignedUnits 1"));
    }
    EXPECT_GT(sent, 0);
    EXPECT_EQ(level.command("AIStrategicArea.getNumberOfAssignedUnits 2"), "0") << "side 2 holds its base";
    EXPECT_EQ(level.command("AI.getActiveStrategy 1"), "takeTheHill");

    // They walk 72 m and take the hill alone in 5 s.
    for (int i = 0; i < 60 && hillTeam() != 1; ++i)
        ASSERT_TRUE(level.run(1.0));
    ASSERT_EQ(hillTeam(), 1);
    EXPECT_EQ(tickets(1), 4);

    // A ticket every 2.4 s: side 2 runs out and the round ends.
    bool ended = false;
    for (int i = 0; i < 60 && !ended; ++i) {
        ASSERT_TRUE(level.run(0.5));
        ended = status() == GameStatus::EndGame;
    }
    ASSERT_TRUE(ended);
    // Side 1 loses none: nobody fires.
    EXPECT_EQ(tickets(1), 4);
    EXPECT_LE(tickets(2), 0);

    // The next round on the same map: the hill is nobody's again and both
    // sides start with the level's tickets.
    for (int i = 0; i < 20 && status() != GameStatus::Playing; ++i)
        ASSERT_TRUE(level.run(0.5));
    ASSERT_EQ(status(), GameStatus::Playing);
    EXPECT_EQ(hillTeam(), 0);
    EXPECT_EQ(tickets(1), 4);
    EXPECT_EQ(tickets(2), 4);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

TEST(DemoConquest, EveryBotSentToTheHillStopsWhereItTakesTheHill)
{
    // The commander sends each bot to a spot of the hill's area, and the bot
    // stops short of it by its order's radius: there it must stand within
    // the hill's radius. The bots only walk, and the hill is not taken
    // before all have come, whatever its radius.
    vhtest::DemoLevelOptions options;
    options.autoexec = std::string(c_playAtOnce) +
                       "ObjectTemplate.active demo_hill\nObjectTemplate.timeToGetControl 100000\n" + vhtest::c_walkOnly;
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    const auto& points = kelv::sarn::world::objectManager->getControlPointVector();
    ASSERT_EQ(points.size(), 1u);
    const kelv::sarn::Pos3 hill = points.front()->getAbsolutePosition();
    auto* point = static_cast<kelv::vh::gameobjects::IControlPoint*>(
        points.front()->queryInterface(kelv::vh::gameobjects::IID_IControlPoint));
    ASSERT_NE(point, nullptr);
    auto* areas = kelv::vh::ai::AIStrategicObjectManager::getInstance();
    const kelv::vh::ai::AIStrategicArea* area = areas ? areas->getStrategicArea("hill") : nullptr;
    ASSERT_NE(area, nullptr);

    // Bounded on game time: the commander's first cycles, 20 s apart, then a
    // 72 m walk round the cover wall, which the level's maps block.
    std::map<unsigned, kelv::sarn::Pos3> arrived;
    for (int i = 0; i < 2 * 120 && arrived.size() < 8; ++i) {
        ASSERT_TRUE(level.run(0.5));
        for (const auto& [id, at] : arrivedAtTheHill(*area))
            arrived.emplace(id, at);
    }
    EXPECT_EQ(arrived.size(), 8u);
    for (const auto& [id, at] : arrived)
        EXPECT_LE(std::hypot(at.x - hill.x, at.z - hill.z), point->getRadius())
            << "bot " << id << " stopped at " << at.x << "/" << at.z;
    EXPECT_EQ(hillTeam(), 0);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

TEST(DemoConquest, ARoundResetGivesEveryAreaItsConfiguredSideBack)
{
    // The bots only walk, so that side 1 takes the hill whatever the fights.
    vhtest::DemoLevelOptions options;
    options.autoexec = std::string(c_playAtOnce) + vhtest::c_walkOnly;
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(1.0));
    const struct {
        const char* area;
        const char* side;
        const char* status; // as side 1 sees it
    } configured[] = {{"north_base", "1", "Owned"}, {"south_base", "2", "Hostile"}, {"hill", "0", "Neutral"}};
    auto expectConfigured = [&](const char* when) {
        for (const auto& c : configured) {
            level.command(std::string("AIStrategicArea.setActive ") + c.area);
            EXPECT_EQ(level.command("AIStrategicArea.getSide"), c.side) << c.area << " " << when;
            EXPECT_EQ(level.command("AIStrategicArea.getStatus 1"), c.status) << c.area << " " << when;
        }
    };
    expectConfigured("at the start");

    // Bounded on game time: side 1 takes the hill, and the area's update says so.
    level.command("AIStrategicArea.setActive hill");
    for (int i = 0; i < 240 && level.command("AIStrategicArea.getStatus 1") != "Owned"; ++i)
        ASSERT_TRUE(level.run(1.0));
    ASSERT_EQ(level.command("AIStrategicArea.getStatus 1"), "Owned");
    EXPECT_EQ(level.command("AIStrategicArea.getSide"), "0") << "play changes the live status only";

    EXPECT_EQ(level.command("game.restartMap"), "");
    expectConfigured("after the reset");
}

} // namespace

TEST(DemoConquest, WithBotsAloneTheSideWhoseTicketsTheHillBleedsSendsItsBotsToRetakeIt)
{
    // The bots only walk: the round turns on the commanders, not on who
    // wins the fights on the way.
    vhtest::DemoLevelOptions options;
    options.autoexec = vhtest::c_walkOnly;
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    EXPECT_EQ(level.command("AI.listSAIStrategies 2"), "0 holdTheHill\n1 retakeTheHill\n");
    // Bounded on game time: side 1 takes the hill within a minute or two of
    // the start, and side 2's commander answers at one of its next cycles,
    // 20 s apart.
    level.command("AIStrategicArea.setActive hill");
    bool held = false, contested = false;
    for (int i = 0; i < 240 && !contested; ++i) {
        ASSERT_TRUE(level.run(1.0));
        if (hillTeam() != 1)
            continue;
        held = true;
        contested = level.command("AI.getActiveStrategy 2") == "retakeTheHill" &&
                    std::stoi(level.command("AIStrategicArea.getNumberOfAssignedUnits 2")) > 0;
    }
    ASSERT_TRUE(held) << "side 1 never took the hill";
    EXPECT_TRUE(contested) << "side 2 left the hill to side 1";
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
