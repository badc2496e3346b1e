// The tests of a plan on a fake world: operators, time and counts, objects
// known by handle (also once they have gone) and weapons in plan variables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/core/IAILandingZone.h"
#include "ai/framework/AISettings.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/plan/BAPConditions.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

// A member with a fixed answer for the operator tests. The optional counter belongs to the test
// and is raised at each evaluation, which is how a test can tell a member that was skipped from
// one that merely had no effect on the result.
class Answer final : public BAPCondition {
public:
    explicit Answer(bool v, int* count = nullptr) : value(v), evaluations(count) {}
    bool evaluate(Bot*) override
    {
        if (evaluations)
            ++*evaluations;
        return value;
    }
    int getConditionType() const override { return 99; }
    bool value;
    int* evaluations;
};

// A square zone from the origin to (10, 10) on the ground.
class SquareZone final : public IAILandingZone {
public:
    // The height is ignored and all four edges count as inside, so (10, 50, 10) is still in the
    // zone.
    bool isInZone(const Pos3& p) const override { return p.x >= 0 && p.x <= 10 && p.z >= 0 && p.z <= 10; }
    // Zero inside. Outside, the distance is taken from the origin corner and not from the nearest
    // edge: (3, 0, 14) gives 9 + 196 = 205.
    float getDistanceSqr(const Pos3& p) const override { return isInZone(p) ? 0.0f : p.x * p.x + p.z * p.z; }
    bool getBeachPosition(int, Pos2& out) const override
    {
        out = Pos2(5, 10);
        return true;
    }
    // The position is written even when approachFound is false, so a caller has to go by the
    // returned value and not by out.
    bool getApproachPosition(int, Pos2& out, float) const override
    {
        out = Pos2(5, -10);
        return approachFound;
    }
    const Pos2& getMinCorner() const override { return m_min; }
    const Pos2& getMaxCorner() const override { return m_max; }
    Pos2 m_min{0.0f, 0.0f}, m_max{10.0f, 10.0f};
    bool approachFound = true;
};

// A physical plug-in that may touch land.
class Grounded final : public vhtest::FakePIPhysical {
public:
    // Leaves its output vector untouched; only the answer is scripted.
    bool isTouchingLand(Vec3&) override { return touching; }
    bool touching = false;
};

// Members are built in this order and destroyed in reverse: the pool and the timer exist before
// any information is placed, and the bot goes first of all. Keep that order when adding members,
// above all with heldWeapon ahead of bot.
struct PlanWorld : ::testing::Test {
    PlanWorld()
    {
        // The facing of +z is what the in-front and point-at tests measure against; they place
        // their targets along z for that reason.
        own.face(Vec3(0, 0, 1));
        bot.equipment = own.handle;
    }
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::PlacedInformation own{Pos3(0, 0, 0)};
    // Plan variables hold their weapon until the bot's context goes.
    vhtest::FakeAIWeapon heldWeapon;
    vhtest::FakePlanBot bot;
};

} // namespace

TEST_F(PlanWorld, BooleanOperatorsFollowTheirMembersAndAnEmptyOneHasItsOwnAnswer)
{
    // An empty "and" has no member to fail it and an empty "or" none to satisfy it. An empty "not"
    // is simply false; it does not turn a missing answer into true.
    EXPECT_TRUE(BAPConAnd().evaluate(&bot));
    EXPECT_FALSE(BAPConOr().evaluate(&bot));
    EXPECT_FALSE(BAPConNot().evaluate(&bot));

    int afterFalse = 0;
    // Members are handed over with new and never deleted here. The false one sits in the middle,
    // so the counter on the third shows whether evaluation went on past it.
    BAPConAnd all;
    all.addCondition(new Answer(true));
    all.addCondition(new Answer(false));
    all.addCondition(new Answer(true, &afterFalse));
    EXPECT_FALSE(all.evaluate(&bot));
    EXPECT_EQ(afterFalse, 0); // stops at the first false member
    // Adding a member sets its owner to the operator; the refused member further down is
    // recognised by its owner still being null.
    EXPECT_EQ(all.m_conditions.front()->m_owner, &all);

    BAPConOr any;
    any.addCondition(new Answer(false));
    any.addCondition(new Answer(true));
    EXPECT_TRUE(any.evaluate(&bot));

    // A second member is not taken and stays the caller's.
    BAPConNot negation(new Answer(false));
    // Held by a unique_ptr because the operator refuses it: get() lends the pointer without giving
    // it up, and the test frees it.
    auto second = std::make_unique<Answer>(false);
    negation.addCondition(second.get());
    EXPECT_EQ(negation.m_conditions.size(), 1u);
    EXPECT_EQ(second->m_owner, nullptr);
    // True because the one member it kept answers false.
    EXPECT_TRUE(negation.evaluate(&bot));
}

