// Roaming, scouting and bailing out through the bot core: a ground roam
// ends within four radii of its place and is rebuilt every time, an
// aircraft's is kept for the same object; a scout plan is kept while the
// direction stays within dot 0.95; bailing out presses use for one run.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/interpreter/EntryTriggers.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPBailOut.h"
#include "ai/plangen/BBPRoam.h"
#include "ai/plangen/BBPScout.h"
#include "base/Random.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

class RoamScoutBailOutPlansTest : public PlanGeneratorFixture {
protected:
    // Returns a reference, so a test can press a control by hand and later read in the same place
    // whether a generator released it.
    float& input(io::PlayerInputMap c) { return bot->getPlayerInput()->values[c]; }
};

// ---- roaming

TEST_F(RoamScoutBailOutPlansTest, AGroundRoamDrivesToItsPlaceAndEndsWithinFourRadii)
{
    BBPRoam2d roam(3);
    own.physical.radius = 1.5f;
    EXPECT_EQ(roam.getRoamType(), 1);
    // Gives the bot a plan from another generator, to show that the roam's not-initiated exit
    // leaves that plan in place.
    std::unique_ptr<PlanGenerator> idle = made("BBPIdle2d", 9);
    idle->forceInitiated(bot.get());
    ASSERT_NE(decide(*idle), nullptr);
    BotScript* other = bot->getPlan();
    EXPECT_EQ(ask(roam), nullptr) << "not initiated";
    EXPECT_EQ(bot->getPlan(), other) << "the plan it had stays";
    // Made to roam before it was given a place, it roams where it is, not to the origin.
    roam.forceInitiated(bot.get());
    BotScript* here = ask(roam);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(dynamic_cast<BAPAMoveToFinding*>(here)->getCoordinate(), Pos3(10, 20, 30));
    delete here;

    // The place is 5.9 from the bot along z. With a radius of 1.5 the limit is 4 x 1.5 = 6, so the
    // break condition already holds where the bot stands.
    roam.init(bot.get(), Pos3(10, 20, 35.9f)); // the bot stands at (10, 20, 30)
    auto* move = dynamic_cast<BAPAMoveToFinding*>(decide(roam));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getCoordinate(), Pos3(10, 20, 35.9f));
    EXPECT_EQ(move->getMaxSpeed(), 3.0f);
    EXPECT_EQ(move->m_planId, 3);
    EXPECT_TRUE(move->getBreakCondition()->evaluate(bot.get())) << "5.9 is within 4 x 1.5";
    // Now 6.1 away, just beyond the limit of 6, so the same kind of condition must not hold.
    roam.init(bot.get(), Pos3(10, 20, 36.1f));
    // This request deletes the installed plan that move points to, so move must not be used after
    // it. The new plan belongs to the test, because ask installs nothing.
    BotScript* next = ask(roam);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "rebuilt at every request, the old plan deleted";
    EXPECT_FALSE(dynamic_cast<BAPAMoveToFinding*>(next)->getBreakCondition()->evaluate(bot.get()));
    delete next;
}

