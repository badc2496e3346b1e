// What every behaviour shares, seen through the idle and move kinds: the
// change tests against the urgency of the last choice, reset, the plan
// hand-over with its parent links, the urge curves and the idle fallback.
#include <cmath>
#include <limits>

#include "ai/behaviour/BBIdle.h"
#include "ai/behaviour/BBMoveTo.h"
#include "ai/core/UrgeCurve.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;

// These tests walk behaviours through their shared steps. calculateUrgency works out a bot's
// urgency and can initiate the generator, updateActiveUrgency records that urgency as the base for
// later change tests, generatePlan builds, keeps or drops a plan, and reset clears the bot's
// state. The move tests steer through the fake waypoints: they write a field, then recalculate.
// The curves are checked alone, without a bot.
class BehaviourBaseTest : public BehaviourFixture {
protected:
    std::unique_ptr<BBMoveTo> moveTo()
    {
        auto b = make<BBMoveTo>(BehaviourKind::MoveTo, "BBPGotoWaypointSoldier");
        // The member is only a handle for writing the fake's fields; no test deletes the waypoints
        // once the bot has them.
        bot->setWaypoints(waypoints = new FakeWaypoints(kelv::sarn::Pos3(50, 0, 0)));
        return b;
    }
    FakeWaypoints* waypoints = nullptr;
};

TEST_F(BehaviourBaseTest, TheQuotientTestCountsAChangeOnlyOutsideTheBandOrFromOrToZero)
{
    auto b = moveTo();
    EXPECT_TRUE(b->quotientChanged(bot.get(), 0.87f, 1.15f)) << "fresh: urgency 0 against 1e-05";
    struct Case {
        float active, now;
        bool changed;
    };
    // Both ends of the band count as unchanged, so 0.87 and 1.15 pass while 0.8699 and 1.1501 do
    // not. The last case is a ratio of 1.05: the size of the step does not matter. From a recorded
    // 0 there is no quotient, so 0.1 counts as a change and 0 does not.
    const Case cases[] = {
        {0.0f, 0.0f, false}, {0.0f, 0.1f, true},  {1.0f, 0.0f, true},    {1.0f, 0.87f, false},
        {1.0f, 1.15f, false}, {1.0f, 0.8699f, true}, {1.0f, 1.1501f, true}, {2.0f, 2.1f, false},
    };
    for (const Case& c : cases) {
        waypoints->urgency = c.active;
        b->calculateUrgency(bot.get(), true, 1.0f);
        // Recording must come between the two calculations; after the second one, the new urgency
        // would be compared with itself.
        b->updateActiveUrgency(bot.get());
        waypoints->urgency = c.now;
        b->calculateUrgency(bot.get(), true, 1.0f);
        EXPECT_EQ(b->quotientChanged(bot.get(), 0.87f, 1.15f), c.changed) << c.active << " -> " << c.now;
        // The whole test asks for a changed reason first.
        waypoints->m_targetChanged = false;
        b->calculateUrgency(bot.get(), true, 1.0f);
        EXPECT_FALSE(b->hasChanged(bot.get(), 0.87f, 1.15f));
        waypoints->m_targetChanged = true;
        b->calculateUrgency(bot.get(), true, 1.0f);
        // In the case 1 to 0 the quotient has changed, yet the whole test says no, because it also
        // wants an urgency above zero.
        EXPECT_EQ(b->hasChanged(bot.get(), 0.87f, 1.15f), c.now > 0.0f && c.changed);
    }
}

TEST_F(BehaviourBaseTest, ResetForgetsTheBotsStateAndUninitsItsGenerator)
{
    auto b = moveTo();
    waypoints->urgency = 0.5f;
    b->calculateUrgency(bot.get(), true, 1.0f);
    b->updateActiveUrgency(bot.get());
    auto& generator = generatorOf<FakeWaypointGenerator>(*b);
    ASSERT_TRUE(generator.isInitiated(bot.get()));
    b->reset(bot.get());
    EXPECT_FALSE(generator.isInitiated(bot.get()));
    EXPECT_EQ(b->getUrgency(bot.get()), 0.0f);
    // The base is small but not zero, so a quotient exists right after a reset: an urgency of 0.5
    // would give 5000, far outside the band.
    EXPECT_EQ(b->getActiveUrgency(bot.get()), 1e-04f);
    EXPECT_TRUE(b->hasChangedTarget(bot.get()));

    // A bot id past the arrays reads nothing and writes nothing.
    FakeBot stranger(8, nullptr);
    // The fixture makes room for eight bots, so id 8 is the first past the end.
    EXPECT_EQ(b->getUrgency(&stranger), 0.0f);
    EXPECT_FALSE(b->hasChangedTarget(&stranger));
    EXPECT_FALSE(b->quotientChanged(&stranger, 0.87f, 1.15f));
    b->calculateUrgency(&stranger, true, 1.0f);
    b->reset(&stranger);
}