TEST_F(PlanWorld, TimeIsAPulseOncePerIntervalKeepingItsScheduleOrCountingFromTheLastPulse)
{
    struct Case {
        bool keepSchedule;
        bool started;
        std::vector<float> at;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {true, true, {1.1f, 1.9f, 2.05f}, {true, false, true}},
        {false, true, {1.1f, 1.9f, 2.05f}, {true, false, false}},
        // Not started: the first interval counts from the first evaluation.
        {false, false, {5.0f, 5.5f, 6.0f}, {false, false, true}},
    };
    for (const Case& c : cases) {
        // The clock goes back before each pulse is built; otherwise a case would begin at the time
        // the last one ended, such as 2.05, and its first expected pulse at 1.1 would lie in the
        // past.
        timer.gameTime = 0.0f;
        BAPConTime pulse(1.0f, c.keepSchedule, c.started);
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            timer.gameTime = c.at[i];
            EXPECT_EQ(pulse.evaluate(&bot), c.expected[i]) << "keep " << c.keepSchedule << " at " << c.at[i];
        }
    }
}

TEST_F(PlanWorld, IterationIsFalseCountLessOneTimesThenAlwaysTrue)
{
    // One object is evaluated throughout, since the count lives in the condition. With 3 the first
    // two evaluations are false, and the third and later ones true.
    BAPConIteration count(3);
    const bool expected[] = {false, false, true, true, true};
    for (bool e : expected)
        EXPECT_EQ(count.evaluate(&bot), e);
}

TEST_F(PlanWorld, AConditionOnAGoneObjectGivesItsFixedAnswer)
{
    // The handle outlives its object: the inner scope destroys the information and leaves just the
    // number, which the conditions must cope with.
    unsigned gone;
    {
        vhtest::PlacedInformation target(Pos3(3, 0, 0));
        gone = target.handle;
    }
    struct Case {
        const char* name;
        std::unique_ptr<BAPCondition> condition;
        bool expected;
    };
    // The fixed answer is each condition's own and doesn't follow from its threshold. A speed
    // limit of 100 is false here, although a present object without a mobile plug-in counts as
    // slow even at 0. A plan that waits on the distance, behind or valid-position conditions
    // passes once its object is gone.
    Case cases[] = {
        {"distance", std::make_unique<BAPConObjectDistance>(gone, 10.0f, false, false), true},
        {"to point", std::make_unique<BAPConObjectDistanceToPoint>(Vec3(), gone, 10.0f, false, false), true},
        {"behind", std::make_unique<BAPConObjectBehind>(gone, 0.0f, false), true},
        {"valid position", std::make_unique<BAPConObjectValidPosition>(gone, 0), true},
        {"in front", std::make_unique<BAPConObjectInFront>(gone, 0.0f), false},
        {"exists", std::make_unique<BAPConObjectExists>(gone), false},
        {"speed", std::make_unique<BAPConObjectSpeed>(gone, 100.0f), false},
        {"health", std::make_unique<BAPConObjectHealth>(gone, 100.0f), false},
        {"moved", std::make_unique<BAPConObjectMoved>(gone, 0.0f), false},
        {"line of fire", std::make_unique<BAPConObjectLineOfFire>(gone, false), false},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.condition->evaluate(&bot), c.expected) << c.name;
}

