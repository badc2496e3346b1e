// The vehicles' move plans through the bot core: swerving from a collision
// towards the border of the path-search box, driving a waypoint list (the
// goal that moved little rebuilds, the one that moved far is reached
// first), and sailing one, with the landing run once inside the zone.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/bot/WaypointLists.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPAvoidCollision2d.h"
#include "ai/plangen/BBPGotoWaypoints2d.h"
#include "ai/plangen/BBPGotoWaypointsBoat.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeLandingZone.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// Every bot's search box is the one the test sets.
class BoxedPaths final : public FakeAIPathfinding {
public:
    using FakeAIPathfinding::getBox;
    // The answer does not depend on the position asked for, and the corners are written even when
    // found is false, so a caller has to heed the return value. The default corners give the
    // centre (10, 30), which is where the fixture puts the vehicle.
    bool getBox(int vehicle, const Pos2&, Pos2& lo, Pos2& hi, Pos2& centre) override
    {
        askedVehicle = vehicle;
        lo = min;
        hi = max;
        centre = (min + max) * 0.5f;
        return found;
    }
    Pos2 min{-90.0f, -70.0f};
    Pos2 max{110.0f, 130.0f};
    bool found = true;
    // Keeps the vehicle number of the last request, so a test can check that the box was asked for
    // with the vehicle's own number, 1.
    int askedVehicle = -2;
};

// Gives the plain radius back from the stored square, as sqrt(400) = 20. Null or another kind of
// condition gives -1, which the tables use for "does not break by position".
float radiusOf(BAPCondition* c)
{
    auto* at = dynamic_cast<BAPConPosition*>(c);
    return at ? std::sqrt(at->m_radiusSq) : -1.0f;
}

// The vehicle stands at (10, 30) in the plane with the other one 30 ahead of it along z. Both are
// mobile, since a swerve is refused for an obstacle that cannot move.
class VehicleMovePlansTest : public PlanGeneratorFixture {
protected:
    VehicleMovePlansTest()
    {
        // The top speed also sets how far a waypoint goal may move before the plan is kept: 4 x 10
        // = 40.
        mobileTemplate->m_maxSpeed = 10.0f;
        mobileTemplate->m_vehicleNumber = 1;
        own.information.position = Pos3(10, 0, 30);
        other.withMobile();
    }
    TestRecord other{Pos3(10, 0, 60), 2, 0};
    BoxedPaths paths;
};

// ---- swerving

