// The demo's soldier bots fight: a bot that sees an enemy grows urgent to
// fire at it, and two bots of opposite sides in the open shoot until one is
// dead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "support/DemoSpawns.h"
#include "world/ObjectManager.h"

namespace {

using kelv::vh::ai::Bot;
using kelv::vh::ai::core::IBotManager;

// The demo's behaviour places: 2 is Fire.
constexpr unsigned c_fire = 2;

Bot* botOf(unsigned id) { return IBotManager::instance ? IBotManager::instance->getBot(id) : nullptr; }

bool alive(unsigned id)
{
    Bot* bot = botOf(id);
    return bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr;
}

float fireUrgency(unsigned id)
{
    Bot* bot = botOf(id);
    kelv::vh::ai::BotBehaviour* fire = bot ? bot->getBehaviour(c_fire) : nullptr;
    return fire ? fire->getUrgency(bot) : -1.0f;
}

// The demo with each team's spawn moved, every bot at full detail, and the
// round's first bots up: false when they did not spawn.
bool fightReady(vhtest::DemoLevel& level, bool ordersOff = true)
{
    if (!level.serving())
        return false;
    for (int i = 0; i < 60 && !(alive(0) && alive(1)); ++i)
        if (!level.run(1.0))
            return false;
    // The commanders' orders would walk the bots away from where they stand.
    if (ordersOff)
        level.command("AI.saiEnable 0");
    return alive(0) && alive(1) && botOf(0)->getSide() != botOf(1)->getSide();
}

vhtest::DemoLevelOptions placed(const vhtest::SpawnPlaces& places)
{
    vhtest::DemoLevelOptions options;
    options.alterLevels = [places](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, places));
    };
    options.autoexec = "aiSettings.lodEnable 0\n";
    return options;
}

} // namespace

TEST(DemoFight, ABotsFireUrgencyRisesWithinFiveSecondsOfAnEnemyInViewAndStaysZeroWithout)
{
    const struct {
        const char* name;
        // Team 1 spawns facing south, team 2 facing north.
        vhtest::SpawnPlaces places;
        bool urgent;
    } cases[] = {
        {"20 m apart, facing each other", {"75/12/140", "75/12/120"}, true},
        {"210 m apart, each facing away", {"75/12/20", "75/12/230"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level(placed(c.places));
        ASSERT_TRUE(fightReady(level));
        float most = 0.0f;
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(level.run(0.5));
            for (unsigned id : {0u, 1u})
                most = std::max(most, fireUrgency(id));
        }
        if (c.urgent)
            EXPECT_GT(most, 0.0f);
        else
            EXPECT_EQ(most, 0.0f);
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

TEST(DemoFight, TwoBotsOfOppositeSidesFortyMetresApartFightUntilOneIsDead)
{
    vhtest::DemoLevel level(placed({"75/12/150", "75/12/110"}));
    ASSERT_TRUE(fightReady(level, false));
    const auto dead = [&](unsigned id) { return level.command("AI.getBotVitals " + std::to_string(id)) == "1"; };
    EXPECT_FALSE(dead(0) || dead(1));
    // Bounded: a minute of game time.
    int seconds = 0;
    for (; seconds < 60 && !dead(0) && !dead(1) && !dead(2) && !dead(3); ++seconds)
        ASSERT_TRUE(level.run(1.0));
    EXPECT_LT(seconds, 60) << "nobody died";
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

// The health the target's own side knows of it: the live record's.
float healthOf(kelv::vh::ai::AIObject& target)
{
    using namespace kelv::vh::ai;
    Information* record = resolveInformation(target.getInformation(target.getSide()));
    auto* physical = record ? dynamic_cast<IPIPhysical*>(record->getPlugIn(IPKPhysical)) : nullptr;
    return physical ? physical->getHealth() : -1.0f;
}

TEST(DemoFight, AHandBuiltPlanWalksTheSoldierToAPointAndItsShotsHitAStandingTarget)
{
    using namespace kelv::vh::ai;
    namespace io = kelv::sarn::io;
    // The bot spawns 40 m north of the level's lone soldier, who stands; the
    // other side far off behind it, facing away.
    vhtest::DemoLevel level(placed({"112/12/144", "112/12/250"}));
    ASSERT_TRUE(fightReady(level));
    // Team 1's bot: the one at the north spawn.
    const unsigned id = botOf(0)->getSide() == 1 ? 0u : 1u;
    auto* bot = dynamic_cast<BotMain*>(botOf(id));
    ASSERT_NE(bot, nullptr);
    AIObject* trooper = AIObject::of(kelv::sarn::world::objectManager->getObjectFromNameHash("demo_trooper"));
    ASSERT_NE(trooper, nullptr);
    const unsigned target = trooper->getInformation(bot->getSide());
    ASSERT_NE(resolveInformation(target), nullptr);
    const float before = healthOf(*trooper);
    ASSERT_GT(before, 0.0f);

    const std::string where = "AI.getBotPosition " + std::to_string(id);
    const std::string at = level.command(where);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ASSERT_EQ(std::sscanf(at.c_str(), "%f/%f/%f", &x, &y, &z), 3) << at;
    const kelv::sarn::Pos3 point(x, y, z - 20.0f);
    const std::uint64_t walk = (1ull << io::PIThrottle) | (1ull << io::PIYaw);
    const std::uint64_t aim = (1ull << io::PIMouseLookX) | (1ull << io::PIMouseLookY);
    // Walk there, then shot after shot, each once the aim is precise.
    auto* plan = new BAPCombinerSerial(0);
    plan->addStatement(new BAPAMoveToDirect(
        bot, point, 6.0f, 0.0f, new BAPConPosition(kelv::sarn::Pos2(point.x, point.z), 0.5f), walk, 0, false));
    auto* aiming =
        new BAPAAimAtObject(bot, target, kelv::sarn::Pos3(), new BAPConFalse, aim, 0, false, nullptr, nullptr);
    auto* precise = new BAPCConPrecision(target, aiming, 0.4f, true);
    auto* shot = new BAPCombinerParallel(0, false);
    shot->addStatement(aiming);
    shot->addStatement(new BAPATrigger(io::PIFire, precise, new BAPConFalse, 1ull << io::PIFire, 0));
    plan->addStatement(new BAPFlowCWhile(new BAPConTrue, shot, false, 0));
    if (BotScript* old = bot->getPlan())
        delete old;
    ASSERT_TRUE(bot->setPlan(plan));
    plan->m_parent = bot;
    bot->setPlanLock(true);

    const auto flat = [&] {
        ASSERT_EQ(std::sscanf(level.command(where).c_str(), "%f/%f/%f", &x, &y, &z), 3);
    };
    float closest = 1e9f;
    // Bounded: 20 m at a walk is well under 20 s; a few shots miss.
    for (int i = 0; i < 60 && healthOf(*trooper) >= before; ++i) {
        ASSERT_TRUE(level.run(0.5));
        flat();
        closest = std::min(closest, std::hypot(x - point.x, z - point.z));
    }
    EXPECT_LE(closest, 1.0f);
    EXPECT_LT(healthOf(*trooper), before) << "hit";
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