TEST_F(PlanWorld, DistanceIsMeasuredFromTheBotsVehicleFlatOrInThreeDimensionsWithinItsBounds)
{
    // Flat, the distance is sqrt(9 + 16) = 5, which meets the upper bound of 5 exactly, so that
    // bound is inclusive. The height of 4 makes it about 6.4, which is beyond 5 but between 5.5
    // and 7, so switching flat reverses the answer for both pairs of bounds.
    vhtest::PlacedInformation target(Pos3(3, 4, 4)); // 5 away flat, sqrt(41) in 3-D
    struct Case {
        float min, max;
        bool flat;
        bool expected;
    };
    const Case cases[] = {
        {-1.0f, 5.0f, true, true}, {-1.0f, 5.0f, false, false}, {5.5f, 7.0f, false, true}, {5.5f, 7.0f, true, false},
    };
    for (const Case& c : cases) {
        // A negative minimum in the table is only a marker that picks the constructor without a
        // lower bound; it is never passed on.
        BAPConObjectDistance d = c.min < 0 ? BAPConObjectDistance(target.handle, c.max, false, c.flat)
                                           : BAPConObjectDistance(target.handle, c.min, c.max, false, c.flat);
        EXPECT_EQ(d.evaluate(&bot), c.expected) << c.min << ".." << c.max << " flat " << c.flat;
    }
    // The one-distance form has no lower bound, so the bot's own spot is within.
    target.moveTo(Pos3(0, 0, 0));
    EXPECT_TRUE(BAPConObjectDistance(target.handle, 1.0f, false, false).evaluate(&bot));
}

TEST_F(PlanWorld, BehindAndInFrontReadTheFacingsOfTheObjectAndOfTheBot)
{
    vhtest::PlacedInformation target(Pos3(0, 0, 10));
    // The bot at the origin faces +z, towards the target.
    EXPECT_TRUE(BAPConObjectInFront(target.handle, 5.0f).evaluate(&bot));
    // The target is 10 ahead, enough for a threshold of 5 but not for 12: the second argument is a
    // distance that has to be reached, not an angle.
    EXPECT_FALSE(BAPConObjectInFront(target.handle, 12.0f).evaluate(&bot));

    // The target facing away from the bot: the bot stands behind it.
    target.face(Vec3(0, 0, 1));
    EXPECT_TRUE(BAPConObjectBehind(target.handle, -0.5f, false).evaluate(&bot));
    target.face(Vec3(0, 0, -1));
    // Position and threshold are the same as before, so the turned facing alone changes the
    // answer.
    EXPECT_FALSE(BAPConObjectBehind(target.handle, -0.5f, false).evaluate(&bot));
}