TEST_F(VehicleMovePlansTest, AGroundVehicleSwervesThirtyDegreesAwayFromTheObstaclesPath)
{
    BBPAvoidCollision2d swerve(7);
    // 30 degrees in radians. The border at z = 130 is 100 ahead, so the sideways shift is 100 x
    // tan(30) = 57.7 and the exit x is 67.7 or -47.7. Both lie between -90 and 110, so the path
    // leaves through that border and not through a side.
    const float head = 0.5235988f;
    // In the comments of the rows, c is the cosine between the two courses: -1 when they meet, 0
    // when they cross, 1 when they run the same way.
    const struct {
        const char* what;
        Vec3 own, theirs, forward;
        Pos2 exit; // on the box's border, the vehicle at (10, 30)
    } cases[] = {
        // c = -1: always to one side.
        {"head on", Vec3(0, 0, 5), Vec3(0, 0, -3), Vec3(0, 0, 1), Pos2(10 + 100 * std::tan(head), 130)},
        // c = 0: away from the side the obstacle comes from.
        {"crossing to +x", Vec3(0, 0, 5), Vec3(3, 0, 0), Vec3(0, 0, 1), Pos2(10 + 100 * std::tan(head), 130)},
        {"crossing to -x", Vec3(0, 0, 5), Vec3(-3, 0, 0), Vec3(0, 0, 1), Pos2(10 - 100 * std::tan(head), 130)},
        // c = 1 with no cross term: straight on.
        {"same course", Vec3(0, 0, 5), Vec3(0, 0, 9), Vec3(0, 0, 1), Pos2(10, 130)},
        // At rest it swerves from where it faces.
        {"at rest facing x", Vec3(0, 0, 0), Vec3(0, 0, 3), Vec3(1, 0, 0), Pos2(110, 30 + 100 * std::tan(head))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own.mobile.velocity = c.own;
        other.mobile.velocity = c.theirs;
        // Row 2 of the transformation is the forward direction. It decides the course in the last
        // row, where the vehicle's velocity is zero and gives none.
        own.information.transformation.setRow(2, c.forward);
        // The arguments are the obstacle's offset, its handle, its velocity relative to the
        // vehicle and the time to contact. The time of 2 becomes the limit of 1.5 x 2 = 3 checked
        // below.
        swerve.init(bot.get(), Vec3(0, 0, 30), other.handle(), c.theirs - c.own, 2.0f);
        // The plan of the row before needs no clearing, since a swerve is built anew for each
        // request.
        auto* move = dynamic_cast<BAPAMoveToDirect*>(decide(swerve));
        ASSERT_NE(move, nullptr);
        EXPECT_NEAR(move->m_targetXZ.x, c.exit.x, 1e-3f);
        EXPECT_NEAR(move->m_targetXZ.y, c.exit.y, 1e-3f);
        EXPECT_EQ(move->getCoordinate().y, 0.0f);
        EXPECT_TRUE(move->getIsEmergencyMove());
        EXPECT_EQ(move->getMaxSpeed(), 10.0f);
        EXPECT_EQ(move->m_planId, 7);
        EXPECT_EQ(paths.askedVehicle, 1);
        // Ends after 1.5 times the time to contact, or within a metre of the border point.
        auto* stop = dynamic_cast<BAPConOr*>(move->getBreakCondition());
        // Either part of the Or ends the move. The checks below rely on the order: the time comes
        // first, the position last.
        ASSERT_NE(stop, nullptr);
        ASSERT_EQ(stop->m_conditions.size(), 2u);
        EXPECT_FLOAT_EQ(dynamic_cast<BAPConTime*>(stop->m_conditions.front())->m_interval, 3.0f);
        EXPECT_FLOAT_EQ(radiusOf(stop->m_conditions.back()), 1.0f);
        // The distance to the border point is measured in the plane, so a difference in height
        // cannot keep the move from ending.
        EXPECT_FALSE(dynamic_cast<BAPConPosition*>(stop->m_conditions.back())->m_is3d);
    }
}

TEST_F(VehicleMovePlansTest, ASwerveIsBuiltAnewEachTimeAndNotForAGoneObstacleOrBox)
{
    BBPAvoidCollision2d swerve(7);
    own.mobile.velocity = Vec3(0, 0, 5);
    EXPECT_EQ(decide(swerve), nullptr) << "never initiated";
    swerve.init(bot.get(), Vec3(), other.handle(), Vec3(), 1.0f);
    BotScript* first = decide(swerve);
    ASSERT_NE(first, nullptr);
    // The generator deletes the plan held by the bot before it returns the new one. The new one is
    // not yet the bot's, so the test deletes it, and first must not be read any more.
    BotScript* second = ask(swerve);
    EXPECT_NE(second, first);
    EXPECT_EQ(bot->getPlan(), nullptr) << "the old one is gone";
    delete second;

    ASSERT_NE(decide(swerve), nullptr);
    // Without a target the request still clears the held plan, so a swerve does not outlive its
    // cause.
    swerve.unInit(bot.get());
    EXPECT_EQ(ask(swerve), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "un-initiated, the plan it had goes";

    // An obstacle of 0 in a row stands for the real handle of the other vehicle. In the last row
    // the box begins at x = 20 while the vehicle is at x = 10, so no border point can be found
    // from inside.
    const struct {
        const char* what;
        unsigned obstacle;
        bool mobile, box;
        Pos2 boxMin;
    } failures[] = {
        {"a stale handle", 9999, true, true, Pos2(-90, -70)},
        {"an obstacle that does not move", 0, false, true, Pos2(-90, -70)},
        {"no search box", 0, true, false, Pos2(-90, -70)},
        {"the vehicle outside its box", 0, true, true, Pos2(20, -70)},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // The plug-in is put back or taken away in each turn, because the second row removes it
        // and the later rows need it again.
        if (f.mobile)
            other.withMobile();
        else
            other.information.plugIns.erase(IPKMobile);
        paths.found = f.box;
        paths.min = f.boxMin;
        swerve.init(bot.get(), Vec3(), f.obstacle ? f.obstacle : other.handle(), Vec3(), 1.0f);
        EXPECT_EQ(ask(swerve), nullptr);
    }
}

// ---- driving the waypoint list

class GroundWaypointPlanTest : public VehicleMovePlansTest {
protected:
    GroundWaypointPlanTest()
    {
        // With the view on the steering's channel no separate look can run, so the move hangs
        // directly below the root, where moveOf() finds it.
        control->m_lookHorizontalControl = io::PIYaw; // the view turns with the steering
        driver.init(bot.get());
    }
    // Stands in for a list whose goal has moved: the new goal and the change flag must both be set
    // before the request. The result is either the plan the bot holds or a new one that the caller
    // has to delete.
    BotScript* moveGoal(Pos3 to)
    {
        waypoints->goal = to;
        waypoints->m_targetChanged = true;
        return ask(driver);
    }
    // Null also when the root holds a combiner instead of the bare move, as it does when a look
    // runs beside the drive.
    static BAPAMoveToFinding* moveOf(BotScript* plan)
    {
        auto* root = dynamic_cast<BAPIWMoveTo*>(plan);
        return root ? dynamic_cast<BAPAMoveToFinding*>(root->m_statement) : nullptr;
    }
    BBPGotoWaypoint2d driver{4};
};

// The limit is 4 x 10 = 40 and belongs to the small changes. The goal also rises by 7, which would
// make the second row sqrt(1600 + 49) = 40.6 in space, so the distance is taken in the plane.
TEST_F(GroundWaypointPlanTest, AGoalThatMovedLittleRebuildsAndOneThatMovedFarIsReachedFirst)
{
    // Top speed 10: the line lies at 40.
    const struct {
        float change;
        bool rebuilt;
    } cases[] = {{30.0f, true}, {40.0f, true}, {50.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Without this the plan of the row before could be kept, and first would not be built for
        // the goal at the origin.
        bot->invalidatePlan();
        waypoints->goal = Pos3(0, 0, 0);
        BotScript* first = decide(driver);
        ASSERT_NE(first, nullptr);
        BotScript* next = moveGoal(Pos3(0, 7, c.change));
        // The flag is cleared in both cases, so a goal that moved far is not reported again while
        // the old leg is still driven.
        EXPECT_FALSE(waypoints->m_targetChanged);
        EXPECT_EQ(next != first, c.rebuilt);
        if (c.rebuilt) {
            EXPECT_EQ(dynamic_cast<BAPIWMoveTo*>(next)->m_position, Pos3(0, 7, c.change));
            // A rebuilt plan came from ask() and is not the bot's. In the other branch next is the
            // held plan, which the bot frees itself.
            delete next;
        } else {
            bot->invalidatePlan(); // the old leg ends: the next request builds for the new goal
            EXPECT_EQ(dynamic_cast<BAPIWMoveTo*>(decide(driver))->m_position, Pos3(0, 7, c.change));
        }
    }
}

TEST_F(GroundWaypointPlanTest, BreakRadiiAndPathRadiiFollowTheListKindAndTheBuild)
{
    // The span is 4 x 5 = 20. A patrol leg breaks at the larger of list radius and span, max(12,
    // 20) = 20, and a rebuilt one at no less than 50; a list radius of 80 exceeds both. A plain
    // move breaks at 1 when first built and takes half the list radius, 6, for its path.
    own.physical.radius = 5.0f; // a span of 20
    const struct {
        unsigned kind;
        float listRadius;
        float built, rebuilt; // -1: never breaks by position
        float pathRadius;
    } cases[] = {
        {WaypointList::WPKMoveTo, 12.0f, 1.0f, -1.0f, 6.0f},
        {WaypointList::WPKPatrol, 12.0f, 20.0f, 50.0f, 12.0f},
        {WaypointList::WPKPatrol, 80.0f, 80.0f, 80.0f, 80.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.listRadius);
        waypoints->kind = c.kind;
        waypoints->radius = c.listRadius;
        waypoints->goal = Pos3(0, 0, 0);
        bot->invalidatePlan();
        BAPAMoveToFinding* move = moveOf(decide(driver));
        ASSERT_NE(move, nullptr);
        EXPECT_FLOAT_EQ(radiusOf(move->getBreakCondition()), c.built);
        EXPECT_FLOAT_EQ(move->m_goalRadius, c.pathRadius);
        EXPECT_EQ(move->m_controls, (1u << io::PIThrottle) | (1u << io::PIYaw));
        // The goal moves by 10, well below 40, so this request rebuilds and does not keep the old
        // leg.
        BotScript* next = moveGoal(Pos3(10, 0, 0));
        move = moveOf(next);
        ASSERT_NE(move, nullptr);
        EXPECT_FLOAT_EQ(radiusOf(move->getBreakCondition()), c.rebuilt);
        EXPECT_FLOAT_EQ(move->m_goalRadius, c.pathRadius);
        delete next;
    }
}

TEST_F(GroundWaypointPlanTest, AViewOnItsOwnChannelLooksAheadBesideTheDrive)
{
    // The fixture has the view on the yaw channel, so at first there is the bare move.
    ASSERT_NE(moveOf(decide(driver)), nullptr);

    // The channels are read when a plan is built, so the held plan has to be invalidated before
    // the change can show.
    control->m_lookHorizontalControl = io::PIMouseLookX;
    control->m_lookVerticalControl = io::PIMouseLookY;
    bot->invalidatePlan();
    auto* root = dynamic_cast<BAPIWMoveTo*>(decide(driver));
    ASSERT_NE(root, nullptr);
    auto* pair = dynamic_cast<BAPCombinerParallel*>(root->m_statement);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->m_children.size(), 2u);
    EXPECT_NE(dynamic_cast<BAPAMoveToFinding*>(pair->m_children.front()), nullptr);
    auto* look = dynamic_cast<BAPALookAhead*>(pair->m_children.back());
    ASSERT_NE(look, nullptr);
    // 0.08726646 radians are 5 degrees.
    EXPECT_FLOAT_EQ(look->getLookTolerance(), 0.08726646f);
    EXPECT_EQ(look->m_controls, (1u << io::PIMouseLookX) | (1u << io::PIMouseLookY));
    EXPECT_FALSE(pair->m_doneWhenAll) << "the pair ends when either ends";

    // Kinds a vehicle cannot drive, an emptied list, an error.
    waypoints->kind = WaypointList::WPKBeachLanding;
    EXPECT_EQ(moveGoal(Pos3(1, 0, 0)), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "the held plan is deleted";
    waypoints->kind = WaypointList::WPKMoveTo;
    // Having no goal and being in error are separate reasons to refuse. The goal is given back
    // before the error is set, so that the last check rests on the error alone.
    waypoints->hasGoal = false;
    EXPECT_EQ(ask(driver), nullptr);
    waypoints->hasGoal = true;
    waypoints->setWayPointError(true);
    EXPECT_EQ(ask(driver), nullptr);
}

// ---- sailing it

class BoatWaypointPlanTest : public VehicleMovePlansTest {
protected:
    // The zone spans (20, 80) to (80, 120). The beach point lies inside it and the approach point
    // well outside, so the two phases of a landing have clearly different goals.
    BoatWaypointPlanTest()
    {
        control->m_lookHorizontalControl = io::PIYaw;
        sailor.init(bot.get());
        zone.beach = Pos2(50, 110);
        zone.approach = Pos2(50, -30);
    }
    // The list is handed to the bot and the returned pointer is kept just to set its fields; the
    // tests do not delete it.
    WPBeachLanding* landing()
    {
        auto* list = new WPBeachLanding(&zone, 0.0f, 1, bot.get());
        bot->setWaypoints(list);
        return list;
    }
    BBPGotoWaypointBoat sailor{6};
    FakeLandingZone zone{Pos2(20, 80), Pos2(80, 120)};
};

TEST_F(BoatWaypointPlanTest, EveryGoalChangeRebuildsTheBoatsPlan)
{
    BotScript* first = decide(sailor);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ask(sailor), first) << "no change";
    // A step of 0.05 is far below what a ground vehicle would notice as a new goal, yet it is
    // enough here: the boat has no distance limit, and the change flag alone forces the new plan.
    waypoints->goal.x += 0.05f;
    waypoints->m_targetChanged = true;
    BotScript* next = ask(sailor);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_FALSE(waypoints->m_targetChanged);
    delete next;

    ASSERT_NE(decide(sailor), nullptr);
    // The held plan is deleted before the kind is judged, so an emptied list leaves the bot with
    // no plan at all.
    waypoints->kind = WaypointList::WPKEmpty;
    waypoints->m_targetChanged = true;
    EXPECT_EQ(ask(sailor), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "deleted first";
}

TEST_F(BoatWaypointPlanTest, OutsideTheZoneItSailsToTheApproachAndInsideItRunsUpTheBeach)
{
    WPBeachLanding* list = landing();
    auto* root = dynamic_cast<BAPIWMoveTo*>(decide(sailor));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_position, Pos3(50, 0, -30));
    auto* approach = dynamic_cast<BAPAMoveToFinding*>(root->m_statement);
    ASSERT_NE(approach, nullptr);
    EXPECT_FLOAT_EQ(approach->m_goalRadius, 10.0f);
    // A constantly false condition means that the approach does not break off by itself; the
    // list's report of the crossing replaces it.
    EXPECT_EQ(approach->getBreakCondition()->getConditionType(), BAPCTFalse);

    // The list reports the crossing; the view on its own channel adds the look.
    for (int look : {io::PIYaw, io::PIMouseLookX}) {
        SCOPED_TRACE(look);
        control->m_lookHorizontalControl = look;
        // The test sets by hand what the list would report on crossing the border. Without the
        // change flag the generator would keep the approach.
        list->m_inside = true;
        list->m_targetChanged = true;
        root = dynamic_cast<BAPIWMoveTo*>(decide(sailor));
        ASSERT_NE(root, nullptr);
        // The middle of the zone is ((20 + 80) / 2, (80 + 120) / 2) = (50, 100). The root names
        // this point, while the drive inside heads for the beach at (50, 110).
        EXPECT_EQ(root->m_position, Pos3(50, 0, 100)) << "the zone's centre at height 0";
        auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
        ASSERT_NE(serial, nullptr);
        auto* loop = dynamic_cast<BAPFlowCWhile*>(serial->m_children.front());
        ASSERT_NE(loop, nullptr);
        // The condition is constantly true, so the run up the beach is started again whenever it
        // ends and goes on until the plan is replaced.
        EXPECT_EQ(loop->getCondition()->getConditionType(), BAPCTTrue);
        auto* run = dynamic_cast<BAPCombinerParallel*>(loop->getLoopStatement());
        ASSERT_NE(run, nullptr);
        // Drive and ramp make two children; a view on its own channel puts the look between them,
        // so front() and back() find the same two in both turns.
        ASSERT_EQ(run->m_children.size(), look == io::PIYaw ? 2u : 3u);
        auto* drive = dynamic_cast<BAPAMoveToDirect*>(run->m_children.front());
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->m_targetXZ, Pos2(50, 110)) << "straight for the beach";
        EXPECT_FALSE(drive->getIsEmergencyMove());
        auto* ramp = dynamic_cast<BAPATriggerContinously*>(run->m_children.back());
        ASSERT_NE(ramp, nullptr);
        EXPECT_EQ(ramp->m_input, io::PIPitch);
        EXPECT_EQ(ramp->m_controls, 1u << io::PIPitch);
        // The press condition is constantly true, so the pitch input that works the ramp is held
        // for the whole run.
        EXPECT_EQ(ramp->m_pressCondition->getConditionType(), BAPCTTrue);
        bot->invalidatePlan();
    }

    // Leaving the zone flips it back.
    list->m_inside = false;
    // The flag is needed again here, as building the previous plan has used it up.
    list->m_targetChanged = true;
    root = dynamic_cast<BAPIWMoveTo*>(decide(sailor));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_position, Pos3(50, 0, -30));
}

