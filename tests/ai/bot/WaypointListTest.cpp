// A bot's movement orders: how urgent going on is from where the bot
// stands, when a point counts as reached, and what comes next.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>

#include "ai/bot/BotFactory.h"
#include "ai/bot/WPEmpty.h"
#include "ai/bot/WaypointLists.h"
#include "ai/core/IAILandingZone.h"
#include "ai/core/IWaypointAreas.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec2;

namespace {

// One square area around a centre, owned or not by the bot's side.
class Area final : public IWaypointArea {
public:
    // Height is ignored and the edge is outside: a point exactly `extent` away on either axis does
    // not count. With centre (100, 0) and extent 10, the point (95, 5) is inside.
    bool isInside(const Pos3& p) const override
    {
        return std::fabs(p.x - centre.x) < extent && std::fabs(p.z - centre.z) < extent;
    }
    bool isOwnedBy(int) const override { return owned; }
    float getXExtent(int) const override { return extent; }
    // Ignores both arguments and gives a fixed point one unit beside the centre, so a test can
    // state the exact goal: centre x 100 becomes 101.
    Vec2 randomizePos(int, float) const override { return Vec2(centre.x + 1.0f, centre.z); }
    Pos3 centre;
    float extent = 10.0f;
    bool owned = false;
};

class Areas final : public IWaypointAreas {
public:
    // An unknown id gives null. The pointer leads into the map, whose elements stay in place when
    // other areas are added.
    const IWaypointArea* getStrategicArea(int id) const override
    {
        const auto it = areas.find(id);
        return it == areas.end() ? nullptr : &it->second;
    }
    std::map<int, Area> areas;
};

// A zone from (0, 0) to (10, 10); outside it the distance is the test's.
class Zone final : public IAILandingZone {
public:
    // All four edges belong to the zone and height plays no part.
    bool isInZone(const Pos3& p) const override { return p.x >= 0 && p.x <= 10 && p.z >= 0 && p.z <= 10; }
    // Outside the zone the answer is a set number, unrelated to the point asked about. A test can
    // therefore choose the squared distance and the position separately.
    float getDistanceSqr(const Pos3& p) const override { return isInZone(p) ? 0.0f : outside; }
    bool getBeachPosition(int kind, kelv::sarn::Pos2& out) const override
    {
        // The kind shows up in x, so a goal tells which kind was asked for: kind 2 gives x = 7.
        out = kelv::sarn::Pos2(5.0f + static_cast<float>(kind), 10.0f);
        return true;
    }
    bool getApproachPosition(int, kelv::sarn::Pos2& out, float offset) const override
    {
        // The point is written even when the answer is false, so a caller has to go by the return
        // value. The offset appears as negative z, in front of the zone's edge at z = 0.
        out = kelv::sarn::Pos2(5.0f, -offset);
        return approachFound;
    }
    const kelv::sarn::Pos2& getMinCorner() const override { return m_min; }
    const kelv::sarn::Pos2& getMaxCorner() const override { return m_max; }
    kelv::sarn::Pos2 m_min{0.0f, 0.0f}, m_max{10.0f, 10.0f};
    float outside = 100.0f;
    bool approachFound = true;
};

struct Waypoints : ::testing::Test {
    // Fixes the addition to the reach for all tests of this fixture: a radius of 5 gives a reach
    // of 6.
    Waypoints() { bot.removalDistance = 1.0f; }
    vhtest::FakePlanBot bot;
    Areas areas;
};

} // namespace

TEST_F(Waypoints, AMoveToRadiusIsAtLeastFiveAndItsReachAddsTheBotsRemovalDistance)
{
    // The requested 3 is raised to the minimum of 5.
    EXPECT_FLOAT_EQ(WPMoveTo(3.0f, 1, {Pos3(0, 0, 0)}, -1).getWayPointRadius(), 5.0f);
    // Radius 7.2: reach ceil(7.2) + 1 = 9.
    WPMoveTo move(7.2f, 1, {Pos3(0, 0, 0)}, -1);
    // 8.9 lies within the reach of 9 but beyond the bare radius of 7.2, so both the rounding up
    // and the removal distance are needed to get here.
    EXPECT_FLOAT_EQ(move.getUrgency(Pos3(8.9f, 0, 0), &bot), 0.0f);
    EXPECT_TRUE(move.m_finished);
    // A second list is needed because the first one is finished. 9.1 is just past the same reach.
    WPMoveTo far(7.2f, 1, {Pos3(0, 0, 0)}, -1);
    EXPECT_GT(far.getUrgency(Pos3(9.1f, 0, 0), &bot), 0.0f);
}