TEST_F(PlanWorld, SpeedMovementAndHealthOfAnObject)
{
    vhtest::PlacedInformation target(Pos3(100, 0, 0));
    // Without a mobile plug-in an object is slow whatever the threshold.
    EXPECT_TRUE(BAPConObjectSpeed(target.handle, 0.0f).evaluate(&bot));
    vhtest::FakePIMobile mobile;
    mobile.speed = 4.0f;
    target.plugIns[IPKMobile] = &mobile;
    // The limit is strict: a speed of 4 is not below 4. Health, tested further down, accepts a
    // value equal to its limit.
    EXPECT_FALSE(BAPConObjectSpeed(target.handle, 4.0f).evaluate(&bot));
    EXPECT_TRUE(BAPConObjectSpeed(target.handle, 4.5f).evaluate(&bot));

    // Far from the origin it has moved at once, then only past the distance
    // from where it last counted as moved.
    BAPConObjectMoved moved(target.handle, 2.0f);
    EXPECT_TRUE(moved.evaluate(&bot));
    target.moveTo(Pos3(101.5f, 0, 0));
    // 1.5 from the reference of 100, so not moved, and the reference must stay where it was. If it
    // followed to 101.5, the next step to 102.5 would be only 1 away and would fail; measured from
    // 100 it is 2.5 and passes.
    EXPECT_FALSE(moved.evaluate(&bot));
    target.moveTo(Pos3(102.5f, 0, 0));
    EXPECT_TRUE(moved.evaluate(&bot));
    // The true answer just before made 102.5 the new reference, so asking again without any
    // movement is false. Evaluating this condition changes its state.
    EXPECT_FALSE(moved.evaluate(&bot));

    vhtest::FakePIPhysical physical; // health 1
    target.plugIns[IPKPhysical] = &physical;
    // A health equal to the limit still passes; 1 against 0.5 doesn't.
    EXPECT_TRUE(BAPConObjectHealth(target.handle, 1.0f).evaluate(&bot));
    EXPECT_FALSE(BAPConObjectHealth(target.handle, 0.5f).evaluate(&bot));
}

TEST_F(PlanWorld, VisibilityAndLineOfFireReadTheBotsSpottedRecords)
{
    vhtest::PlacedInformation target(Pos3(5, 0, 0));
    BAPConObjectVisible visible(target.handle);
    BAPConObjectLineOfFire line(target.handle, false);
    EXPECT_FALSE(visible.evaluate(&bot));
    // Both conditions look the target up by handle among the bot's records, so no record means not
    // visible, however near the object is.
    bot.spotted[target.handle].m_handle = target.handle;
    EXPECT_TRUE(visible.evaluate(&bot));
    EXPECT_TRUE(line.evaluate(&bot));
    // A lost record still counts as visible but no longer gives a line of fire. The two conditions
    // are therefore not interchangeable in a plan.
    bot.spotted[target.handle].m_lost = true;
    EXPECT_TRUE(visible.evaluate(&bot));
    EXPECT_FALSE(line.evaluate(&bot));
}

TEST_F(PlanWorld, PositionIsWithinTheRadiusInThreeDimensionsOrOnTheGroundAndTrueWithoutAVehicle)
{
    own.moveTo(Pos3(3, 10, 4));
    // From (3, 10, 4) the ground distance to the origin is exactly 5, which is within the radius.
    // In three dimensions the height makes it sqrt(125), about 11.2, until the centre is raised to
    // 10 as well.
    EXPECT_TRUE(BAPConPosition(Pos2(0, 0), 5.0f).evaluate(&bot));
    EXPECT_FALSE(BAPConPosition(Pos3(0, 0, 0), 5.0f).evaluate(&bot));
    EXPECT_TRUE(BAPConPosition(Pos3(0, 10, 0), 5.0f).evaluate(&bot));
    // Without a vehicle the position counts as reached, even 1000 away. The battle zone condition
    // answers the opposite way in the same situation.
    bot.equipment = 0;
    EXPECT_TRUE(BAPConPosition(Pos3(1000, 0, 0), 1.0f).evaluate(&bot));
}

TEST_F(PlanWorld, EndOfPathAsksTheBotAndABotWithoutAPlanFaceHasNone)
{
    BAPConEndOfPath end;
    EXPECT_FALSE(end.evaluate(&bot));
    bot.pathEnded = true;
    EXPECT_TRUE(end.evaluate(&bot));
    // A bot of the base kind, with no path to ask about, has to give false and not fail.
    vhtest::FakeBot plain(1, nullptr);
    EXPECT_FALSE(end.evaluate(&plain));
}