TEST_F(RoamScoutBailOutPlansTest, AnAircraftRoamsToItsObjectUntilItSeesItAndKeepsThatPlan)
{
    BBPRoam3d roam(4);
    EXPECT_EQ(roam.getRoamType(), 2);
    TestRecord fixed(Pos3(100, 0, 0), 2, 0);
    fixed.physical.radius = 6.0f;
    TestRecord moving(Pos3(0, 0, 100), 2, 0);
    moving.physical.radius = 4.0f;
    moving.withMobile();
    const struct {
        TestRecord* target;
        float ownRadius, arrival;
    } cases[] = {{&fixed, 0.0f, 0.0f}, {&fixed, 1.0f, 12.0f}, {&moving, 0.0f, 8.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrival);
        own.physical.radius = c.ownRadius;
        roam.init(c.target->handle(), bot.get());
        // Drops the plan of the round before. The second row names the same object as the first,
        // and the kept plan would still carry the first row's arrival distance.
        bot->invalidatePlan();
        auto* root = dynamic_cast<BAPIWRoam*>(decide(roam));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->m_target, c.target->handle());
        auto* fly = dynamic_cast<BAPAMoveTo3dObject*>(root->m_statement);
        ASSERT_NE(fly, nullptr);
        EXPECT_FLOAT_EQ(fly->m_mobileTargetDistance, c.arrival);
        // The speed of 3 is the maximum the fixture puts into the mobile template, and the value
        // expected next is half of it.
        EXPECT_FLOAT_EQ(fly->m_extraValue, 3.0f);
        EXPECT_FLOAT_EQ(fly->m_fixedTargetDistance, 1.5f);
        EXPECT_FLOAT_EQ(fly->m_altitude, 50.0f);
        EXPECT_EQ(fly->getBreakCondition()->getConditionType(), BAPCTObjectVisible);
        EXPECT_EQ(ask(roam), root) << "the same object keeps the plan";
    }
    // The last row left the bot with a plan for the moving target, so going back to the fixed one
    // is a real change of object.
    roam.init(fixed.handle(), bot.get());
    BotScript* next = ask(roam);
    EXPECT_NE(next, bot->getPlan()) << "a new object, a new plan";
    delete next;
    // No record in this test is given this handle, so the generator cannot find a target and
    // returns null, which leaves nothing to delete.
    roam.init(9999, bot.get());
    EXPECT_EQ(ask(roam), nullptr) << "an object gone";
}

// ---- scouting

TEST_F(RoamScoutBailOutPlansTest, AScoutPlanIsKeptWhileTheDirectionStaysAboveDotZeroPointNineFive)
{
    // The local variable has the same name as the fixture's method and already hides it in its own
    // initializer, so the call needs this->.
    std::unique_ptr<PlanGenerator> made = this->made("BBPScout", 5);
    auto& scout = dynamic_cast<BBPScoutVehicle&>(*made);
    // The length of 2 is deliberate: the direction is read back with length 1, so init normalizes
    // what it is given.
    scout.init(Vec3(2, 0, 0), bot.get());
    EXPECT_EQ(scout.getDirection(bot.get()), Vec3(1, 0, 0));
    auto* root = dynamic_cast<BAPIWScout*>(decide(scout));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_direction, Vec3(1, 0, 0));

    // The second row sits on the limit itself and must not keep the plan, so the comparison is a
    // strict "above".
    const struct {
        float cosine;
        bool kept;
    } cases[] = {{0.96f, true}, {0.95f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cosine);
        scout.init(Vec3(1, 0, 0), bot.get());
        bot->invalidatePlan();
        BotScript* first = decide(scout);
        // Builds a unit vector whose dot product with (1, 0, 0) is the cosine itself. For 0.96 the
        // z part is the root of 1 - 0.9216, which is 0.28, so normalizing hardly changes the value
        // under test.
        scout.init(Vec3(c.cosine, 0, std::sqrt(1.0f - c.cosine * c.cosine)), bot.get());
        BotScript* next = ask(scout);
        EXPECT_EQ(next == first, c.kept);
        // A kept plan still belongs to the bot, and deleting it here would free it twice. Only a
        // newly built one is the test's.
        if (!c.kept)
            delete next;
    }

    // A zero direction stays zero and never keeps a plan.
    scout.init(Vec3(0, 0, 0), bot.get());
    EXPECT_EQ(scout.getDirection(bot.get()), Vec3(0, 0, 0));
    bot->invalidatePlan();
    // The dot product of a zero direction with itself is 0, which is not above 0.95, so even an
    // unchanged request builds anew.
    BotScript* first = decide(scout);
    BotScript* next = ask(scout);
    EXPECT_NE(next, first);
    delete next;
}