TEST_F(Waypoints, TheLastMoveToPointsUrgencyGrowsWithDistanceByTheAreasStatus)
{
    // Reach 6 (radius 5, removal 1): R^2 = 36.
    struct Case {
        int area; // -1 none
        bool owned;
        Pos3 at;
        float expected;
    };
    areas.areas[4].centre = Pos3(0, 0, 0);
    // An owned area takes its squared extent, here 9, off the squared distance.
    areas.areas[4].extent = 3.0f;
    // The urgency is the squared distance over 4 R^2 = 144, cut at 1. For (8, 0, 6) that is (64 +
    // 36) / 144. An area not yet owned doubles the result after the cut, which is why 2 is
    // reached. In an owned area (7, 0, 0) gives (49 - 9) / 144, and standing inside gives 0.
    const Case cases[] = {
        {-1, false, Pos3(24, 0, 0), 1.0f},               // d^2 576 is past 4 R^2
        {-1, false, Pos3(6.5f, 0, 0), 42.25f / 144.0f},  // just outside the reach
        {-1, false, Pos3(8.0f, 0, 6.0f), 100.0f / 144.0f},
        {4, false, Pos3(24, 0, 0), 2.0f},                // not owned: doubled
        {4, true, Pos3(24, 0, 0), 1.0f},                 // owned, outside: 576 - 9
        {4, true, Pos3(7, 0, 0), 40.0f / 144.0f},        // owned, outside: 49 - 9
        {4, true, Pos3(2, 0, 1), 0.0f},                  // owned, inside
    };
    for (const Case& c : cases) {
        areas.areas[4].owned = c.owned;
        // A new list for each row, since a query that reaches the last point finishes the list and
        // would spoil the next row.
        WPMoveTo move(5.0f, 1, {Pos3(0, 0, 0)}, c.area);
        EXPECT_NEAR(move.getUrgency(c.at, &bot), c.expected, 1e-5f) << c.area << " " << c.at.x;
    }
}

TEST_F(Waypoints, IntermediatePointsAreDroppedWhenReachedOrInTheirAreaAndAnErrorMovesOrDropsThem)
{
    areas.areas[7].centre = Pos3(100, 0, 0);
    // Each point carries its own area id, with -1 for none.
    TaggedWaypoints points{{Pos3(0, 0, 0), -1}, {Pos3(100, 0, 0), 7}, {Pos3(200, 0, 0), -1}};
    WPMoveTo move(5.0f, 1, points);
    move.m_targetChanged = false;
    // Two units from the first point is within the reach of 6, so it is dropped. The urgency is 1
    // and not a share of the distance, because further points remain.
    EXPECT_FLOAT_EQ(move.getUrgency(Pos3(2, 0, 0), &bot), 1.0f);
    EXPECT_TRUE(move.m_targetChanged);
    Pos3 goal;
    ASSERT_TRUE(move.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(100, 0, 0));

    // An error with an area moves the point inside the area instead.
    move.m_targetChanged = false;
    move.setWayPointError(true);
    // The bot stands outside both the reach and the area, so the error alone causes what follows.
    // The point is moved and not dropped: the error flag is cleared and the target does not count
    // as changed.
    move.getUrgency(Pos3(50, 0, 50), &bot);
    move.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(101, 0, 0));
    EXPECT_FALSE(move.getWayPointError());
    EXPECT_FALSE(move.m_targetChanged);
    // From the moved point (101, 0, 0) the squared distance is 36 + 25 = 61, more than the squared
    // reach of 36. The point is dropped because the bot is inside the area around (100, 0, 0).
    move.getUrgency(Pos3(95, 0, 5), &bot); // inside the area
    move.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(200, 0, 0));

    // Without an area an error drops the point.
    WPMoveTo plain(5.0f, 1, {Pos3(0, 0, 0), Pos3(50, 0, 0)}, -1);
    plain.setWayPointError(true);
    // Far from the first point, so being reached cannot explain the drop.
    plain.getUrgency(Pos3(30, 0, 30), &bot);
    plain.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(50, 0, 0));

    // A list without points has no goal and finishes at the first query.
    WPMoveTo none(5.0f, 1, {}, -1);
    EXPECT_FALSE(none.getGoalPoint(goal));
    EXPECT_FLOAT_EQ(none.getUrgency(Pos3(), &bot), 0.0f);
    EXPECT_TRUE(none.m_finished);
}