TEST_F(PlanWorld, HeatStopsTheWeaponAtTheHighMarkUntilItCoolsToTheLowOne)
{
    vhtest::FakeAIWeapon& weapon = heldWeapon;
    BAPVariable<Weapon*>* held = bot.context.newVariable<Weapon*>(&weapon);
    BAPConWeaponHeat mayFire(held, 0.8f, 0.3f);
    // The steps share one condition because it remembers whether it has stopped. Heat 0.5 gives
    // true at first but false after 0.8 was reached; 0.3 releases it, and 0.7 is then allowed
    // since it is below the high mark. Reaching either mark exactly is enough.
    const std::pair<float, bool> steps[] = {{0.5f, true}, {0.8f, false}, {0.5f, false}, {0.3f, true}, {0.7f, true}};
    for (const auto& [heat, expected] : steps) {
        weapon.heat = heat;
        EXPECT_EQ(mayFire.evaluate(&bot), expected) << heat;
    }
    // Without a weapon in the variable nothing may fire.
    held->m_value = nullptr;
    EXPECT_FALSE(mayFire.evaluate(&bot));
    EXPECT_FALSE(BAPConWeaponReadyToFire(held).evaluate(&bot));
}

TEST_F(PlanWorld, MagazineConditionsTellALowOrAChangedMagazine)
{
    vhtest::FakeAIWeapon& weapon = heldWeapon;
    BAPVariable<Weapon*>* held = bot.context.newVariable<Weapon*>(&weapon);
    BAPVariable<int>* count = bot.context.newVariable<int>(5);
    struct Case {
        int nMags;
        std::vector<int> mags;
        bool low, changed;
    };
    // The count variable is 5. A magazine of 3 is low and changed, 5 is low (the limit is
    // inclusive) but unchanged, and 9 is only changed. An entry of -1 is not low, although it is
    // numerically below 5, yet it does count as changed.
    const Case cases[] = {
        {-1, {5}, false, false}, // no magazines at all
        {0, {}, true, true},     // none left: low; changed unless the count is 0
        {2, {-1}, false, true},  {2, {3}, true, true}, {2, {5}, true, false}, {2, {9}, false, true},
    };
    for (const Case& c : cases) {
        weapon.nMags = c.nMags;
        weapon.mags = c.mags;
        // The last argument picks the question: false asks whether the magazine is low, true
        // whether it differs from the count.
        EXPECT_EQ(BAPConWeaponMagAmmo(held, count, false).evaluate(&bot), c.low) << c.nMags;
        EXPECT_EQ(BAPConWeaponMagAmmo(held, count, true).evaluate(&bot), c.changed) << c.nMags;
    }
}

TEST_F(PlanWorld, GenericConditionsPrepareBeforeTheyTestWithTheirDataAndTheBot)
{
    struct Data {
        std::vector<const char*> calls;
        Bot* seen = nullptr;
        bool answer = true;
    } data;
    // The callbacks capture nothing and reach the test's data through the void pointer, so they
    // must cast it back to the very type whose address is passed below.
    auto prepare = [](void* d, Bot* b) {
        static_cast<Data*>(d)->calls.push_back("prepare");
        static_cast<Data*>(d)->seen = b;
    };
    auto test = [](void* d, Bot*) {
        static_cast<Data*>(d)->calls.push_back("test");
        return static_cast<Data*>(d)->answer;
    };
    EXPECT_TRUE(BAPConGeneric2arg(&data, prepare, test).evaluate(&bot));
    EXPECT_EQ(data.calls, (std::vector<const char*>{"prepare", "test"}));
    EXPECT_EQ(data.seen, &bot);
    data.answer = false;
    EXPECT_FALSE(BAPConGeneric1arg(&data, test).evaluate(&bot));
    // Two calls from the first condition and one from the second, which has no prepare step.
    EXPECT_EQ(data.calls.size(), 3u);
}

