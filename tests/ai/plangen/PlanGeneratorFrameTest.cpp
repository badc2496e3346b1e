// What every plan generator shares: made by its class name only, per-bot
// initiated flags whose parameters outlive unInit, the not-initiated exit,
// the owner id on every statement and the reuse test that reads it back.
#include <gtest/gtest.h>

#include <string>

#include "ai/core/BBPPattern.h"
#include "ai/plangen/BBPIdles.h"
#include "support/DebugRecorder.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// The generator classes the behaviour kinds can name, as the table makes them.
const char* const c_classes[] = {
    "BBPAvoidCollision2d", "BBPAvoidCollision3d", "BBPAvoidCollisionInfantery", "BBPBailOut", "BBPChange",
    "BBPChangeLandingCraft", "BBPChangeTeleport", "BBPFire2d", "BBPFire2dDriver", "BBPFire3d", "BBPFireInfantery",
    "BBPFireGuided", "BBPGotoWaypoint2d", "BBPGotoWaypoint3d", "BBPGotoWaypointBoat", "BBPGotoWaypointSoldier",
    "BBPIdle2d", "BBPIdle3d", "BBPIdleInfantery", "BBPRoam2d", "BBPRoam3d", "BBPScout", "BBPScoutInfantery",
    "BBPMedicAssist", "BBPTakeCover", "BBPTakeCoverInfantry", "BBPTakeCover3d"};

// Plans that end at once, so each build is the bot's fresh plan.
class PlanGeneratorFrameTest : public PlanGeneratorFixture {
protected:
    PlanGeneratorFrameTest() { own.mobile.speed = 5.0f; }
};

// The lookup takes the name exactly as spelled. Most of the wrong names sit one step from a real
// one: a change of case, a trailing space, a cut-off ending, or "Infantry" where the list has
// "Infantery".
TEST_F(PlanGeneratorFrameTest, OnlyExactClassNamesMakeAGenerator)
{
    // Names that come back null are passed over in the loop, so the count is what keeps the test
    // from passing when hardly anything is made.
    int madeNames = 0;
    for (const char* name : c_classes)
        if (auto g = made(name, 7)) {
            ++madeNames;
            EXPECT_NE(dynamic_cast<BBPPattern*>(g.get()), nullptr) << name;
        }
    EXPECT_GE(madeNames, 4);
    for (const char* name : {"BBPIdleInfantry", "bbpidle2d", "BBPIdle2d ", "BBPGotoWaypointInfantery", "BBPIdle", ""})
        EXPECT_EQ(made(name, 7), nullptr) << "'" << name << "'";
}

TEST_F(PlanGeneratorFrameTest, EveryGeneratorStartsNotInitiatedAndItsExitDropsThePlanAndTheVariables)
{
    // Taken before the loop as the difference of the two counters, so statements already alive do
    // not matter and the final check sees only what the rounds left behind.
    const int statements = BAPStatement::news - BAPStatement::destroys;
    for (const char* name : c_classes) {
        auto g = made(name, 7);
        if (!g)
            continue;
        // The bot first gets a plan from a generator with another id. Without it the exit under
        // test would have nothing to drop, and an empty plan slot would prove nothing.
        auto other = made("BBPIdleInfantery", 5);
        dynamic_cast<BBPIdle&>(*other).init(bot.get());
        ASSERT_NE(decide(*other), nullptr) << name;
        // One variable by hand makes the later count readable: 1 means the exit left the context
        // alone, 0 means it emptied it.
        addVariable();
        EXPECT_FALSE(g->isInitiated(bot.get())) << name;
        EXPECT_EQ(ask(*g), nullptr) << name;
        // The ground roam and the bail-out leave the plan to the bot core.
        const std::string kind = name;
        // These two kinds leave the idle plan installed, so the test drops it here. Otherwise it
        // would stay on the bot into the next round and upset the statement balance at the end.
        if (kind == "BBPRoam2d" || kind == "BBPBailOut")
            bot->invalidatePlan();
        else
            EXPECT_EQ(bot->getPlan(), nullptr) << name;
        // The vehicles' fire plans leave the plan variables to the next build.
        const bool keeps = kind == "BBPFire2d" || kind == "BBPFire2dDriver" || kind == "BBPFireGuided";
        EXPECT_EQ(variables(), keeps ? 1u : 0u) << name;
        // Removes the variable a fire generator left, so that the next round again starts from
        // none and its count stays 0 or 1.
        bot->getScriptContext()->clear();
    }
    EXPECT_EQ(BAPStatement::news - BAPStatement::destroys, statements) << "every statement back in its pool";
}