TEST_F(Waypoints, APatrolVisitsItsPointsInOrderForEverAndAnEmptyOneHasNoGoal)
{
    WPPatrol patrol(5.0f, 1, {Pos3(0, 0, 0), Pos3(50, 0, 0), Pos3(0, 0, 50)});
    // Each stop lies one unit from the goal that the previous query left, so every query reaches
    // its point. The fourth stop is back at the first point and shows that the round starts again.
    const Pos3 stops[] = {Pos3(1, 0, 0), Pos3(50, 0, 1), Pos3(0, 0, 49), Pos3(0, 0, 1)};
    const Pos3 next[] = {Pos3(50, 0, 0), Pos3(0, 0, 50), Pos3(0, 0, 0), Pos3(50, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        // Cleared in each round, so that the flag found afterwards was set by this query.
        patrol.m_targetChanged = false;
        EXPECT_FLOAT_EQ(patrol.getUrgency(stops[i], &bot), 1.0f);
        EXPECT_TRUE(patrol.m_targetChanged);
        Pos3 goal;
        patrol.getGoalPoint(goal);
        EXPECT_EQ(goal, next[i]);
    }
    WPPatrol empty(5.0f, 1, {});
    Pos3 goal;
    EXPECT_FALSE(empty.getGoalPoint(goal));
    EXPECT_FLOAT_EQ(empty.getUrgency(Pos3(), &bot), 0.0f);
    EXPECT_TRUE(empty.m_finished);

    // The aircraft patrol also needs the height band.
    WPAltitudePatrol high(10.0f, 5.0f, 1.0f, 100, {Pos3(0, 100, 0), Pos3(500, 100, 0)});
    // In both queries the bot is one unit away on the ground, so height decides. Ten above the
    // point keeps it as the goal; three above it, in the next query, moves the patrol on.
    high.getUrgency(Pos3(1, 110, 0), &bot);
    high.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(0, 100, 0));
    high.getUrgency(Pos3(1, 103, 0), &bot);
    high.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(500, 100, 0));
}

TEST_F(Waypoints, AnAircraftMoveDropsAPointReachedOrOnceItMovesAwayFromIt)
{
    WPAltitudeMoveTo fly(10.0f, 20.0f, 50.0f, 1, {Pos3(100, 50, 0), Pos3(300, 50, 0)});
    EXPECT_FLOAT_EQ(fly.getUrgency(Pos3(0, 50, 0), &bot), 1.0f); // d 10000
    Pos3 goal;
    fly.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(100, 50, 0));
    // The squared distance grows from 10000 to 110 * 110 = 12100, so the point is dropped although
    // the bot has not come near it.
    fly.getUrgency(Pos3(-10, 50, 0), &bot); // farther than last time: passed it
    fly.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(300, 50, 0));
    // The next call compares with the distance to the dropped point.
    fly.getUrgency(Pos3(150, 50, 0), &bot);
    EXPECT_EQ(fly.m_points.size(), 1u);
    // For the last point the urgency is the squared offset, 5 across and 10 up, over the squares
    // of the first two arguments, 10 and 20: 125 / 500 = 0.25.
    EXPECT_FLOAT_EQ(fly.getUrgency(Pos3(305, 60, 0), &bot), (25.0f + 100.0f) / (100.0f + 400.0f));
}

