// The soldier and light-detail entries on a real bot over a soldier's AI
// object: walking to a point, stopping at it, holding a pose, releasing
// channels, and one step of the moves that skip the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/core/IAISettings.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/interpreter/DemoAIScript.h"
#include "ai/interpreter/EntryInfanteryMoveTo.h"
#include "ai/interpreter/EntryInfanteryMoveToDirection.h"
#include "ai/interpreter/EntryInfanteryMoveToObject.h"
#include "ai/interpreter/EntryInfanteryResetControls.h"
#include "ai/interpreter/EntryMoveToLight.h"
#include "ai/interpreter/EntryMoveToLightSoldier.h"
#include "ai/interpreter/EntrySoldierPose.h"
#include "ai/interpreter/SoldierBotFixture.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "support/AICommandRun.h"
#include "support/FakePathSearches.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// Each test sets up the bot, its soldier body and a move, passes an entry and that move to the
// fixture's run helper, and checks the returned pair: ok or failed, then running or done. What the
// entry wrote is read back from the player input with at(), or from the body's matrix for the
// light entries, which place the body themselves. Bot, body and move keep their state from one
// step of a test to the next, so the order of steps matters. The last test needs no bot: it runs
// the demo script and looks at which entries each interpreter got.
class InfanteryEntriesTest : public SoldierBotFixture {};

TEST_F(InfanteryEntriesTest, ASoldierWalksToItsPointStopsThereAndIsDoneAtTheEndOfItsPath)
{
    EntryInfanteryMoveTo entry;
    auto* move = new BAPAMoveToDirect(bot.get(), Pos3(100, 0, 120), 6.0f, 1.0f, new Flag(false), 0, 1, false);
    EXPECT_EQ(run(entry, move), "ok/running");
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "straight ahead along z";
    EXPECT_EQ(move->m_status, 0);

    // The bot stands at (100, 100) facing +z, so the offset (1, -20) is almost straight behind it.
    // The walk then gives up its throttle until it has turned, and records that in m_status. A
    // right turn is a negative look value here, while the direction entry's test below expects a
    // positive one.
    move->m_targetXZ = kelv::sarn::Pos2(101, 80); // behind, a little to the right
    EXPECT_EQ(run(entry, move), "ok/running");
    EXPECT_EQ(at(io::PIThrottle), 0.0f);
    EXPECT_LT(at(io::PIMouseLookX), 0.0f) << "turning right";
    EXPECT_EQ(move->m_status, 1) << "turning";

    // Only 0.05 from the bot, so the point counts as reached and both channels go to zero.
    // Reaching a point ends the move only at the end of the bot's path, which is why the assertion
    // below has to hold before "running" means anything.
    move->m_targetXZ = kelv::sarn::Pos2(100.05f, 100);
    ASSERT_FALSE(bot->reachedEndOfPath());
    EXPECT_EQ(run(entry, move), "ok/running") << "reached a point short of the path's end";
    EXPECT_EQ(at(io::PIThrottle), 0.0f);
    EXPECT_EQ(at(io::PIMouseLookX), 0.0f);
    static_cast<Flag*>(move->m_breakCondition)->value = true;
    EXPECT_EQ(run(entry, move), "ok/done");

    EntryInfanteryMoveToObject toObject;
    // The target is the bot's own soldier. The missing point and the missing record both report
    // failed/done, so a follow that cannot go on ends instead of staying in the running state.
    auto* follow = new BAPAMoveToObjectFinding(bot.get(), soldier->getInformation(1), 1.0f, 6.0f, 1.0f, nullptr, 0,
                                               1, false, nullptr, 0.0f);
    EXPECT_EQ(run(toObject, follow), "failed/done") << "its own object gives no path point to reach";
    follow->m_target = 12345;
    EXPECT_EQ(run(toObject, follow), "failed/done") << "no target record";
    delete follow;

    bot->setCurrentEquipment(999);
    // The break condition was left true above and would end the move by itself. It goes back to
    // false so that the missing record is what decides the result.
    static_cast<Flag*>(move->m_breakCondition)->value = false;
    EXPECT_EQ(run(entry, move), "failed/done") << "no record of its own";
    delete move;
}