TEST_F(PlanGeneratorFrameTest, FlagsArePerBotAndUnInitKeepsTheParameters)
{
    BBPIdle3d idle(7);
    FakeBot second(5, nullptr);
    // The two bots get different heights, so a parameter stored once for the whole generator would
    // show up below as 60 instead of 70.
    idle.init(70.0f, bot.get());
    idle.init(60.0f, &second);
    idle.unInit(bot.get());
    EXPECT_FALSE(idle.isInitiated(bot.get()));
    EXPECT_TRUE(idle.isInitiated(&second)) << "another bot's flag stays";

    // Sets the flag again without passing a height. Whatever the plan then flies at must come from
    // what the first init stored.
    idle.forceInitiated(bot.get());
    auto* root = dynamic_cast<BAPIWIdle*>(decide(idle));
    ASSERT_NE(root, nullptr);
    auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
    ASSERT_NE(serial, nullptr);
    auto* fly = dynamic_cast<BAPAMoveTo3d*>(serial->m_children.back());
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->m_altitude, 70.0f) << "the height of the earlier init";

    BBPIdle3d fresh(7);
    fresh.forceInitiated(bot.get());
    // The fresh generator has the same id 7 as the one that built the installed plan. Since reuse
    // goes by id, that plan has to go first, or the 70 could be read back in place of the default.
    bot->invalidatePlan();
    root = dynamic_cast<BAPIWIdle*>(decide(fresh));
    ASSERT_NE(root, nullptr);
    fly = dynamic_cast<BAPAMoveTo3d*>(dynamic_cast<BAPCombinerSerial*>(root->m_statement)->m_children.back());
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->m_altitude, 100.0f) << "never initiated: the default height";
}

TEST_F(PlanGeneratorFrameTest, ABotPastTheArraysIsNeverInitiatedAndSaysSoOnce)
{
    DebugRecorder debug;
    BBPIdleInfantery idle(7);
    // With a capacity of 8 the valid indices run from 0 to 7, so the bot made with 8 is the first
    // one past the end.
    ASSERT_EQ(idle.getBotCapacity(), 8u);
    FakeBot past(8, nullptr);
    idle.init(&past);
    idle.forceInitiated(&past);
    EXPECT_FALSE(idle.isInitiated(&past));
    EXPECT_EQ(idle.createPlan(&past), nullptr);
    idle.unInit(&past);
    // All five calls with that bot ran into the same limit, yet one warning is expected. The
    // capacity check below shows that the arrays did not grow to fit it.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
    EXPECT_EQ(idle.getBotCapacity(), 8u);
}

TEST_F(PlanGeneratorFrameTest, EveryStatementKeepsTheIdAndOnlyTheOwnIdIsReused)
{
    waypoints->goal = Pos3(40, 0, 0);
    // The generators that build from what this bot has.
    for (const char* name : {"BBPIdle2d", "BBPIdle3d", "BBPIdleInfantery", "BBPGotoWaypointSoldier"}) {
        auto g = made(name, 7);
        ASSERT_NE(g, nullptr) << name;
        g->forceInitiated(bot.get());
        // Asked directly, the generator hands over a plan that nobody installs. The test owns it
        // and has to delete it after reading the ids.
        BotScript* plan = ask(*g);
        ASSERT_NE(plan, nullptr) << name;
        EXPECT_EQ(static_cast<BAPStatement*>(plan)->m_parent, g.get()) << name;
        for (BAPStatement* s : statementsOf(plan))
            EXPECT_EQ(s->m_planId, 7) << name << " statement type " << s->getId();
        delete plan;

        bot->invalidatePlan();
        BotScript* own7 = decide(*g);
        ASSERT_TRUE(bot->hasPlan()) << name;
        // Clears the waypoint list's change mark before asking again, so the goto generator is
        // tested for reuse with a target that has not moved.
        waypoints->m_targetChanged = false;
        EXPECT_EQ(ask(*g), own7) << name << ": its own plan, handed back";
        EXPECT_EQ(bot->getPlan(), own7) << name;

        auto nine = made(name, 9);
        nine->forceInitiated(bot.get());
        BotScript* built = ask(*nine);
        EXPECT_NE(built, nullptr) << name;
        EXPECT_NE(built, own7) << name << ": another generator's plan is not reused";
        // A plan that was not installed is the test's to free. The comparison matters when the
        // expectation above fails: the bot still owns its own plan, and the invalidatePlan below
        // would free it a second time.
        if (built != bot->getPlan())
            delete built;
        bot->invalidatePlan();
    }
}

} // namespace
} // namespace vhtest::ai
