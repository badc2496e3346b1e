// Control points made by script lines: the census and its decision table,
// the two timers over frames, what enabling and disabling hand to the spawn
// groups and spawners, the capture awards, the round reset, the template's
// script lines, and the point's place in the object manager's list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameobjects/ControlPoint.h"
#include "gameobjects/ControlPointTemplate.h"
#include "GameModeFixture.h"
#include "ModuleFixture.h"
#include "support/TextLines.h"

namespace vhtest::gameobjects {
namespace {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
namespace go = kelv::vh::gameobjects;
using go::ControlPoint;
using go::ControlPointTemplate;

// Builds control points the way a level does: script lines fill a template, the template creates
// the object, and init puts it in play. The tests then either pass frame times to
// handleFrameUpdate or call a transition such as losingControl directly, and read the outcome from
// the point's getters and from the orders, groups and scores recorded by the fake session. Points,
// player bodies and spawners all go into m_objects, which the destructor empties into
// immediateDestroy, so a test that destroys an object itself must first take it off that list.
class ControlPointTest : public ModuleTest, public GameModeWorld {
protected:
    ControlPointTest()
    {
        // The create line in point() looks the class up by this name, so the registration has to
        // come before any script runs.
        m_templates->registerTemplateClass(go::CID_ControlPointTemplate, "ControlPoint");
        registerModuleCommands();
    }
    ~ControlPointTest() override
    {
        for (sw::IObject* o : m_objects)
            o->immediateDestroy();
    }

    // A point of a fresh template set by the lines, placed at the origin and initialised.
    ControlPoint* point(const std::vector<std::string>& lines)
    {
        // The list's size serves as a unique suffix because each point made here lengthens it.
        // After an erase from m_objects a name could repeat, so points are made before anything is
        // erased.
        const std::string name = "cp" + std::to_string(m_objects.size());
        run("ObjectTemplate.create ControlPoint " + name);
        // The lines name no template; they act on the one the create line has just made active.
        script(lines);
        auto* t = dynamic_cast<ControlPointTemplate*>(m_templates->getTemplate(name));
        // Null stands for a failed create line or a template of another class. Callers assert on
        // the result before using it.
        if (t == nullptr)
            return nullptr;
        sw::IObject* o = t->createObject();
        m_objects.push_back(o);
        o->init();
        return dynamic_cast<ControlPoint*>(o);
    }
    // A living player of the team whose soldier stands at (x, y, z).
    FakeGamePlayer& player(int team, float x = 0.0f, float y = 0.0f, float z = 0.0f)
    {
        // The body belongs to m_objects, while the returned player belongs to the game mode
        // fixture. Tests change the player's team or life through the reference, even after later
        // players have joined.
        sw::IObject* body = make();
        body->setAbsolutePosition(Pos3(x, y, z));
        m_objects.push_back(body);
        return join(team, body);
    }
    SpawnerObject* spawner()
    {
        // Ownership passes to m_objects; the session's spawner table just borrows the pointer.
        auto* s = new SpawnerObject;
        m_objects.push_back(s);
        return s;
    }