TEST_F(Waypoints, AnEmptyListHoldsTheBotWhereItIs)
{
    WPEmpty empty(Pos3(1, 2, 3));
    // Cleared first, to show that the query sets it. The goal below is the position handed to that
    // query, not the one given to the constructor.
    empty.m_targetChanged = false;
    EXPECT_FLOAT_EQ(empty.getUrgency(Pos3(4, 5, 6), &bot), 0.0f);
    EXPECT_TRUE(empty.m_targetChanged);
    Pos3 goal;
    empty.getGoalPoint(goal);
    EXPECT_EQ(goal, Pos3(4, 5, 6));
    EXPECT_FLOAT_EQ(empty.getWayPointRadius(), 0.0f);
}

TEST_F(Waypoints, FollowingAnObjectEndsWhenItGoesAndMovesTheGoalWhenItMovesAway)
{
    // Declared before the target, so it is destroyed after it; the object is registered for as
    // long as it lives.
    vhtest::ScopedInformationPool pool;
    // Held by a unique_ptr so the test can destroy the object halfway through while the list still
    // has its handle.
    auto target = std::make_unique<vhtest::PlacedInformation>(Pos3(100, 0, 0));
    WPCloseTo follow(target->handle, 2.0f);
    EXPECT_FLOAT_EQ(follow.getWayPointRadius(), 5.0f);
    EXPECT_FLOAT_EQ(follow.getUrgency(Pos3(0, 0, 0), &bot), 1.0f);
    // The object moves ten units. The next query is made 15 units from its new place, so the
    // changed target comes from the object's move and not from arriving.
    target->moveTo(Pos3(110, 0, 0));
    follow.m_targetChanged = false;
    follow.getUrgency(Pos3(95, 0, 0), &bot);
    EXPECT_TRUE(follow.m_targetChanged);
    Pos3 goal;
    ASSERT_TRUE(follow.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(110, 0, 0));
    EXPECT_FLOAT_EQ(follow.getUrgency(Pos3(108, 0, 0), &bot), 0.0f);
    // From here the handle no longer leads to an object. The list must notice this at the query
    // and end, instead of keeping the last known place as its goal.
    target.reset();
    EXPECT_FLOAT_EQ(follow.getUrgency(Pos3(0, 0, 0), &bot), 0.0f);
    EXPECT_TRUE(follow.m_finished);
    EXPECT_FALSE(follow.getGoalPoint(goal));
}