TEST_F(PlanWorld, TheBattleZoneKeepsTheMarginFromEveryEdgeOfTheWorldMap)
{
    // The condition is given nothing but the margin, so the map size it tests against comes from
    // these settings.
    kelv::vh::ai::AISettings settings;
    settings.setWorldMapSize(1024.0f, 2048.0f);
    struct Case {
        Pos3 at;
        bool expected;
    };
    // With a margin of 10 the lower limit belongs to the zone and the upper doesn't: x runs from
    // 10 up to but not including 1024 - 10 = 1014, and z up to but not including 2048 - 10 = 2038.
    const Case cases[] = {
        {{10, 0, 10}, true},     {{9.9f, 0, 500}, false}, {{500, 0, 9.9f}, false},
        {{1013.9f, 0, 500}, true}, {{1014, 0, 500}, false}, {{500, 0, 2037.9f}, true},
        {{500, 0, 2038}, false},
    };
    for (const Case& c : cases) {
        own.moveTo(c.at);
        EXPECT_EQ(BAPConInsideBattleZone(10.0f).evaluate(&bot), c.expected) << c.at.x << ", " << c.at.z;
    }
    bot.equipment = 0;
    // No vehicle means not inside, unlike the position condition, which is then true.
    EXPECT_FALSE(BAPConInsideBattleZone(10.0f).evaluate(&bot));
}

TEST_F(PlanWorld, ObjectStateConditionsAskTheirPlugInsAndAreFalseWithoutThem)
{
    vhtest::PlacedInformation target(Pos3(3, 0, 4));
    BAPConObjectTouchingLand touching(target.handle);
    BAPConObjectOccupied occupied(target.handle);
    BAPConObjectEnemyOccupied enemy(target.handle);
    EXPECT_FALSE(touching.evaluate(&bot));
    EXPECT_FALSE(occupied.evaluate(&bot));
    EXPECT_FALSE(enemy.evaluate(&bot)) << "no AI object behind the record";
    Grounded physical;
    target.plugIns[IPKPhysical] = &physical;
    // The plug-in is present but answers no, which separates asking it from merely finding it.
    EXPECT_FALSE(touching.evaluate(&bot));
    physical.touching = true;
    EXPECT_TRUE(touching.evaluate(&bot));
    vhtest::FakePIUnit unit;
    target.plugIns[IPKUnit] = &unit;
    EXPECT_FALSE(occupied.evaluate(&bot)) << "a unit record whose object has no unit aspect";
}

TEST_F(PlanWorld, TheLandingZoneConditionNeedsTheBotsZoneAndTheObject)
{
    vhtest::PlacedInformation target(Pos3(3, 0, 4));
    BAPConObjectInLandingZone inZone(target.handle);
    EXPECT_FALSE(inZone.evaluate(&bot)) << "no landing order";
    SquareZone zone;
    bot.landingZone = &zone;
    EXPECT_TRUE(inZone.evaluate(&bot));
    target.moveTo(Pos3(3, 0, 14));
    EXPECT_FALSE(inZone.evaluate(&bot));
    unsigned gone;
    {
        // This spot lies inside the zone, so the false below can only come from the object being
        // gone.
        vhtest::PlacedInformation passing(Pos3(5, 0, 5));
        gone = passing.handle;
    }
    EXPECT_FALSE(BAPConObjectInLandingZone(gone).evaluate(&bot));
}

TEST_F(PlanWorld, PointAtComparesTheFacingWithTheDirectionOfTheOffsetPosition)
{
    // The bot at the origin faces +z.
    vhtest::PlacedInformation target(Pos3(1, 0, 10));
    // (1, 0, 10) lies atan(0.1), about 0.1 radians, off +z: within 0.2 but not within 0.05. Adding
    // the offset (-1, 0, 0) gives (0, 0, 10), straight ahead, which passes the narrow limit too.
    EXPECT_TRUE(BAPConPointAt(target.handle, Vec3(), 0.2f).evaluate(&bot));
    EXPECT_FALSE(BAPConPointAt(target.handle, Vec3(), 0.05f).evaluate(&bot));
    EXPECT_TRUE(BAPConPointAt(target.handle, Vec3(-1, 0, 0), 0.05f).evaluate(&bot)) << "the offset counts";
    // The position itself is turned into a direction, not the line from the bot.
    own.moveTo(Pos3(50, 0, 0));
    // From x = 50 the line to the target would be (-49, 0, 10), some 1.37 radians off the facing.
    // The answer stays true because the bot's own position does not enter into the angle.
    EXPECT_TRUE(BAPConPointAt(target.handle, Vec3(), 0.2f).evaluate(&bot));
    // A huge angle is clamped before its cosine is taken.
    EXPECT_NEAR(BAPConPointAt(target.handle, Vec3(), 5000.0f).m_cosLimit, std::cos(1000.0f), 1e-6f);
}