TEST_F(BoatWaypointPlanTest, APatrolLegReleasesEveryControlWhenItEnds)
{
    own.physical.radius = 5.0f;
    waypoints->kind = WaypointList::WPKPatrol;
    waypoints->radius = 12.0f;
    auto* root = dynamic_cast<BAPIWMoveTo*>(decide(sailor));
    ASSERT_NE(root, nullptr);
    // The reset stands behind the pair in a serial combiner, so the controls are let go only after
    // the leg has ended and the boat does not run on with the last throttle.
    auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
    ASSERT_NE(serial, nullptr);
    ASSERT_EQ(serial->m_children.size(), 2u);
    auto* pair = dynamic_cast<BAPCombinerParallel*>(serial->m_children.front());
    ASSERT_NE(pair, nullptr);
    auto* move = dynamic_cast<BAPAMoveToFinding*>(pair->m_children.front());
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(radiusOf(move->getBreakCondition()), 20.0f) << "max(12, 4 x 5)";
    EXPECT_FLOAT_EQ(move->m_goalRadius, 12.0f);
    auto* reset = dynamic_cast<BAPAResetControls*>(serial->m_children.back());
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->m_resetSteering && reset->m_resetLook && reset->m_resetButtons);

    // A list in error, or a landing list without its zone, gives nothing.
    waypoints->setWayPointError(true);
    waypoints->m_targetChanged = true;
    EXPECT_EQ(ask(sailor), nullptr);
    // This list replaces the one in error, so the refusal that follows is due to the null zone
    // alone.
    bot->setWaypoints(new WPBeachLanding(nullptr, 0.0f, 1, bot.get()));
    EXPECT_EQ(ask(sailor), nullptr);
}

} // namespace
} // namespace vhtest::ai
