// A plan built by hand runs on the demo's real soldier, rifle and ground,
// through the game's own input path: the bot walks straight to a point,
// then aims at the level's standing soldier and pulls the trigger whenever
// its aim is precise, and its rounds hit; a bot standing further off turns
// its view to that soldier until its aim is precise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DemoDuel.h"
#include "world/IArmor.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"

namespace {

using namespace kelv;
using vh::ai::Bot;
namespace frame = vh::ai::planframe;

using vhtest::hitPointsOf;

float flatDistance(Bot* bot, const sarn::Pos3& to)
{
    vh::ai::Information* own = vh::ai::resolveInformation(bot->getCurrentEquipment());
    if (own == nullptr)
        return 1e9f;
    const sarn::Pos3 p = own->getPosition();
    return std::hypot(p.x - to.x, p.z - to.z);
}

// Serial: walk straight to the goal until within half a metre, let go of
// the steering, then aim at the target and, again and again, press the
// fire channel whenever the aim is precise to 0.4 m.
vh::ai::BAPStatement* walkAndShoot(Bot* bot, const sarn::Pos3& goal, unsigned target)
{
    constexpr int c_plan = 77;
    frame::Equipment own;
    auto* control = frame::aiPlugIn<vh::ai::AIObjectControlInfo>(
        vh::ai::resolveInformation(bot->getCurrentEquipment())->getAIObject(), vh::ai::AIOFControlInfo);
    if (!frame::readEquipment(bot, own) || control == nullptr || control->getTemplate() == nullptr)
        return nullptr;
    const vh::ai::AITemplateControlInfo& ct = *control->getTemplate();
    auto* walk = new vh::ai::BAPAMoveToDirect(bot, goal, own.maxSpeed, 0.0f,
                                              new vh::ai::BAPConPosition(sarn::Pos2(goal.x, goal.z), 0.5f),
                                              own.driveControls, c_plan, false);
    auto* halt = new vh::ai::BAPAResetControls(true, false, false, c_plan);
    auto* aim = new vh::ai::BAPAAimAtObject(
        bot, target, sarn::Pos3(), new vh::ai::BAPConFalse,
        frame::channelBit(ct.m_aimVerticalControl) | frame::channelBit(ct.m_aimHorizontalControl), c_plan, true,
        nullptr, nullptr);
    auto* trigger = new vh::ai::BAPATrigger(sarn::io::PIFire, new vh::ai::BAPCConPrecision(target, aim, 0.4f, false),
                                            new vh::ai::BAPConFalse, frame::channelBit(sarn::io::PIFire), c_plan);
    auto* shoot = new vh::ai::BAPCombinerParallel(
        {aim, new vh::ai::BAPFlowCWhile(new vh::ai::BAPConTrue, trigger, false, c_plan)}, c_plan, false);
    return new vh::ai::BAPCombinerSerial({walk, halt, shoot}, c_plan);
}

// The demo level with side 1's bot spawned at a place and side 2's far off,
// the bot up, and the level's standing soldier (or another object the
// lines make) as its target.
struct Duel {
    explicit Duel(const char* place, const std::string& lines = "")
        : level([&] {
              vhtest::DemoLevelOptions options = vhtest::demoDuelOptions({place, "40/12/20"});
              options.autoexec += lines;
              return options;
          }())
    {
    }
    vhtest::DemoLevel level;
    Bot* bot = nullptr;
    vh::ai::BotMain* owner = nullptr;
    sarn::world::IObject* soldier = nullptr;
    unsigned target = 0;
};

void meet(Duel& d, const char* target = "demo_trooper")
{
    ASSERT_TRUE(d.level.serving());
    d.bot = vhtest::awaitSideOneBot(d.level);
    ASSERT_NE(d.bot, nullptr);
    d.owner = frame::botOf(d.bot);
    ASSERT_NE(d.owner, nullptr);
    d.soldier = sarn::world::objectManager->getObjectFromNameHash(target);
    ASSERT_NE(d.soldier, nullptr);
    d.target = vh::ai::AIObject::of(d.soldier)->getInformation(d.bot->getSide());
}

// The bot runs the plan, and its own behaviours keep it.
void hold(Duel& d, vh::ai::BAPStatement* plan) { ASSERT_TRUE(vhtest::holdPlan(d.level, *d.owner, plan)); }

TEST(DemoAim, AHandBuiltPlanWalksTwentyMetresToItsPointAndItsRoundsHitTheStandingSoldier)
{
    // The soldier stands at 112/104. Side 1's bot spawns 30 m north of it and
    // walks 20 m towards it; side 2's spawns far off.
    Duel d("112/12/134");
    ASSERT_NO_FATAL_FAILURE(meet(d));
    ASSERT_EQ(hitPointsOf(d.soldier), 100.0f);
    const sarn::Pos3 goal(112.0f, 12.0f, 114.0f);
    ASSERT_NEAR(flatDistance(d.bot, goal), 20.0f, 0.5f);
    vh::ai::BAPStatement* plan = walkAndShoot(d.bot, goal, d.target);
    ASSERT_NE(plan, nullptr);
    ASSERT_NO_FATAL_FAILURE(hold(d, plan));
    // As the fire behaviour does before its plan: the shots at this target
    // teach the aim.
    d.owner->setFiringTarget(d.target);

    // Bounded: 20 m takes a soldier well under 15 s, and a rifle at 10 m
    // hits within a few seconds of standing.
    int arrived = -1;
    float furthest = 0.0f;
    for (int step = 0; step < 30 * 20 && hitPointsOf(d.soldier) == 100.0f; ++step) {
        ASSERT_TRUE(d.level.step());
        ASSERT_EQ(d.owner->getPlan(), plan);
        const float distance = flatDistance(d.bot, goal);
        if (arrived < 0 && distance <= 1.0f)
            arrived = step;
        if (arrived >= 0)
            furthest = std::max(furthest, distance);
    }
    ASSERT_GE(arrived, 0) << "never within 1 m of the point";
    EXPECT_LE(furthest, 1.0f) << "it left the point";
    EXPECT_LT(hitPointsOf(d.soldier), 100.0f) << "no round hit";
    EXPECT_TRUE(d.level.warnings().empty()) << ::testing::PrintToString(d.level.warnings());
}

TEST(DemoAim, TheSameRoundsTakeTheRiflesThirtyHitPointsAtMostAHitOffAParkedBuggy)
{
    // The buggy stands 10 m past the bot's point; the rifle's 30 hit points
    // a round come scaled by the angle at which each meets the hull.
    Duel d("100/12/154", "Object.create buggy\nObject.absolutePosition 100/13.2/124\nObject.rotation 90/0/0\nObject.name buggy_of_test\n");
    ASSERT_NO_FATAL_FAILURE(meet(d, "buggy_of_test"));
    ASSERT_EQ(hitPointsOf(d.soldier), 100.0f);
    vh::ai::BAPStatement* plan = walkAndShoot(d.bot, sarn::Pos3(100.0f, 12.0f, 134.0f), d.target);
    ASSERT_NE(plan, nullptr);
    ASSERT_NO_FATAL_FAILURE(hold(d, plan));
    d.owner->setFiringTarget(d.target);

    // Bounded: the walk and three hits take well under 30 s.
    std::vector<float> hits;
    float left = hitPointsOf(d.soldier);
    for (int step = 0; step < 30 * 30 && hits.size() < 3; ++step) {
        ASSERT_TRUE(d.level.step());
        const float now = hitPointsOf(d.soldier);
        if (now < left)
            hits.push_back(left - now);
        left = now;
    }
    ASSERT_EQ(hits.size(), 3u) << "the rounds never hit the buggy";
    for (float taken : hits)
        EXPECT_LE(taken, 30.0f + 1e-3f) << ::testing::PrintToString(hits);
}

TEST(DemoAim, ABotFiftyMetresFromTheStandingSoldierTurnsRightAndDownUntilItsAimIsPrecise)
{
    // The soldier stands at 112/104 and side 1's bot 50 m east of it, facing
    // south: the view turns right and down, through looks that grow small as
    // the aim comes near, and each must still reach the soldier through the
    // player's action. A look that did not would halt the view about 1.2 m
    // off at this range.
    Duel d("162/12/104");
    ASSERT_NO_FATAL_FAILURE(meet(d));
    ASSERT_NEAR(flatDistance(d.bot, d.soldier->getAbsolutePosition()), 50.0f, 0.5f);
    auto* aim = new vh::ai::BAPAAimAtObject(d.bot, d.target, sarn::Pos3(), new vh::ai::BAPConFalse,
                                            frame::channelBit(sarn::io::PIMouseLookX) |
                                                frame::channelBit(sarn::io::PIMouseLookY),
                                            78, true, nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(hold(d, aim));
    // The fire plan's least precision for a soldier.
    vh::ai::BAPCConPrecision precise(d.target, aim, 0.4f, false);

    // Bounded: the view turns a quarter round and settles within 10 s.
    int reached = -1;
    for (int step = 0; step < 30 * 10 && reached < 0; ++step) {
        ASSERT_TRUE(d.level.step());
        ASSERT_EQ(d.owner->getPlan(), aim);
        if (precise.evaluate(d.bot))
            reached = step;
    }
    EXPECT_GE(reached, 0) << "the aim never came within 0.4 m";
    EXPECT_TRUE(d.level.warnings().empty()) << ::testing::PrintToString(d.level.warnings());
}

} // namespace