// A move along a direction whose points the test sets.
class ScriptedDirection final : public BAPAMoveToDirection {
public:
    ScriptedDirection(const Vec3& direction, BAPCondition* breakCondition, BAPCondition* turnOnly)
        : BAPAMoveToDirection(Pos3(), direction, 6.0f, 1.0f, breakCondition, turnOnly, 0, 1)
    {
    }
    kelv::sarn::Pos2& getFirstPoint() override { return first; }
    // The second point is returned even when it is flagged invalid, so a caller has to check the
    // flag before using it.
    kelv::sarn::Pos2& getSecondPoint(bool& valid) override
    {
        valid = secondValid;
        return second;
    }
    // Moves the queue up by one: the old second point becomes the first and next becomes the
    // second. As next is not refilled, another advance would make both points equal, so a test
    // that needs more than one has to set next again.
    void getNewPoints(Bot*, bool& valid) override
    {
        ++advances;
        first = second;
        second = next;
        valid = true;
    }
    kelv::sarn::Pos2 first, second, next;
    bool secondValid = true;
    int advances = 0;
};

TEST_F(InfanteryEntriesTest, ASoldierTurnsOnTheSpotTowardsADirectionOrFollowsItsPointsAtItsSpeed)
{
    // Standing at (100, 100) facing +z: the right is +x, and a positive look
    // value turns right.
    EntryInfanteryMoveToDirection entry;
    // The pointer is kept because the test later switches the same move from turning on the spot
    // to following its points.
    auto* turnOnly = new Flag(true);
    ScriptedDirection move(Vec3(0, 0, 1), new Flag(false), turnOnly);
    // Ten degrees is 0.17453292 radians. An error of 0.1 is inside it and gives 0.1 / 0.17453292,
    // about 0.573; an error of 0.2 is about 11.5 degrees and gets the fixed 5. The sign tells the
    // side, and straight behind, where neither side is nearer, must still give a turn or the
    // soldier would stay facing away.
    const struct {
        Vec3 direction;
        float look;
    } turns[] = {
        {Vec3(std::sin(0.1f), 0.0f, std::cos(0.1f)), 0.1f / 0.17453292f}, // within ten degrees: in proportion
        {Vec3(std::sin(0.2f), 0.0f, std::cos(0.2f)), 5.0f},
        {Vec3(-1.0f, 0.0f, 0.0f), -5.0f},
        {Vec3(0.6f, 0.0f, -0.8f), 5.0f}, // behind on the right turns right
        {Vec3(0.0f, 0.0f, -1.0f), 5.0f}, // straight behind turns too, to the right
    };
    for (const auto& t : turns) {
        move.m_direction = t.direction;
        EXPECT_EQ(run(entry, &move), "ok/running");
        EXPECT_NEAR(at(io::PIMouseLookX), t.look, 1e-4f) << t.direction.x << " " << t.direction.z;
        EXPECT_EQ(at(io::PIThrottle), 0.0f) << "on the spot";
    }

    // Following on open ground: the first point while it is 4 or more away.
    turnOnly->value = false;
    // The first point is 10 ahead, beyond the limit of 4, so this run must leave the queue alone.
    // The second lies square to the right, so a later advance shows up in the look value.
    move.first = kelv::sarn::Pos2(100, 110);
    move.second = kelv::sarn::Pos2(110, 100);
    move.next = kelv::sarn::Pos2(120, 130);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_EQ(at(io::PIMouseLookX), 0.0f) << "straight ahead";
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "10 m/s is past full throttle's 6.829";
    EXPECT_EQ(move.advances, 0);
    // Throttle is the top speed over 6.829, capped at 1: the 10 used so far gives 1.46 and so 1,
    // while half of 6.829 gives 0.5.
    mobile->m_maxSpeed = 6.829f / 2.0f;
    // At 3.9 the point is just inside the limit, so the queue advances and the same run already
    // steers for (110, 100). Unlike the turn on the spot, following keeps its throttle through a
    // right-angle turn.
    move.first = kelv::sarn::Pos2(100, 103.9f);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_EQ(move.advances, 1) << "near the first point the next ones are taken";
    EXPECT_EQ(at(io::PIMouseLookX), 5.0f) << "towards the old second point, square to the right";
    EXPECT_NEAR(at(io::PIThrottle), 0.5f, 1e-6f);

    // At 30 away the first point asks for no advance, leaving the invalid second point as the only
    // reason to fail.
    move.first = kelv::sarn::Pos2(100, 130);
    move.secondValid = false;
    // The run before left 0.5 here. A value that no run produced shows that a failing entry writes
    // neither a new throttle nor a zero.
    bot->getPlayerInput()->values[io::PIThrottle] = 0.25f;
    EXPECT_EQ(run(entry, &move), "failed/done") << "no second point";
    EXPECT_EQ(at(io::PIThrottle), 0.25f) << "nothing written";
    move.secondValid = true;

    // A body without a pose fails the step but keeps the move running, so it can go on once a pose
    // is back. A missing record, tested next, ends it.
    body.pose = 9; // no pose
    EXPECT_EQ(run(entry, &move), "failed/running");
    body.pose = 0;
    bot->setCurrentEquipment(999);
    EXPECT_EQ(run(entry, &move), "failed/done") << "no record of its own";
    // The equipment is still the one without a record, so ok/done shows that the break condition
    // wins over that failure.
    static_cast<Flag*>(move.m_breakCondition)->value = true;
    EXPECT_EQ(run(entry, &move), "ok/done");

    BAPAMoveTo3dDirection aircraft(Pos3(), 6.0f, 1.0f, Vec3(0, 0, 1), nullptr, 0, 10.0f, 1);
    EXPECT_EQ(run(entry, &aircraft), "failed/done") << "an aircraft's move of the same type is not this entry's";
}