TEST_F(RoamScoutBailOutPlansTest, AVehicleScoutReleasesSteeringAtEveryRequestAndTurnsWhereItCan)
{
    BBPScoutVehicle scout(5);
    scout.init(Vec3(0, 0, 1), bot.get());
    BotScript* first = decide(scout);
    ASSERT_NE(first, nullptr);
    // Set after the plan was built, so only the second request can be what releases throttle and
    // fire.
    input(io::PIThrottle) = 1.0f;
    input(io::PIFire) = 1.0f;
    input(io::PIMouseLookX) = 0.5f;
    EXPECT_EQ(ask(scout), first);
    EXPECT_EQ(input(io::PIThrottle), 0.0f) << "also when the plan is kept";
    EXPECT_EQ(input(io::PIFire), 0.0f);
    EXPECT_EQ(input(io::PIMouseLookX), 0.5f) << "the look is the plan's";

    // Not turnable: the look branch runs under the reset.
    auto* root = dynamic_cast<BAPIWScout*>(first);
    auto* top = dynamic_cast<BAPCombinerParallel*>(root->m_statement);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->m_children.size(), 2u);
    EXPECT_NE(dynamic_cast<BAPAResetControls*>(top->m_children.front()), nullptr);
    auto* look = dynamic_cast<BAPCombinerParallel*>(top->m_children.back());
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->m_children.size(), 3u);
    // The children are read in their order in the list, so this walk also fixes that order: scout
    // information, look, then sense.
    auto it = look->m_children.begin();
    EXPECT_NE(dynamic_cast<BAPICScout*>(*it++), nullptr);
    auto* view = dynamic_cast<BAPALookInDir*>(*it++);
    ASSERT_NE(view, nullptr);
    auto* sense = dynamic_cast<BAPASense*>(*it);
    ASSERT_NE(sense, nullptr);
    // The deviation condition points to a look action, and it has to be the one running beside it
    // in this same plan. A pointer to another look would measure a view that this plan does not
    // control.
    auto* within = dynamic_cast<BAPCConLookDeviation*>(sense->m_attentionCondition);
    ASSERT_NE(within, nullptr);
    EXPECT_EQ(within->m_lookAction, view);

    // Turnable: the yaw reach of its gun chooses between looking and turning.
    mobileTemplate->m_isTurnable = true;
    // The direction has not changed, so the old plan would be kept and the turnable flag would
    // have no effect on it. Dropping it forces a build that sees the new setting.
    bot->invalidatePlan();
    root = dynamic_cast<BAPIWScout*>(decide(scout));
    ASSERT_NE(root, nullptr);
    top = dynamic_cast<BAPCombinerParallel*>(root->m_statement);
    auto* choice = dynamic_cast<BAPFlowCIf*>(top->m_children.back());
    ASSERT_NE(choice, nullptr);
    EXPECT_NE(dynamic_cast<BAPConObjectValidYawAiming*>(choice->getCondition()), nullptr);
    EXPECT_NE(dynamic_cast<BAPCombinerParallel*>(choice->getTrueStatement()), nullptr);
    auto* turn = dynamic_cast<BAPATurnTowardsDirection*>(choice->getFalseStatement());
    ASSERT_NE(turn, nullptr);
    EXPECT_FLOAT_EQ(turn->m_tolerance, 0.0872664600610733f);
    EXPECT_EQ(variables(), 2u) << "the aiming flag and direction live in the bot's context";
}

