// A touch does no harm on the demo as it ships: the empty buggy pushed into
// a standing soldier leaves both their hit points as they were, and so does
// a bot that walks into a parked buggy again and again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DemoDuel.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"

namespace {

using namespace kelv;
using sarn::world::IObject;
using vhtest::hitPointsOf;

IObject* named(const char* name) { return sarn::world::objectManager->getObjectFromNameHash(name); }

float flatDistance(const sarn::Pos3& a, const sarn::Pos3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Side 1's bot spawns at 60/160, with a buggy of the test's made where the
// test says and named "buggy_of_test"; the bot is up, its commander off.
struct Scene {
    explicit Scene(const char* buggyAt)
        : level([&] {
              vhtest::DemoLevelOptions options = vhtest::demoDuelOptions({"60/12/160", "40/12/20"});
              options.autoexec += "Object.create buggy\nObject.absolutePosition " + std::string(buggyAt) +
                                  "\nObject.name buggy_of_test\n";
              return options;
          }())
    {
    }
    vhtest::DemoLevel level;
    vh::ai::Bot* bot = nullptr;
    vh::ai::BotMain* owner = nullptr;
    IObject* buggy = nullptr;
    vh::ai::planframe::Equipment own;
};

void meet(Scene& s)
{
    ASSERT_TRUE(s.level.serving());
    s.bot = vhtest::awaitSideOneBot(s.level);
    ASSERT_NE(s.bot, nullptr);
    s.owner = vh::ai::planframe::botOf(s.bot);
    ASSERT_NE(s.owner, nullptr);
    s.buggy = named("buggy_of_test");
    ASSERT_TRUE(s.buggy && s.buggy->m_physicsNode);
    ASSERT_TRUE(vh::ai::planframe::readEquipment(s.bot, s.own));
}

sarn::Pos3 botPosition(Scene& s)
{
    vh::ai::planframe::Equipment now;
    return vh::ai::planframe::readEquipment(s.bot, now) ? now.position : sarn::Pos3(1e9f, 0.0f, 1e9f);
}

constexpr int c_plan = 77;

TEST(DemoTouch, TheEmptyBuggyPushedAtNineMetresASecondIntoAStandingSoldierLeavesBothTheirHitPoints)
{
    // The buggy stands 14 m south of the bot, facing it.
    Scene s("60/13.2/146");
    ASSERT_NO_FATAL_FAILURE(meet(s));
    // The bot stands where it is, its controls let go at every step.
    auto* stand = new vh::ai::BAPFlowCWhile(
        new vh::ai::BAPConTrue, new vh::ai::BAPAResetControls(true, false, false, c_plan), false, c_plan);
    ASSERT_TRUE(vhtest::holdPlan(s.level, *s.owner, stand));
    const float before = hitPointsOf(s.buggy);
    ASSERT_GT(before, 0.0f);
    const sarn::Pos3 stood = botPosition(s);
    vh::ai::Information* record = vh::ai::resolveInformation(s.bot->getCurrentEquipment());
    ASSERT_TRUE(record && record->getAIObject() && record->getAIObject()->getObject());
    IObject* soldier = record->getAIObject()->getObject();
    const float soldierBefore = hitPointsOf(soldier);

    // Held at 9 m/s until its nose is about to meet the soldier, then left
    // to run into it.
    int held = 0;
    for (; held < 3 * 30 && s.buggy->getAbsolutePosition().z < stood.z - 2.0f; ++held) {
        s.buggy->m_physicsNode->setPositionalSpeed(sarn::Vec3(0.0f, 0.0f, 9.0f));
        ASSERT_TRUE(s.level.step());
    }
    ASSERT_LT(held, 3 * 30) << "the buggy never came near the soldier";
    ASSERT_TRUE(s.level.run(3.0));
    EXPECT_GT(flatDistance(stood, botPosition(s)), 0.5f) << "the buggy never pushed the soldier";
    EXPECT_EQ(hitPointsOf(s.buggy), before);
    // Nor does the buggy's hull harm the soldier: the demo has no run-overs.
    EXPECT_EQ(hitPointsOf(soldier), soldierBefore);
}

TEST(DemoTouch, ABotThatWalksIntoTheParkedBuggyAgainAndAgainLeavesItWhole)
{
    // The buggy stands 6 m east of the bot, side on. The bot walks through
    // it to a point 6 m beyond, then back, over and over: each walk gives
    // up after 4 s against the buggy.
    Scene s("66/13.2/160");
    ASSERT_NO_FATAL_FAILURE(meet(s));
    const float before = hitPointsOf(s.buggy);
    ASSERT_GT(before, 0.0f);
    const auto walk = [&](float x) {
        const sarn::Pos3 to(x, 12.0f, 160.0f);
        auto* stop = new vh::ai::BAPConOr(
            {new vh::ai::BAPConPosition(sarn::Pos2(to.x, to.z), 0.5f), new vh::ai::BAPConTime(4.0f, false, false)});
        return new vh::ai::BAPAMoveToDirect(s.bot, to, s.own.maxSpeed, s.own.maxSpeed, stop, s.own.driveControls,
                                            c_plan, false);
    };
    auto* plan = new vh::ai::BAPFlowCWhile(
        new vh::ai::BAPConTrue, new vh::ai::BAPCombinerSerial({walk(72.0f), walk(60.0f)}, c_plan), false, c_plan);
    ASSERT_TRUE(vhtest::holdPlan(s.level, *s.owner, plan));

    float nearest = 1e9f;
    for (int step = 0; step < 40 * 30; ++step) {
        ASSERT_TRUE(s.level.step());
        ASSERT_EQ(s.owner->getPlan(), plan);
        nearest = std::min(nearest, flatDistance(botPosition(s), s.buggy->getAbsolutePosition()));
    }
    EXPECT_LT(nearest, 1.6f) << "the bot never reached the buggy";
    EXPECT_EQ(hitPointsOf(s.buggy), before);
}

} // namespace