// The aircraft's moves share the ground moves' types, and a script may
// install a ground entry where they run: it refuses them, never misreads them.
TEST_F(InfanteryEntriesTest, TheGroundMoveEntriesRefuseAnAircraftsMoveOfTheirType)
{
    BAPAMoveTo3d toPoint(bot.get(), Pos3(0, 0, 50), Pos3(), 6.0f, 1.0f, nullptr, 0, 10.0f, 1);
    BAPAMoveTo3dObject toObject(1, 5.0f, 0.0f, 5.0f, 10.0f, nullptr, 0, 1);
    EntryInfanteryMoveTo walk;
    EntryInfanteryMoveToObject follow;
    EntryMoveToLight light;
    EntryMoveToLightSoldier lightSoldier;
    EXPECT_EQ(run(walk, &toPoint), "failed/done");
    EXPECT_EQ(run(light, &toPoint), "failed/done");
    EXPECT_EQ(run(lightSoldier, &toPoint), "failed/done");
    EXPECT_EQ(run(follow, &toObject), "failed/done");
}

TEST_F(InfanteryEntriesTest, PoseStatementsWaitForThePoseAndResetsReleaseOneChannelOrGroups)
{
    EntrySoldierPose entry;
    auto* pose = new BAPASoldierPose(SPCrouching, nullptr, 1);
    EXPECT_EQ(run(entry, pose), "ok/running") << "standing, and no run condition asks for nothing";
    EXPECT_EQ(bot->getRequestedSoldierPose(), SPStanding);
    // With a run condition that holds, the pose is requested, but the statement keeps running
    // until the body itself reports crouching. Requesting a pose and having it are separate steps.
    pose->m_runCondition = new Flag(true);
    EXPECT_EQ(run(entry, pose), "ok/running");
    EXPECT_EQ(bot->getRequestedSoldierPose(), SPCrouching);
    body.pose = 1; // crouching
    EXPECT_EQ(run(entry, pose), "ok/done");
    delete pose;

    EntryInfanteryResetControls reset;
    io::PlayerInput* input = bot->getPlayerInput();
    // Fire and throttle are both held so that the reset of one group can be seen to release the
    // first and spare the second.
    input->values[io::PIFire] = input->values[io::PIThrottle] = 1.0f;
    BAPAResetControls buttons(false, false, true, 1);
    EXPECT_EQ(run(reset, &buttons), "ok/done");
    EXPECT_EQ(at(io::PIFire), 0.0f);
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    // This constructor names a single channel instead of groups. A number beyond the record must
    // be ignored without writing outside the values, and the statement still completes.
    BAPAResetControls bad(static_cast<io::PlayerInputMap>(60), 1);
    EXPECT_EQ(run(reset, &bad), "ok/done");
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty()) << "a channel past the record is no channel";
}

