// The idle plans through the bot core: ground vehicles and soldiers release
// every control for as long as the plan runs, each with its own way of
// clearing and dropping; aircraft keep flying over where the plan was made.
#include <gtest/gtest.h>

#include "ai/behaviour/BBIdle.h"
#include "ai/plangen/BBPIdles.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

using IdlePlansTest = PlanGeneratorFixture;

// Drives the idle generators for ground vehicles, soldiers and aircraft and inspects the statement
// trees they return. The first two build an endless loop around a reset of the controls; the
// aircraft's tree is wrapped in a BAPIWIdle that records a position and may add a flight to it.
// decide installs a plan in the bot and ask does not, so plans that come from ask alone are
// deleted by the tests. Whether a plan is reused depends on its validity, its id and, for
// aircraft, the wrapper at its root.
TEST_F(IdlePlansTest, GroundAndSoldierIdleReleaseEveryControlUntilReplaced)
{
    BBPIdle2d ground(4);
    BBPIdleInfantery infantry(4);
    for (BBPIdle* idle : {static_cast<BBPIdle*>(&ground), static_cast<BBPIdle*>(&infantry)}) {
        SCOPED_TRACE(idle->getType());
        idle->init(bot.get());
        auto* loop = dynamic_cast<BAPFlowCWhile*>(decide(*idle));
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->getCondition()->getConditionType(), BAPCTTrue);
        auto* reset = dynamic_cast<BAPAResetControls*>(loop->getLoopStatement());
        ASSERT_NE(reset, nullptr);
        EXPECT_TRUE(reset->m_resetSteering && reset->m_resetLook && reset->m_resetButtons);
        for (int step = 0; step < 3; ++step)
            EXPECT_TRUE(bot->planStep()) << "never ends by itself";
        EXPECT_EQ(decide(*idle), loop) << "reused while valid";

        // Invalidated, the generator itself deletes it and builds anew.
        bot->invalidatePlan();
        BotScript* fresh = ask(*idle);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(bot->getPlan(), nullptr);
        delete fresh;
        bot->invalidatePlan();
    }
}

// Two generators of the same class with ids 4 and 6 take turns, so the second meets a valid plan
// that is not its own. The soldier's removes that plan while being asked; the ground vehicle's
// leaves it in place.
TEST_F(IdlePlansTest, SoldiersClearOnReuseAndDropAnotherPlanGroundVehiclesLeaveItToTheBot)
{
    const struct {
        const char* name;
        bool clearsOnReuse;
        bool dropsOthersValidPlan;
    } cases[] = {{"BBPIdle2d", false, false}, {"BBPIdleInfantery", true, true}};
    for (const auto& c : cases) {
        auto idle = made(c.name, 4);
        auto other = made(c.name, 6);
        idle->forceInitiated(bot.get());
        other->forceInitiated(bot.get());
        BotScript* first = decide(*idle);
        // Plants a variable so that clearing can be seen: after the reuse it must be gone for
        // soldiers and still there for ground vehicles.
        addVariable();
        EXPECT_EQ(ask(*idle), first) << c.name;
        EXPECT_EQ(variables() == 0, c.clearsOnReuse) << c.name;

        BotScript* built = ask(*other);
        EXPECT_NE(built, first) << c.name;
        EXPECT_EQ(bot->getPlan() == nullptr, c.dropsOthersValidPlan) << c.name;
        if (bot->getPlan() == nullptr)
            decide(*idle); // the bot holds a plan again
        // This plan never reached the bot, so nothing else deletes it.
        delete built;
        bot->invalidatePlan();
    }
}

// Gives the bot an idle behaviour whose generator is BBPIdle3d with id 2, so the plans come out of
// the bot's own decision making and can take their height from the behaviour.
class AircraftIdleTest : public PlanGeneratorFixture {
protected:
    AircraftIdleTest()
    {
        own.information.types |= bit(ITAir);
        behaviour = make<BBIdle>(BehaviourKind::Idle, "BBPIdle3d", 2);
        bot->addBehaviour(behaviour.get(), 0);
    }
    std::unique_ptr<BBIdle> behaviour;
};

// Either sign of flight is enough: 5 without the air type flies, and so does 0 with it. Only the
// slow case of 0.1 without the air type counts as parked.
TEST_F(AircraftIdleTest, FliesOverWhereThePlanWasMadeAtTheIdleHeightUnlessParked)
{
    const struct {
        float speed;
        bool airborne;
        bool flies;
    } cases[] = {{5.0f, false, true}, {0.1f, false, false}, {0.0f, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        own.mobile.speed = c.speed;
        // Replaces the whole type mask, so the air type set by the constructor does not leak into
        // the cases on the ground. The bot is told of the change only afterwards.
        own.information.types = c.airborne ? bit(ITAir) : 0u;
        bot->event_airborn();
        behaviour->calculateUrgency(bot.get(), true, 1.0f);
        // Drops the plan of the previous case; otherwise the decision could keep it and the checks
        // would look at the wrong tree.
        bot->invalidatePlan();
        bot->decisionMaking(1.0);
        auto* root = dynamic_cast<BAPIWIdle*>(bot->getPlan());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->m_position, Pos3(10, 20, 30));
        auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
        ASSERT_NE(serial, nullptr);
        // The reset is there in both cases and comes first; the flight is the optional second
        // child, so a parked aircraft has one child.
        ASSERT_EQ(serial->m_children.size(), c.flies ? 2u : 1u);
        auto* reset = dynamic_cast<BAPAResetControls*>(serial->m_children.front());
        ASSERT_NE(reset, nullptr);
        EXPECT_FALSE(reset->m_resetSteering) << "the flight controls stay";
        EXPECT_TRUE(reset->m_resetLook && reset->m_resetButtons);
        if (!c.flies)
            continue;
        auto* fly = dynamic_cast<BAPAMoveTo3d*>(serial->m_children.back());
        ASSERT_NE(fly, nullptr);
        EXPECT_EQ(fly->getFirstPoint(), Pos3(10, 20, 30));
        EXPECT_EQ(fly->getMaxSpeed(), 3.0f);
        EXPECT_EQ(fly->getMaxArriveSpeed(), 3.0f);
        // A condition that is false at all times means the flight does not end by itself.
        EXPECT_EQ(fly->getBreakCondition()->getConditionType(), BAPCTFalse);
        // The mask has one bit for each channel the flight steers, here throttle and yaw only.
        EXPECT_EQ(fly->m_controls, (1u << kelv::sarn::io::PIThrottle) | (1u << kelv::sarn::io::PIYaw));
        EXPECT_EQ(fly->m_altitude, 50.0f) << "the idle behaviour's height";
    }
}

// Installs a ground idle plan under the aircraft generator's own id, 2. A matching id is not
// enough for reuse: the root is a loop and not a BAPIWIdle, so the generator drops it and builds
// its own.
TEST_F(AircraftIdleTest, ItsOwnIdMakesNoReuseWithoutTheIdleWrapper)
{
    own.mobile.speed = 5.0f;
    behaviour->calculateUrgency(bot.get(), true, 1.0f);
    BBPIdle2d sameId(2);
    sameId.init(bot.get());
    bot->addBehaviour(&chooser, 0);
    BotScript* loop = decide(sameId);
    ASSERT_NE(loop, nullptr);
    BotScript* flight = ask(*behaviour->getPlanGenerator());
    EXPECT_NE(dynamic_cast<BAPIWIdle*>(flight), nullptr) << "rebuilt over a plan of the same id";
    EXPECT_EQ(bot->getPlan(), nullptr);
    delete flight;
}

} // namespace
} // namespace vhtest::ai