    std::vector<sw::IObject*> m_objects;
};

// What a frame can change in a point, as one value per table row. In the table status 4 goes with
// a held point, 2 with one being drained, 1 with one just lost and 3 with a neutral one. A
// gettingTeam of 0 means no attempt is running, yet after a capture it keeps the capturing team.
struct State {
    int status;
    int team;
    bool enabled;
    float loseTimer;
    float getTimer;
    int gettingTeam;
};

State stateOf(const ControlPoint& p)
{
    // The initialiser is positional, so its order must follow the fields of State, as must the
    // expected values in the table.
    return {p.getStatus(), p.getTeam(), p.getIsEnabled(), p.getLoseControlTimer(), p.getGetControlTimer(),
            p.getGettingControlTeam()};
}

// Each row builds its own point, puts players on it, prepares it with the before call and runs a
// single frame of one second. A timer expected at 4 has therefore lost exactly that frame from its
// default of 5.
TEST_F(ControlPointTest, OneFrameFollowsTheFirstMatchingRowOfTheDecisionTable)
{
    using P = ControlPoint;
    const auto none = [](P&) {};
    // One living player joins per entry of inside, at the origin where the point stands, so
    // distance plays no part in these rows.
    struct Case {
        const char* row;
        std::vector<std::string> lines;
        std::vector<int> inside; // the teams of the living players inside
        std::function<void(P&)> before;
        State after;
    };
    // The before calls take seconds off a timer: losingControl(2, 5.0f) brings 5 to 0 and marks
    // the point as losing, so the next frame loses it. With timeToLoseControl 0 the timer also
    // stands at 0, but the status is still 4, and the rows with defenders present or nobody inside
    // then change nothing. Where another team takes over an attempt, the frame merely resets it to
    // 5 and team 0; the newcomer's own count has not begun.
    const Case cases[] = {
        {"defenders alone: control, timers full", {"ObjectTemplate.team 1"}, {1},
         [](P& p) { p.losingControl(2, 2.0f); }, {4, 1, true, 5.0f, 5.0f, 0}},
        {"both, enemies drain", {"ObjectTemplate.team 1"}, {1, 2}, none, {2, 1, true, 4.0f, 5.0f, 0}},
        {"both, drained and losing: lost", {"ObjectTemplate.team 1"}, {1, 2},
         [](P& p) { p.losingControl(2, 5.0f); }, {1, 0, false, 0.0f, 5.0f, 0}},
        {"both, drained but not losing: nothing", {"ObjectTemplate.team 1", "ObjectTemplate.timeToLoseControl 0"},
         {1, 2}, none, {4, 1, true, 0.0f, 5.0f, 0}},
        {"both, disabled while enemies are close",
         {"ObjectTemplate.team 1", "ObjectTemplate.loseControlWhenEnemyClose 0",
          "ObjectTemplate.disableIfEnemyInsideRadius 1"},
         {1, 2}, none, {4, 1, false, 5.0f, 5.0f, 0}},
        {"both, neither rule: control", {"ObjectTemplate.team 1", "ObjectTemplate.loseControlWhenEnemyClose 0"},
         {1, 2}, [](P& p) { p.losingControl(2, 1.0f); }, {4, 1, true, 5.0f, 5.0f, 0}},
        {"enemies alone at an owned point drain it", {"ObjectTemplate.team 1"}, {2, 2}, none,
         {2, 1, true, 4.0f, 5.0f, 0}},
        {"enemies alone, drained: lost", {"ObjectTemplate.team 1"}, {2},
         [](P& p) { p.losingControl(2, 5.0f); }, {1, 0, false, 0.0f, 5.0f, 0}},
        {"enemies alone, spent at the start, locked team: lost whatever the status",
         {"ObjectTemplate.team 1", "ObjectTemplate.timeToLoseControl 0", "ObjectTemplate.unableToChangeTeam 1"},
         {2}, none, {1, 1, false, 0.0f, 5.0f, 0}},
        {"neutral, another team was taking it", {}, {2}, [](P& p) { p.gettingControl(1, 2.0f); },
         {3, 0, false, 5.0f, 5.0f, 0}},
        {"neutral, too few attackers", {"ObjectTemplate.minNrToTakeControl 3"}, {2, 2},
         [](P& p) { p.gettingControl(2, 1.0f); }, {3, 0, false, 5.0f, 5.0f, 0}},
        {"neutral, attackers take it over time", {}, {2}, none, {3, 0, false, 5.0f, 4.0f, 2}},
        {"neutral, time spent: captured", {}, {2}, [](P& p) { p.gettingControl(2, 5.0f); },
         {4, 2, true, 5.0f, 5.0f, 2}},
        {"neutral, empty: attempt ends, status stays", {}, {}, [](P& p) { p.gettingControl(2, 2.0f); },
         {3, 0, false, 5.0f, 5.0f, 0}},
        {"owned, empty: control", {"ObjectTemplate.team 1"}, {}, [](P& p) { p.losingControl(2, 1.0f); },
         {4, 1, true, 5.0f, 5.0f, 0}},
        {"owned, empty, drains by itself", {"ObjectTemplate.team 1", "ObjectTemplate.loseControlWhenNotClose 1"},
         {}, none, {2, 1, true, 4.0f, 5.0f, 0}},
        {"owned, empty, drained: lost", {"ObjectTemplate.team 1", "ObjectTemplate.loseControlWhenNotClose 1"}, {},
         [](P& p) { p.losingControl(2, 5.0f); }, {1, 0, false, 0.0f, 5.0f, 0}},
        {"owned, empty, spent but not losing: nothing",
         {"ObjectTemplate.team 1", "ObjectTemplate.loseControlWhenNotClose 1", "ObjectTemplate.timeToLoseControl 0"},
         {}, none, {4, 1, true, 0.0f, 5.0f, 0}},
        {"two attacking teams: the frame ends with no change", {}, {1, 2},
         [](P& p) { p.gettingControl(1, 2.0f); }, {3, 0, false, 5.0f, 3.0f, 1}},
        {"only team 2 may take it: team 1 cannot drain it",
         {"ObjectTemplate.team 2", "ObjectTemplate.onlyTakeableByTeam 2", "ObjectTemplate.loseControlWhenNotClose 1"},
         {1}, none, {4, 2, true, 5.0f, 5.0f, 0}},
    };
    for (const Case& c : cases) {
        // All players stand at the same spot, so those of the previous row would be counted in
        // this one too.
        leaveAll();
        ControlPoint* p = point(c.lines);
        ASSERT_NE(p, nullptr) << c.row;
        for (int team : c.inside)
            player(team);
        c.before(*p);
        // Exactly one frame: a second one would already act on the status and timers this one
        // leaves behind.
        p->handleFrameUpdate(1.0f);
        const State s = stateOf(*p);
        EXPECT_EQ(s.status, c.after.status) << c.row;
        EXPECT_EQ(s.team, c.after.team) << c.row;
        EXPECT_EQ(s.enabled, c.after.enabled) << c.row;
        EXPECT_FLOAT_EQ(s.loseTimer, c.after.loseTimer) << c.row;
        EXPECT_FLOAT_EQ(s.getTimer, c.after.getTimer) << c.row;
        EXPECT_EQ(s.gettingTeam, c.after.gettingTeam) << c.row;
    }
}

TEST_F(ControlPointTest, TheCensusCountsLivingPlayersWithinTheRadiusInThreeDimensions)
{
    // With no time needed, the get timer starts spent and a single short frame is enough to
    // capture.
    ControlPoint* p = point({"ObjectTemplate.radius 10", "ObjectTemplate.timeToGetControl 0"});
    ASSERT_NE(p, nullptr);
    // At distance 10 he would be inside if alive, and being of team 2 he would show up as a second
    // award.
    player(2, 0.0f, 10.0f, 0.0f).alive = false; // dead: nobody
    // The squares add up to 36 + 64 + 0.0001, just over 100. A census that ignored z would get
    // exactly 100 and count him.
    player(1, 6.0f, 8.0f, 0.01f);               // just outside, by its height and depth
    // 36 + 64 is exactly 100, so the comparison with the radius must include equality.
    player(2, 6.0f, 0.0f, 8.0f);                // exactly on the radius: inside
    p->handleFrameUpdate(0.1f);
    EXPECT_EQ(p->getTeam(), 2) << "team 1 was not counted, or the frame would have ended";
    // Players are named in joining order from p0, so the award went to the third one alone.
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p2 1"}));
}

TEST_F(ControlPointTest, TimersCountFrameTimeAndTheCaptureComesOnTheFrameAfterTheLastDecrease)
{
    // 2.5 is no multiple of the one-second frame, so the timer runs 1.5, 0.5, -0.5 and passes zero
    // without touching it.
    ControlPoint* p = point({"ObjectTemplate.timeToGetControl 2.5", "ObjectTemplate.timeToLoseControl 1"});
    ASSERT_NE(p, nullptr);
    FakeGamePlayer& a = player(2);
    player(2, 3.0f);
    FakeGamePlayer& outside = player(2, 30.0f);
    for (int frame = 0; frame < 3; ++frame) {
        p->handleFrameUpdate(1.0f);
        EXPECT_EQ(p->getTeam(), 0) << frame;
    }
    // A frame tests the timer before lowering it, so the third frame ends below zero with the
    // point still neutral and the fourth captures.
    EXPECT_FLOAT_EQ(p->getGetControlTimer(), -0.5f) << "timers are not clamped";
    p->handleFrameUpdate(1.0f);
    EXPECT_EQ(p->getTeam(), 2);
    EXPECT_TRUE(p->getIsEnabled());
    // The third player stands 30 away, beyond the default radius of 10, and gets nothing.
    EXPECT_EQ(m_session.scores, (std::vector<std::string>{"p0 1", "p1 1"})) << "one award per attacker inside";
    (void)outside;

    // A round that is not being played stops everything.
    a.team = 1;
    // The first player is now an enemy next to a defender, so a frame that counted would drain the
    // one-second lose timer to 0. Finding it still at 1 proves the frame was skipped.
    m_game.status = kelv::vh::GameStatus::Paused;
    p->handleFrameUpdate(1.0f);
    EXPECT_FLOAT_EQ(p->getLoseControlTimer(), 1.0f);
    // Play resumes first, so that not being the server is the sole reason left for the next frame
    // to do nothing.
    m_game.status = kelv::vh::GameStatus::Playing;
    m_game.isServer = false;
    p->handleFrameUpdate(1.0f);
    EXPECT_FLOAT_EQ(p->getLoseControlTimer(), 1.0f);
}

TEST_F(ControlPointTest, EnablingGivesOneGroupAndTheSpawnersToTheOwnerAndDisablingTakesThemAway)
{
    // Groups are keyed by id. The third starts with team 0 and a false flag, which is what makes
    // it refuse a new team further down.
    m_session.groups = {{4, {}}, {5, {}}, {6, {0, false}}};
    SpawnerObject* first = spawner();
    SpawnerObject* second = spawner();
    m_session.spawners[9] = {first, second};
    ControlPoint* p = point({"ObjectTemplate.team 2", "ObjectTemplate.spawnGroupId 4",
                             "ObjectTemplate.secondSpawnGroupId 5", "ObjectTemplate.objectSpawnerId 9",
                             "ObjectTemplate.areaValueTeam2 30"});
    ASSERT_NE(p, nullptr);
    // The init of an owned point: team 2 gets the second group only.
    EXPECT_EQ(m_session.groups[4].team, 0);
    EXPECT_EQ(m_session.groups[5].team, 2);
    // The orders are compared in sequence: a spawner learns its team before it is switched on.
    EXPECT_EQ(first->orders, (std::vector<std::string>{"team 2", "on"}));
    EXPECT_EQ(second->orders, first->orders);
    EXPECT_FLOAT_EQ(p->getAreaValueTeam2(), 30.0f);

    p->lostControl(1);
    EXPECT_EQ(m_session.groups[5].team, 0);
    // Team 0 ahead of "off" shows that the point has already become neutral when it disables its
    // spawners.
    EXPECT_EQ(first->orders, (std::vector<std::string>{"team 2", "on", "team 0", "off"}))
        << "the spawners take the owner of the moment, also when switched off";
    // The area value reads as 0 while the point is disabled, although the template still holds 30.
    EXPECT_FLOAT_EQ(p->getAreaValueTeam2(), 0.0f);
    p->lostControl(1);
    EXPECT_EQ(first->orders.size(), 4u) << "a disabled point does not disable again";

    // A neutral owner gets no group when the point has two; a locked group keeps its team.
    m_session.groups[4].team = 7;
    // The 7 is a marker no team uses, so a write to the first group, even of 0, would show.
    p->control(0);
    EXPECT_EQ(m_session.groups[4].team, 7);
    EXPECT_EQ(m_session.groups[5].team, 0);
    ControlPoint* locked = point({"ObjectTemplate.team 1", "ObjectTemplate.spawnGroupId 6"});
    ASSERT_NE(locked, nullptr);
    // The refusal stays with the group: the point itself is enabled for team 1 all the same.
    EXPECT_EQ(m_session.groups[6].team, 0);
    EXPECT_TRUE(locked->getIsEnabled());
}

TEST_F(ControlPointTest, ResetPutsBackTheLevelsOwnerAndItsGroupWhateverTheLock)
{
    m_session.groups = {{4, {}}};
    ControlPoint* p = point({"ObjectTemplate.team 1", "ObjectTemplate.spawnGroupId 4",
                             "ObjectTemplate.unableToChangeTeam 1"});
    ASSERT_NE(p, nullptr);
    p->setTeam(2);
    EXPECT_EQ(p->getTeam(), 1) << "locked";
    // The lock keeps team 1 as owner, so control for team 2 ends with the point disabled. This
    // gives the reset something to repair.
    p->control(2);
    EXPECT_FALSE(p->getIsEnabled());
    p->losingControl(2, 3.0f);
    // Cleared by hand, so the team 1 found after the reset must have been handed out by the reset
    // itself.
    m_session.groups[4].team = 0;
    p->reset();
    EXPECT_EQ(stateOf(*p).status, ControlPoint::Controlled);
    EXPECT_TRUE(p->getIsEnabled());
    EXPECT_EQ(m_session.groups[4].team, 1);
    EXPECT_FLOAT_EQ(p->getLoseControlTimer(), 5.0f);

    // A neutral point is disabled by its reset, which takes its group away.
    ControlPoint* neutral = point({"ObjectTemplate.spawnGroupId 4"});
    ASSERT_NE(neutral, nullptr);
    neutral->reset();
    // Both points share group 4, last seen with team 1, so the 0 comes from the neutral point.
    EXPECT_EQ(m_session.groups[4].team, 0);
    EXPECT_FALSE(neutral->getIsEnabled());
    EXPECT_EQ(neutral->getStatus(), ControlPoint::Neutral);
}

TEST_F(ControlPointTest, PointsJoinTheListInOrderAndADestroyedOneLeavesIt)
{
    ControlPoint* a = point({});
    ControlPoint* b = point({"ObjectTemplate.team 1"});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Ids count up from 0 in the order the points are initialised, matching their places in the
    // list.
    EXPECT_EQ(a->getControlPointId(), 0);
    EXPECT_EQ(b->getControlPointId(), 1);
    EXPECT_EQ(m_manager->getControlPointVector(), (sw::ObjectList{a, b}));
    // Taken off first, or the destructor would destroy the point a second time.
    std::erase(m_objects, static_cast<sw::IObject*>(a));
    // destroy() removes the point from the list at once but leaves the deletion to
    // destroyObjects(), after which the pointer must not be used.
    a->destroy();
    EXPECT_EQ(m_manager->getControlPointVector(), (sw::ObjectList{b})) << "gone before the manager deletes it";
    m_manager->destroyObjects();
    std::erase(m_objects, static_cast<sw::IObject*>(b));
    b->immediateDestroy();
    EXPECT_TRUE(m_manager->getControlPointVector().empty());
}

TEST_F(ControlPointTest, TheTemplateWritesItsLinesAndTheyReadBackToTheSameTemplate)
{
    run("ObjectTemplate.create ControlPoint north");
    auto* t = dynamic_cast<ControlPointTemplate*>(m_templates->getTemplate("north"));
    ASSERT_NE(t, nullptr);
    const std::string created = scriptOf(t);
    // Options such as the second spawn group, the team lock, the point's name and the team
    // geometries are missing here because they are written only once set. The spawn group and
    // spawner ids are written even at -1.
    const std::string fresh = "ObjectTemplate.setName north\n"
                              "ObjectTemplate.radius 10\n"
                              "ObjectTemplate.team 0\n"
                              "ObjectTemplate.spawnGroupId -1\n"
                              "ObjectTemplate.objectSpawnerId -1\n"
                              "ObjectTemplate.areaValueTeam1 0\n"
                              "ObjectTemplate.areaValueTeam2 0\n"
                              "ObjectTemplate.timeToGetControl 5\n"
                              "ObjectTemplate.timeToLoseControl 5\n"
                              "ObjectTemplate.disableIfEnemyInsideRadius 0\n"
                              "ObjectTemplate.disableWhenLosingControl 0\n"
                              "ObjectTemplate.loseControlWhenEnemyClose 1\n"
                              "ObjectTemplate.loseControlWhenNotClose 0\n"
                              "ObjectTemplate.minNrToTakeControl 1\n";
    // Just the tail is compared, so whatever the template writes ahead of its name line is left
    // open.
    EXPECT_TRUE(created.ends_with(fresh)) << created;

    // The order matters in two places. areaValue 40 comes before areaValueTeam2 41, so team 2 ends
    // at 41 while team 1 keeps 40. Team 2 is given geometry blue and later green, and the first
    // one stays.
    const std::vector<std::string> lines = {
        "ObjectTemplate.radius 12.5", "ObjectTemplate.team 2", "ObjectTemplate.spawnGroupId 3",
        "ObjectTemplate.secondSpawnGroupId 4", "ObjectTemplate.objectSpawnerId 7", "ObjectTemplate.areaValue 40",
        "ObjectTemplate.areaValueTeam2 41", "ObjectTemplate.timeToGetControl 2.5",
        "ObjectTemplate.timeToLoseControl 0", "ObjectTemplate.disableIfEnemyInsideRadius 1",
        "ObjectTemplate.disableWhenLosingControl 1", "ObjectTemplate.loseControlWhenEnemyClose 0",
        "ObjectTemplate.loseControlWhenNotClose 1", "ObjectTemplate.minNrToTakeControl 3",
        "ObjectTemplate.setTeamGeometry 2 blue", "ObjectTemplate.setTeamGeometry 1 red",
        "ObjectTemplate.setTeamGeometry 2 green", "ObjectTemplate.unableToChangeTeam 1",
        "ObjectTemplate.controlPointName North"};
    script(lines);
    const std::string set = scriptOf(t);
    // areaValue itself is never written back, just the two values per team, and the geometries
    // come out sorted by team, not in the order they were set.
    const std::string own = "ObjectTemplate.setName north\n"
                            "ObjectTemplate.radius 12.5\n"
                            "ObjectTemplate.team 2\n"
                            "ObjectTemplate.spawnGroupId 3\n"
                            "ObjectTemplate.secondSpawnGroupId 4\n"
                            "ObjectTemplate.objectSpawnerId 7\n"
                            "ObjectTemplate.areaValueTeam1 40\n"
                            "ObjectTemplate.areaValueTeam2 41\n"
                            "ObjectTemplate.timeToGetControl 2.5\n"
                            "ObjectTemplate.timeToLoseControl 0\n"
                            "ObjectTemplate.disableIfEnemyInsideRadius 1\n"
                            "ObjectTemplate.disableWhenLosingControl 1\n"
                            "ObjectTemplate.loseControlWhenEnemyClose 0\n"
                            "ObjectTemplate.loseControlWhenNotClose 1\n"
                            "ObjectTemplate.minNrToTakeControl 3\n"
                            "ObjectTemplate.unableToChangeTeam 1\n"
                            "ObjectTemplate.controlPointName North\n"
                            "ObjectTemplate.setTeamGeometry 1 red\n"
                            "ObjectTemplate.setTeamGeometry 2 blue\n";
    EXPECT_TRUE(set.ends_with(own)) << set;
    // A command without an argument reads the value instead of setting it.
    EXPECT_EQ(run("ObjectTemplate.controlPointName"), "North");
    EXPECT_EQ(run("ObjectTemplate.unableToChangeTeam"), "1");

    // The written lines make the same template again, the name line changing nothing.
    script(linesOf(set));
    // The same pointer shows that running the written text did not put a new template in place of
    // the old.
    EXPECT_EQ(m_templates->getTemplate("north"), t);
    EXPECT_EQ(scriptOf(t), set);
}

TEST_F(ControlPointTest, TheNetworkablesFaceSetsStateWithoutThePointsActionsAndAMissingNetworkableIsAWarning)
{
    m_session.groups = {{4, {}}};
    ControlPoint* p = point({"ObjectTemplate.spawnGroupId 4", "ObjectTemplate.networkableInfo cpInfo"});
    ASSERT_NE(p, nullptr);
    go::IControlPoint* face = static_cast<go::IControlPoint*>(p->queryInterface(go::IID_IControlPoint));
    // The comparison converts p to its IControlPoint base, so it also catches a query that returns
    // the address of another base.
    ASSERT_EQ(face, p);
    // These setters store the state and no more, unlike control(), which would also give group 4
    // to team 1.
    face->setTeam(1);
    face->setIsEnabledState(true);
    EXPECT_EQ(face->getTeam(), 1);
    EXPECT_TRUE(face->getIsEnabled());
    EXPECT_EQ(m_session.groups[4].team, 0) << "a received state hands out nothing";
    EXPECT_EQ(face->getSpawnGroupId(), 4);

    // No networkable info manager here: replication is left out with a warning in play.
    p->initNetworkableComp();
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Failed to create ControlPointNetworkable"));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

} // namespace
} // namespace vhtest::gameobjects