TEST_F(InfanteryEntriesTest, FarFromPlayersAVehicleOrSoldierStepsAlongItsPathAtItsSpeed)
{
    FakePathSearches maps;
    maps.resources = 1;
    bool timedOut = false, noResource = false;
    ASSERT_TRUE(bot->initPathfinding(Pos3(300, 0, 300), PCPointAlt, 0.0f));
    // The start's area and the goal's own are no way points.
    maps.strategic = {FakePathSearches::Answer{
        false, false, {MapPos(100, 0, 100), MapPos(100, 0, 200), MapPos(100, 0, 300), MapPos(300, 0, 300)}}};
    // The scripted answer has to be in place before this call takes it up. Of its four positions
    // the first and last are dropped, leaving (100, 200) and (100, 300), hence the length of 2.
    bot->updatePathfinding(0.001, timedOut, &noResource);
    ASSERT_EQ(bot->getStrategicPathLength(), 2);

    const float dt = 1.0f / 30.0f;
    timer.timeIncrease = dt;
    EntryMoveToLight vehicle;
    EntryMoveToLightSoldier trooper;
    // With a top speed of 10 and a thirtieth of a second, a standing soldier moves 0.333, a
    // crouching one 0.167 and a lying one 0.083. The vehicle takes 0.65 of the full step whatever
    // the pose.
    const struct {
        BAPEntry* entry;
        int pose; // the soldier face's: 0 standing, 1 crouching, 2 lying, 9 none
        float moved;
        const char* flags;
    } steps[] = {
        {&vehicle, 0, 10.0f * 0.65f * dt, "ok/running"}, // 0.21667
        {&trooper, 0, 10.0f * dt, "ok/running"},
        {&trooper, 1, 10.0f * dt / 2, "ok/running"},
        {&trooper, 2, 10.0f * dt / 4, "ok/running"},
        {&trooper, 9, 0.0f, "failed/running"},
    };
    for (const auto& s : steps) {
        place(Pos3(100, 5, 100));
        body.pose = s.pose;
        // The move's own point is the origin, yet the body must go along +z. That shows the step
        // following the bot's strategic path towards (100, 200) and not the point held by the
        // move.
        BAPAMoveToDirect move(bot.get(), Pos3(0, 0, 0), 6.0f, 1.0f, nullptr, 0, 1, false);
        // A leftover turning status must be cleared by the step, even by the one that fails for
        // want of a pose.
        move.m_status = 1;
        EXPECT_EQ(run(*s.entry, &move), s.flags) << s.pose;
        const Pos3 now = body.m_matrix.getTranslation();
        EXPECT_NEAR(now.z - 100.0f, s.moved, 1e-5f) << s.pose; // the float spacing at 100
        EXPECT_EQ(now.x, 100.0f);
        EXPECT_EQ(now.y, 5.0f) << "flat ground keeps the height";
        EXPECT_EQ(body.m_matrix.getRow(2), Vec3(0, 0, 1)) << "facing along the path";
        EXPECT_EQ(move.m_status, 0);
    }
    EXPECT_NEAR(10.0f * 0.65f * dt, 0.21667f, 1e-5f);

    place(Pos3(100, 5, 100));
    BAPAMoveToDirect stop(bot.get(), Pos3(0, 0, 0), 6.0f, 1.0f, new Flag(true), 0, 1, false);
    EXPECT_EQ(run(vehicle, &stop), "ok/done");
    EXPECT_EQ(body.m_matrix.getTranslation(), Pos3(100, 5, 100));

    // A strategic position within a metre and a step is passed: the next one
    // leads, and past the last the goal itself.
    BAPAMoveToDirect move(bot.get(), Pos3(0, 0, 0), 6.0f, 1.0f, nullptr, 0, 1, false);
    // The loop ended with pose 9, with which the soldier's entry further down would fail without
    // moving.
    body.pose = 0;
    // The distance to (100, 200) is the root of 0.25 + 1, about 1.118: more than a metre, but less
    // than a metre plus the vehicle's step of 0.217. The position is therefore dropped and (100,
    // 300) leads.
    place(Pos3(100.5f, 5, 199.0f));
    EXPECT_EQ(run(vehicle, &move), "ok/running");
    EXPECT_EQ(bot->getStrategicPathLength(), 1);
    EXPECT_GT(body.m_matrix.getTranslation().z, 199.0f) << "on to (100, 300)";
    // Half a unit short of the last position, which is dropped too. The way to the goal is then
    // (200, 0.5), so nearly the whole step goes into x and z changes by less than 0.001.
    place(Pos3(100, 5, 299.5f));
    EXPECT_EQ(run(trooper, &move), "ok/running");
    EXPECT_EQ(bot->getStrategicPathLength(), 0);
    EXPECT_GT(body.m_matrix.getTranslation().x, 100.0f) << "on to the goal (300, 300)";
    EXPECT_NEAR(body.m_matrix.getTranslation().z, 299.5f, 0.01f);

    // A goal in the start's own strategic area leaves the strategic path
    // empty: the bot heads for the goal, and waits while its path is searched.
    place(Pos3(10, 5, 10));
    ASSERT_TRUE(bot->initPathfinding(Pos3(40, 0, 10), PCPoint, 0.0f));
    // Run before updatePathfinding, while the new search has no result: the soldier must hold its
    // place and keep the move running, not fail.
    EXPECT_EQ(run(trooper, &move), "ok/running");
    EXPECT_EQ(body.m_matrix.getTranslation(), Pos3(10, 5, 10)) << "no path yet";
    bot->updatePathfinding(0.001, timedOut, &noResource);
    ASSERT_EQ(bot->getStrategicPathLength(), 0);
    EXPECT_EQ(run(trooper, &move), "ok/running");
    EXPECT_NEAR(body.m_matrix.getTranslation().x, 10.0f + 10.0f * dt, 1e-5f);
}

} // namespace
} // namespace vhtest::ai