TEST_F(PlanWorld, TheFrustumIsTheCamerasViewWiderUnlessTheViewIsObstructedAndSetUpOnce)
{
    vhtest::FakeAIGamePlayers players; // every view reaches 300
    vhtest::AITestPlayer game(7);
    kelv::vh::ai::AIPlayer player(&game); // its camera at the origin, looking along +z
    bot.aiPlayer = &player;
    // 50 degrees off the camera's axis: inside a 120-degree view, not a 90-degree one.
    vhtest::PlacedInformation target(Pos3(76.6f, 0, 64.3f));
    // The half angles decide: 50 degrees is inside 60 but outside 45. The target is about 100
    // away, well within the view distance, so only the angle is tested here.
    BAPConObjectInsideFrustum open(target.handle, BAPConObjectInsideFrustum::TTCamera);
    EXPECT_TRUE(open.evaluate(&bot));
    own.types = 1u << ITObstructedView;
    EXPECT_TRUE(open.evaluate(&bot)) << "set up at the first evaluation";
    // A new condition is needed to see the obstructed type, since the first has already fixed its
    // wider view and keeps it.
    BAPConObjectInsideFrustum obstructed(target.handle, BAPConObjectInsideFrustum::TTCamera);
    EXPECT_FALSE(obstructed.evaluate(&bot));
    target.moveTo(Pos3(0, 0, 299));
    EXPECT_TRUE(obstructed.evaluate(&bot));
    target.moveTo(Pos3(0, 0, 301));
    EXPECT_FALSE(obstructed.evaluate(&bot)) << "beyond the view distance";
    // Brought back into plain view, so the two refusals below come from the transform type and
    // from the missing player, not from distance.
    target.moveTo(Pos3(0, 0, 50));
    EXPECT_FALSE(BAPConObjectInsideFrustum(target.handle, static_cast<BAPConObjectInsideFrustum::TransformType>(1))
                     .evaluate(&bot));
    bot.aiPlayer = nullptr;
    EXPECT_FALSE(BAPConObjectInsideFrustum(target.handle, BAPConObjectInsideFrustum::TTCamera).evaluate(&bot));
}

TEST_F(PlanWorld, WeaponReadinessIsTheWeaponsOwn)
{
    vhtest::FakeAIWeapon& weapon = heldWeapon;
    BAPConWeaponReadyToFire ready(bot.context.newVariable<Weapon*>(&weapon));
    EXPECT_TRUE(ready.evaluate(&bot));
    // The same condition follows the change, so readiness is read afresh at each evaluation and
    // not kept.
    weapon.ready = false;
    EXPECT_FALSE(ready.evaluate(&bot));
}

namespace {

// A bot whose vehicle is a real AI object with a camera that turns freely
// sideways and only 10 degrees up or down.
class AimingWorld : public vhtest::ai::KnowledgeFixture {
protected:
    AimingWorld()
    {
        // Limits first, then the camera goes on the template, and only then is the vehicle made,
        // so that the object starts out with a template that already has its camera.
        camera->setCameraRelativeMinRotationDeg(Vec3(-180, -10, -180));
        camera->setCameraRelativeMaxRotationDeg(Vec3(180, 10, 180));
        EXPECT_TRUE(aiTemplate->addPlugIn(camera));
        bot.equipment = make(Pos3(0, 0, 0), 1).getInformation(1);
        bot.side = 1;
    }
    std::shared_ptr<kelv::vh::ai::AITemplateControlInfo> camera =
        std::make_shared<kelv::vh::ai::AITemplateControlInfo>();
    vhtest::FakePlanBot bot;
};

} // namespace