TEST_F(BehaviourBaseTest, ThePlanComesFromAnInitiatedGeneratorWithItsLinksSet)
{
    auto b = moveTo();
    auto& generator = generatorOf<FakeWaypointGenerator>(*b);
    EXPECT_EQ(b->generatePlan(bot.get()), nullptr) << "not initiated, no plan: nothing changes";

    // Another behaviour's plan is relinked to this one and left for the bot to replace.
    auto* other = new FakePlan(99);
    bot->setPlan(other);
    waypoints->urgency = 0.5f;
    b->calculateUrgency(bot.get(), true, 1.0f);
    BotScript* plan = b->generatePlan(bot.get());
    ASSERT_NE(plan, nullptr);
    EXPECT_NE(plan, other);
    EXPECT_EQ(static_cast<BAPStatement*>(plan)->m_parent, b.get());
    EXPECT_EQ(other->m_parent, b.get());
    // generatePlan only returns the new plan. The bot keeps the old one until the caller swaps
    // them, so the test has to delete the new plan itself.
    EXPECT_EQ(bot->getPlan(), other);
    delete plan;

    // Its own plan is reused.
    generator.reuse = other;
    // With matching ids the returned pointer is the one the bot already holds, so a caller must
    // compare the two before deleting the old plan.
    other->m_planId = generator.planId;
    EXPECT_EQ(b->generatePlan(bot.get()), other);
    EXPECT_EQ(other->m_parent, b.get());

    // A locked plan stays whatever the generator says.
    generator.unInit(bot.get());
    bot->setPlanLock(true);
    EXPECT_EQ(b->generatePlan(bot.get()), other);
    // Unlocked and uninitiated, the bot's plan is deleted.
    bot->setPlanLock(false);
    // The next call deletes this plan, so the fake must not go on pointing at it.
    generator.reuse = nullptr;
    EXPECT_EQ(b->generatePlan(bot.get()), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr);
}

TEST_F(BehaviourBaseTest, APlanTheGeneratorDroppedIsNotTouchedAfterwards)
{
    auto b = moveTo();
    auto& generator = generatorOf<FakeWaypointGenerator>(*b);
    bot->setPlan(new FakePlan(99));
    waypoints->urgency = 0.5f;
    b->calculateUrgency(bot.get(), true, 1.0f);
    // The hook runs inside generatePlan and frees the plan the bot held at the start. Setting the
    // parent link through a pointer fetched before the build would write to freed memory.
    generator.beforeBuild = [this](kelv::vh::ai::Bot*) {
        BotScript* held = bot->getPlan();
        bot->setPlan(nullptr);
        delete held;
    };
    BotScript* plan = b->generatePlan(bot.get());
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(static_cast<BAPStatement*>(plan)->m_parent, b.get());
    EXPECT_EQ(bot->getPlan(), nullptr);
    delete plan;
}

// The linear curve gives 0.5 at 5, and its -2 at 30 is cut to 0. At the poles, plus infinity stays
// while the negative one becomes 0. The constant curve is not cut at all and answers -1.
TEST(UrgeCurveTest, CurvesCutOnlyNegativeValuesAndLetNotANumberThrough)
{
    const UCLinear linear(-0.1f, 1.0f);
    const UCXInverse inverse(1.0f, 1.0f, 1.0f, 0.0f);
    struct Case {
        const UrgeCurve* curve;
        float x, y;
    };
    const UCXInverse cut(-1.0f, 1.0f, 0.0f, 0.5f);
    const UCConstant negative(-1.0f);
    const UCXInverse pole(1.0f, 0.0f, 1.0f, 0.0f);
    const UCXInverse negativePole(-1.0f, 0.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {&linear, 0.0f, 1.0f}, {&linear, 5.0f, 0.5f},   {&linear, 10.0f, 0.0f},   {&linear, 30.0f, 0.0f},
        {&inverse, 0.0f, 1.0f}, {&inverse, 1.0f, 0.5f}, {&cut, 3.0f, 0.0f},       {&negative, 7.0f, -1.0f},
        {&pole, 0.0f, std::numeric_limits<float>::infinity()}, {&negativePole, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve->calculate(c.x), c.y) << c.x;
    EXPECT_TRUE(std::isnan(linear.calculate(std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(BehaviourBaseTest, IdleTakesTheFactorOnEitherRoadAndResetKeepsItsGenerator)
{
    for (const auto& [name, type] : {std::pair{"BBPIdle2d", 1}, {"BBPIdle3d", 2}, {"BBPIdleInfantery", 3}}) {
        auto idle = make<BBIdle>(BehaviourKind::Idle, name);
        auto& generator = generatorOf<FakeIdleGenerator>(*idle);
        // A fresh idle behaviour starts at 1 rather than 0, so it can be chosen before its first
        // calculation.
        EXPECT_EQ(idle->getUrgency(bot.get()), 1.0f);
        EXPECT_FALSE(idle->hasChangedTarget(bot.get()));
        idle->calculateUrgency(bot.get(), false, 0.3f);
        EXPECT_FLOAT_EQ(idle->getUrgency(bot.get()), 0.3f);
        idle->calculateUrgency(bot.get(), true, 0.4f);
        EXPECT_FLOAT_EQ(idle->getUrgency(bot.get()), 0.4f);
        EXPECT_TRUE(generator.isInitiated(bot.get())) << name;
        EXPECT_EQ(generator.height, type == 2 ? 50.0f : 0.0f);
        idle->reset(bot.get());
        EXPECT_EQ(idle->getUrgency(bot.get()), 1.0f);
        // Unlike the move behaviour, idle keeps its generator initiated through a reset.
        EXPECT_TRUE(generator.isInitiated(bot.get()));
        EXPECT_FALSE(idle->hasChangedTarget(bot.get()));
    }
    // Without a generator it still answers the factor and hands out no plan.
    auto bare = make<BBIdle>(BehaviourKind::Idle, nullptr);
    bare->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_FLOAT_EQ(bare->getUrgency(bot.get()), 0.5f);
    EXPECT_EQ(bare->generatePlan(bot.get()), nullptr);
}

} // namespace
} // namespace vhtest::ai