namespace vhtest::ai {
namespace {

TEST(InfanteryEntriesContent, TheDemoScriptGivesTheSoldierItsEntriesAtEveryLevelWithoutAWarning)
{
    AICommandRun run;
    // The recorder has to exist before the script runs, or the checks for warnings and errors at
    // the end would have nothing to look at.
    DebugRecorder debug;
    EXPECT_GT(runDemoAIScript(run, "infantry.con"), 5);
    auto* soldier = dynamic_cast<BAPInterpreter*>(core::IAISettings::instance->getPlanInterpreter(0));
    ASSERT_NE(soldier, nullptr);
    // The cast gives null both for an empty slot and for an entry of another type, so each of
    // these checks covers the two at once.
    EXPECT_NE(dynamic_cast<EntryInfanteryMoveTo*>(soldier->getEntry(BAPSTMoveTo, BLLFull)), nullptr);
    EXPECT_NE(dynamic_cast<EntryInfanteryMoveTo*>(soldier->getEntry(BAPSTMoveTo, BLLMedium)), nullptr)
        << "until the medium soldier entry exists";
    EXPECT_NE(dynamic_cast<EntryMoveToLightSoldier*>(soldier->getEntry(BAPSTMoveTo, BLLLight)), nullptr);
    EXPECT_NE(dynamic_cast<EntryInfanteryMoveToObject*>(soldier->getEntry(BAPSTMoveToObject, BLLFull)), nullptr);
    EXPECT_NE(dynamic_cast<EntryInfanteryResetControls*>(soldier->getEntry(BAPSTResetControls, BLLLight)), nullptr);
    EXPECT_NE(dynamic_cast<EntrySoldierPose*>(soldier->getEntry(BAPSTSoldierPose, BLLFull)), nullptr);
    auto* car = dynamic_cast<BAPInterpreter*>(core::IAISettings::instance->getPlanInterpreter(1));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getEntry(BAPSTMoveTo, BLLFull), nullptr) << "the soldier's entries are its own";
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTWarning).empty());
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

} // namespace
} // namespace vhtest::ai