TEST_F(AimingWorld, TheThreeAimingFormsCheckTheDirectionAgainstTheCamerasLimits)
{
    // The target itself stands 45 degrees up, beyond the camera's 10, yet rows with a level
    // direction pass: the direction variable is judged, not the line to the target.
    vhtest::PlacedInformation target(Pos3(0, 10, 10));
    const float s = std::sqrt(0.5f);
    struct Case {
        Vec3 direction;
        bool valid, full, pitch, yaw;
    };
    // Straight ahead and 90 degrees sideways suit all three forms, as yaw is free. The diagonal
    // (0, s, s) points 45 degrees up, which fails the full and the pitch form but not the yaw
    // form. The last row has a perfect direction, but its valid flag is false and overrides it.
    const Case cases[] = {
        {Vec3(0, 0, 1), true, true, true, true},     {Vec3(1, 0, 0), true, true, true, true},
        {Vec3(0, s, s), true, false, false, true},   {Vec3(0, 0, 1), false, false, false, false},
    };
    for (const Case& c : cases) {
        auto* valid = bot.context.newVariable<bool>(c.valid);
        auto* direction = bot.context.newVariable<Vec3>(c.direction);
        EXPECT_EQ(BAPConObjectValidAiming(target.handle, valid, direction).evaluate(&bot), c.full);
        EXPECT_EQ(BAPConObjectValidPitchAiming(target.handle, valid, direction).evaluate(&bot), c.pitch);
        EXPECT_EQ(BAPConObjectValidYawAiming(target.handle, bot.equipment, valid, direction).evaluate(&bot), c.yaw);
    }
    // A shooter without a camera, and an aim computed for a vehicle with no
    // weapon, are never valid.
    auto* valid = bot.context.newVariable<bool>(true);
    auto* direction = bot.context.newVariable<Vec3>(Vec3(0, 0, 1));
    EXPECT_FALSE(BAPConObjectValidAiming(target.handle, target.handle, valid, direction).evaluate(&bot));
    EXPECT_FALSE(BAPConObjectValidAiming(target.handle, nullptr, nullptr).evaluate(&bot));
}

TEST_F(AimingWorld, ALineOfFireToAPointRunsFromTheCameraPastTheBotsOwnObject)
{
    BAPConLineOfFire line(Pos3(0, 0, 40), false);
    EXPECT_FALSE(line.evaluate(&bot)) << "no player, no camera";
    kelv::vh::ai::AIPlayer player; // its camera at the origin
    bot.aiPlayer = &player;
    EXPECT_TRUE(line.evaluate(&bot));
    EXPECT_EQ(world.lastLine.from, Pos3(0, 0, 0));
    EXPECT_EQ(world.lastLine.to, Pos3(0, 0, 40));
    // The vehicle stands where the camera does, so it is left out of the line test; otherwise the
    // bot could block its own shot.
    ASSERT_EQ(world.lastLine.ignore.size(), 1u);
    EXPECT_EQ(world.lastLine.ignore.front(), objects.front());
    EXPECT_FALSE(world.lastLine.lowDetail);
    // At medium level of detail the line is requested in low detail. Blocking it at the same time
    // shows that the answer follows the world's result and not just the presence of a camera.
    bot.lod = kelv::vh::ai::BLLMedium;
    world.lineBlocked = true;
    EXPECT_FALSE(line.evaluate(&bot));
    EXPECT_TRUE(world.lastLine.lowDetail);
}