TEST_F(RoamScoutBailOutPlansTest, ASoldierScoutsStandingOrLyingUnderFireFromOneToTenAttackers)
{
    BBPScoutInfantery scout(6);
    scout.init(Vec3(1, 0, 0), bot.get());
    for (int seed : {1, 77, 123456}) {
        SCOPED_TRACE(seed);
        kelv::sarn::Rand.setSeed(seed);
        // A copy taken before the generator runs. It replays the coming draws without moving the
        // shared generator, so the expected values can be worked out ahead.
        kelv::sarn::Random copy = kelv::sarn::Rand;
        // The cast cuts off the fraction: a draw of 0.5 gives 1 + 4.5 = 5.5 and so 5 attackers. A
        // count of 10 would need a draw of 1.
        const int expected = static_cast<int>(1.0f + 9.0f * copy.getUniform());
        // The pose rule scales its threshold by a draw of its own.
        const float scaled = static_cast<float>(expected) * (1.0f + 5.0f * copy.getUniform());
        bot->invalidatePlan();
        auto* root = dynamic_cast<BAPIWScout*>(decide(scout));
        ASSERT_NE(root, nullptr);
        auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
        ASSERT_NE(serial, nullptr);
        auto* look = dynamic_cast<BAPCombinerParallel*>(serial->m_children.back());
        ASSERT_NE(look, nullptr);
        ASSERT_EQ(look->m_children.size(), 4u);
        auto* pose = dynamic_cast<BAPASoldierPose*>(look->m_children.back());
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->getNormalPose(), SPStanding);
        EXPECT_FLOAT_EQ(pose->getFireObjectsThreshold(), scaled);
        EXPECT_GE(expected, 1);
        EXPECT_LE(expected, 10);
        // Equal seeds mean that the build used just the two draws replayed above. A further draw
        // anywhere in it would shift each later random value.
        EXPECT_EQ(kelv::sarn::Rand.getSeed(), copy.getSeed()) << "one draw of the plan's own";
    }
}

// ---- bailing out

TEST_F(RoamScoutBailOutPlansTest, BailingOutPressesUseForExactlyOneRunThenRereadsTheVehicle)
{
    EntryTrigger trigger;
    // Connects the trigger statement to the real trigger code, so that running the plan below
    // changes the bot's input and the presses can be counted.
    interpreter.entries[BAPSTTrigger] = [&](BAPStatement* s, Bot* b, bool& ok, bool& done) {
        return trigger.execute(s, b, ok, done);
    };
    std::unique_ptr<PlanGenerator> made = this->made("BBPBailOut", 8);
    auto& bail = dynamic_cast<BBPBailOutPlan&>(*made);
    EXPECT_EQ(ask(bail), nullptr) << "not initiated";
    bail.init(bot.get());
    // A control held before the build, to show that making the plan releases it.
    input(io::PIThrottle) = 0.7f;
    BotScript* plan = decide(bail);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(input(io::PIThrottle), 0.0f) << "every control released before it is built";
    // Held again before the second request. Unlike the vehicle scout, a kept bail-out plan leaves
    // the controls as they are, since a reset here could undo the press in progress.
    input(io::PIThrottle) = 0.7f;
    EXPECT_EQ(ask(bail), plan) << "its own plan comes back untouched";
    EXPECT_EQ(input(io::PIThrottle), 0.7f);

    int pressed = 0, steps = 0;
    bool ok = true, done = false;
    // The limit of ten steps turns a plan that never finishes into a failed check below instead of
    // an endless loop.
    while (!done && steps < 10) {
        plan->execute(bot.get(), ok, done);
        ++steps;
        // Counts the steps after which use is down. A press held for two runs would give 2, and
        // one released within its own step would give 0.
        pressed += input(io::PIUse) == 1.0f ? 1 : 0;
    }
    EXPECT_TRUE(ok && done);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(input(io::PIUse), 0.0f);
    auto* serial = dynamic_cast<BAPCombinerSerial*>(plan);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->m_children.back()->getId(), BAPSTUpdateVehicle);
    // The mask has the use bit and no other, so the press claims that single control.
    EXPECT_EQ(serial->m_children.front()->m_controls, 1u << io::PIUse);
}

TEST_F(RoamScoutBailOutPlansTest, EveryPlanNameMakesItsGeneratorWithTheBehavioursId)
{
    for (const char* name : {"BBPAvoidCollision2d", "BBPGotoWaypoint2d", "BBPGotoWaypointBoat", "BBPBailOut",
                             "BBPRoam2d", "BBPRoam3d", "BBPScout", "BBPScoutInfantery"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<PlanGenerator> g = made(name, 11);
        // The cast gives access to the generator id. It is asserted, so unlike the frame test's
        // loop this one fails as soon as one of the names makes nothing.
        auto* pattern = dynamic_cast<BBPPattern*>(g.get());
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->getGeneratorId(), 11);
        EXPECT_FALSE(g->isInitiated(bot.get()));
    }
}

} // namespace
} // namespace vhtest::ai