TEST_F(Waypoints, AnAircraftReachesAnObjectsPlaceOnlyFromBelowTheAltitudeWithinTheRadius)
{
    vhtest::ScopedInformationPool pool;
    auto target = std::make_unique<vhtest::PlacedInformation>(Pos3(100, 0, 100));
    WPAltitudeCloseTo reach(target->handle, 20.0f, 150.0f, 0.0f);
    struct Case {
        Pos3 at;
        float urgency;
        bool changed;
    };
    // Both limits are strict: height 150 and distance 20 are out, height 100 with distance 19 is
    // in. The distance is measured on the ground, since 100 units straight above the object counts
    // as reached.
    const Case cases[] = {
        {Pos3(100, 100, 100), 0.0f, true},  // over it, below the altitude
        {Pos3(100, 150, 100), 1.0f, false}, // at the altitude
        {Pos3(120, 100, 100), 1.0f, false}, // at the radius
        {Pos3(119, 100, 100), 0.0f, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row; otherwise a true left by the row before would hide a query that
        // changed nothing.
        reach.m_targetChanged = false;
        EXPECT_FLOAT_EQ(reach.getUrgency(c.at, &bot), c.urgency) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(reach.m_targetChanged, c.changed) << c.at.x << ", " << c.at.y;
    }
    Pos3 goal;
    // Moved without a query in between, so the goal has to be read from the object at the time of
    // asking.
    target->moveTo(Pos3(50, 0, 60));
    ASSERT_TRUE(reach.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(50, 0, 60)) << "where the object is now";
    // An error takes the urgency to 0 but does not finish the list, because the object still
    // exists.
    reach.setWayPointError(true);
    EXPECT_FLOAT_EQ(reach.getUrgency(Pos3(50, 0, 60), &bot), 0.0f);
    EXPECT_FALSE(reach.m_finished);
    // Cleared again, so that the ending checked next comes from the missing object and not from
    // the error.
    reach.setWayPointError(false);
    target.reset();
    EXPECT_FLOAT_EQ(reach.getUrgency(Pos3(0, 0, 0), &bot), 0.0f);
    EXPECT_TRUE(reach.m_finished);
    EXPECT_FALSE(reach.getGoalPoint(goal));
}

TEST_F(Waypoints, ALandingOrderGivesTheBotItsZoneAndCountsTheBotInsideByItsOwnRule)
{
    // Declared ahead of the two lists, which are given its address, so it outlives them.
    Zone zone;
    WPBeachLanding beach(&zone, 3.0f, 2, &bot);
    EXPECT_EQ(bot.landingZone, &zone);
    EXPECT_FLOAT_EQ(beach.getWayPointRadius(), 10.0f);
    WPMoveToBeachLanding move(&zone, 2.0f, 2, 3, {}, &bot);
    EXPECT_FLOAT_EQ(move.getWayPointRadius(), 5.0f);

    // Beach landing: inside only at distance 0; a landing move already below 10.
    struct Step {
        Pos3 at;
        float outside;
        bool beachInside, moveInside;
    };
    // The second row separates the two rules: at 9 the landing move already counts as inside while
    // the beach landing does not. The fourth row repeats the third to show a query without a
    // change, and the last one leaves the zone again.
    const Step steps[] = {
        {Pos3(-3, 0, 0), 100.0f, false, false},
        {Pos3(-1, 0, 0), 9.0f, false, true},
        {Pos3(5, 0, 5), 0.0f, true, true},
        {Pos3(5, 0, 5), 0.0f, true, true},
        {Pos3(-3, 0, 0), 100.0f, false, false},
    };
    // Both lists are taken to start outside. The target flags are not cleared between steps, so
    // getUrgency has to write false as well as true.
    bool beachWas = false, moveWas = false;
    for (const Step& st : steps) {
        zone.outside = st.outside;
        EXPECT_FLOAT_EQ(beach.getUrgency(st.at, &bot), 1.0f);
        EXPECT_FLOAT_EQ(move.getUrgency(st.at, &bot), 1.0f);
        EXPECT_EQ(beach.insideZone(), st.beachInside) << st.at.x;
        EXPECT_EQ(move.insideZone(), st.moveInside) << st.at.x;
        // The target changes exactly when the inside flag does.
        EXPECT_EQ(beach.m_targetChanged, st.beachInside != beachWas) << st.at.x;
        EXPECT_EQ(move.m_targetChanged, st.moveInside != moveWas) << st.at.x;
        beachWas = st.beachInside;
        moveWas = st.moveInside;
    }
    // The zone still reports the squared distance 100 from the last step, that is 10 units. The
    // limit itself counts as close, while 9.9 squared is 98.01 and falls short.
    EXPECT_TRUE(beach.closeToZone(10.0f));
    EXPECT_FALSE(beach.closeToZone(9.9f));
    beach.setWayPointError(true);
    EXPECT_FLOAT_EQ(beach.getUrgency(Pos3(5, 0, 5), &bot), 0.0f);
}

TEST_F(Waypoints, ALandingGoalIsTheApproachOutsideTheZoneAndTheBeachInside)
{
    Zone zone;
    WPBeachLanding beach(&zone, 0.0f, 2, &bot);
    Pos3 goal;
    // The goal depends on the inside flag, which a query sets, so each check of a goal is preceded
    // by a query from the matching side.
    beach.getUrgency(Pos3(-3, 0, 0), &bot);
    EXPECT_TRUE(beach.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(5, 0, -10));
    // Stays false to the end of the test. The goal found later inside the zone therefore shows
    // that the approach is no longer asked for.
    zone.approachFound = false;
    EXPECT_FALSE(beach.getGoalPoint(goal)) << "the zone's answer";
    // The bot's height of 7 must not find its way into the goal, whose y is expected to be 0.
    beach.getUrgency(Pos3(5, 7, 5), &bot);
    EXPECT_TRUE(beach.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(7, 0, 10)) << "the beach for the vehicle kind, on the ground";
}

TEST_F(Waypoints, ALandingMoveGoesThroughItsPointsFirstAndTheLastDropLeadsToTheZone)
{
    Zone zone;
    zone.outside = 400.0f;
    TaggedWaypoints points{{Pos3(-50, 0, 0), -1}, {Pos3(-20, 0, 0), -1}};
    WPMoveToBeachLanding move(&zone, 5.0f, 0, 3, points, &bot);
    Pos3 goal;
    // The first point is available as the goal before any query has been made.
    EXPECT_TRUE(move.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(-50, 0, 0));
    // Reach is ceil(5) + 1: the first point is dropped, the second kept.
    EXPECT_FLOAT_EQ(move.getUrgency(Pos3(-45, 0, 0), &bot), 1.0f);
    EXPECT_EQ(move.m_points.size(), 1u);
    EXPECT_TRUE(move.m_targetChanged);
    // An error on the last point without an area drops it too; the zone is
    // then measured in the same query, and its flag decides the target change.
    move.m_targetChanged = false;
    move.setWayPointError(true);
    // The remaining point is 20 units away, beyond the reach, so the error is the reason it goes.
    move.getUrgency(Pos3(-40, 0, 0), &bot);
    EXPECT_TRUE(move.m_points.empty());
    EXPECT_FALSE(move.getWayPointError());
    EXPECT_FALSE(move.m_targetChanged) << "still outside the zone";
    EXPECT_FALSE(move.m_finished) << "a landing never ends by itself";
    EXPECT_TRUE(move.getGoalPoint(goal));
    EXPECT_EQ(goal, Pos3(5, 0, -10));
}

TEST_F(Waypoints, TheBotFactoryMakesTheListsScriptsGiveBotsWithTheirPointsAndOrderLevel)
{
    BotFactory factory;
    std::list<Pos3> points{Pos3(1, 2, 3), Pos3(4, 5, 6)};
    // The struct holds raw pointers and all four lists exist before the loop starts; the
    // unique_ptr at the top of the loop takes each one over. All radii are above 5, so the minimum
    // radius cannot alter them.
    const struct {
        const char* name;
        WaypointList* list;
        unsigned kind;
        float radius;
    } made[] = {
        {"move-to", factory.makeMoveTo(7.0f, 2, points, -1), WaypointList::WPKMoveTo, 7.0f},
        {"patrol", factory.makePatrol(8.0f, 3, points), WaypointList::WPKPatrol, 8.0f},
        {"aircraft move-to", factory.makeAltitudeMoveTo(9.0f, 10.0f, 11.0f, 1, points),
         WaypointList::WPKAltitudeMoveTo, 9.0f},
        {"aircraft patrol", factory.makeAltitudePatrol(12.0f, 10.0f, 3.0f, 100, points),
         WaypointList::WPKAltitudePatrol, 12.0f},
    };
    for (const auto& m : made) {
        std::unique_ptr<WaypointList> list(m.list);
        ASSERT_NE(list, nullptr) << m.name;
        EXPECT_EQ(list->getId(), m.kind) << m.name;
        EXPECT_FLOAT_EQ(list->getWayPointRadius(), m.radius) << m.name;
        Pos3 goal;
        ASSERT_TRUE(list->getGoalPoint(goal)) << m.name;
        EXPECT_EQ(goal, Pos3(1, 2, 3)) << m.name;
    }
    // Made anew, because the lists in the table were deleted as the loop went over them.
    std::unique_ptr<WaypointList> move(factory.makeMoveTo(7.0f, 2, points, -1));
    // The cast is unchecked. It relies on makeMoveTo returning a WPMoveTo, which agrees with the
    // kind checked in the loop.
    EXPECT_EQ(static_cast<WPMoveTo*>(move.get())->m_orderLevel, 2);
    std::unique_ptr<WaypointList> patrol(factory.makeAltitudePatrol(12.0f, 10.0f, 3.0f, 100, points));
    EXPECT_EQ(static_cast<WPAltitudePatrol*>(patrol.get())->m_orderLevel, 100);
    EXPECT_FLOAT_EQ(static_cast<WPAltitudePatrol*>(patrol.get())->m_third, 3.0f);
}
