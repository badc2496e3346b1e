// The car, tank and boat entries on a real bot over a vehicle's AI object:
// driving a move statement's path, moves to objects that never end by
// arriving, releasing channels, the tank's turn and direction moves, the
// boat's station keeping and its approach to a line; and whatever the
// templates hold, only finite values in the bot's channels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ai/core/IAISettings.h"
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/interpreter/DemoAIScript.h"
#include "ai/interpreter/BoatControl.h"
#include "ai/interpreter/EntryBoat.h"
#include "ai/interpreter/EntryCar.h"
#include "ai/interpreter/EntryTank.h"
#include "ai/interpreter/VehicleBotFixture.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "support/AICommandRun.h"
#include "support/ScriptedLine.h"

namespace vhtest::ai {
namespace {

class VehicleEntriesTest : public VehicleBotFixture {
protected:
    // The break condition starts out false, so a move from here keeps running until a test sets
    // that Flag through m_breakCondition. x and z are ground coordinates. The tests treat (100,
    // 100) as the bot's own place, so (100, 120) lies 20 ahead along z.
    std::unique_ptr<BAPAMoveToDirect> straight(float x, float z, bool emergency = false)
    {
        return std::make_unique<BAPAMoveToDirect>(bot.get(), Pos3(x, 0, z), 10.0f, 1.0f, new Flag(false), 0, 1,
                                                  emergency);
    }
};

// A move along a direction from the test's points, never broken off.
class LineMove final : public ScriptedLine {
public:
    // turnOnly may be null, which leaves the line without a turn-only condition. The tank test
    // passes a Flag that is true to turn without any points.
    LineMove(const Vec3& direction, BAPCondition* turnOnly) : ScriptedLine(direction, new Flag(false), turnOnly) {}
};

TEST_F(VehicleEntriesTest, EveryVehicleEntryClassIsMadeForItsStatementType)
{
    // Each class name goes with the statement type its entry must report from getTargetId. The
    // car, tank and boat share the move and reset types, so the name alone picks the vehicle, and
    // EntryTankTurnTo is the one row for BAPSTTurn.
    const struct {
        const char* name;
        BAPStatementType type;
    } classes[] = {
        {"EntryCarMoveTo", BAPSTMoveTo},           {"EntryCarMoveToObject", BAPSTMoveToObject},
        {"EntryCarMoveToDirection", BAPSTMoveToDirection}, {"EntryCarResetControls", BAPSTResetControls},
        {"EntryTankMoveTo", BAPSTMoveTo},          {"EntryTankMoveToObject", BAPSTMoveToObject},
        {"EntryTankMoveToDirection", BAPSTMoveToDirection}, {"EntryTankResetControls", BAPSTResetControls},
        {"EntryTankTurnTo", BAPSTTurn},            {"EntryBoatMoveTo", BAPSTMoveTo},
        {"EntryBoatMoveToObject", BAPSTMoveToObject}, {"EntryBoatMoveToDirection", BAPSTMoveToDirection},
        {"EntryBoatResetControls", BAPSTResetControls},
    };
    BAPEntryMaker maker;
    for (const auto& c : classes) {
        // The unique_ptr takes over the raw pointer that makeEntry returns. The assertion after it
        // stops the test at an unknown name, before the null entry would be used.
        std::unique_ptr<BAPEntry> entry(maker.makeEntry(c.name, c.type));
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->getTargetId(), c.type) << c.name;
    }
}

TEST_F(VehicleEntriesTest, ACarDrivesItsPathReleasesTheSteeringAtAPointAndFailsWithoutARecord)
{
    EntryCarMoveTo entry;
    // The target lies 20 straight ahead of the standing car, so the first step gives full throttle
    // and no steering.
    auto move = straight(100, 120);
    EXPECT_EQ(run(entry, move.get()), "ok/running");
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_EQ(at(io::PIYaw), 0.0f);

    move->m_targetXZ = Pos2(120, 100); // square to the right: full lock
    EXPECT_EQ(run(entry, move.get()), "ok/running");
    EXPECT_EQ(at(io::PIYaw), -1.0f) << "standing, so not moving the way wanted: the steering acts reversed";
    // The target stays square to the right and just the velocity changes. That alone flips the
    // lock from -1 to 1, so the sign of the yaw depends on how the car is rolling and not on the
    // target only.
    moving(Vec3(0, 0, 1));
    EXPECT_EQ(run(entry, move.get()), "ok/running");
    EXPECT_EQ(at(io::PIYaw), 1.0f) << "rolling forwards";
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "creeping";

    // A target 0.05 to the side counts as reached, so steering and throttle both drop to 0. The
    // step still reports running, because a reached point ends the move only at the end of the
    // path. The assertion below makes sure the path is not at its end.
    move->m_targetXZ = Pos2(100.05f, 100);
    ASSERT_FALSE(bot->reachedEndOfPath());
    EXPECT_EQ(run(entry, move.get()), "ok/running") << "a point short of the path's end";
    EXPECT_EQ(at(io::PIYaw), 0.0f);
    EXPECT_EQ(at(io::PIThrottle), 0.0f);
    // Here the distance is exactly zero, so there is no direction to steer by. The step must still
    // succeed.
    move->m_targetXZ = Pos2(100, 100);
    EXPECT_EQ(run(entry, move.get()), "ok/running") << "standing on the point";

    // A true break condition ends the step as done and successful, even with the path unfinished.
    // The cast holds because straight() puts a Flag there. The value goes back to false
    // afterwards, so that the later results come from their own causes.
    static_cast<Flag*>(move->m_breakCondition)->value = true;
    EXPECT_EQ(run(entry, move.get()), "ok/done");
    static_cast<Flag*>(move->m_breakCondition)->value = false;

    EntryCarMoveToObject toObject;
    // No record exists for the id 12345, and a car's step fails on that. The boat test gives its
    // entry the same statement and expects ok/done instead.
    BAPAMoveToObjectFinding follow(bot.get(), 12345, 1.0f, 6.0f, 1.0f, nullptr, 0, 1, false, nullptr, 0.0f);
    EXPECT_EQ(run(toObject, &follow), "failed/done") << "no target record";
    EXPECT_EQ(run(toObject, move.get()), "failed/done") << "not a move to an object";

    EntryCarMoveToDirection direction;
    LineMove line(Vec3(0, 0, 1), nullptr);
    EXPECT_EQ(run(direction, &line), "failed/done") << "no car moves along a direction";

    // This strips the vehicle that the steps above drive, so it has to come last. A missing
    // plug-in ends the move as failed/done, unlike controls that are present but lead to no
    // template, which leave it failed/running.
    own()->removePlugIn(IPKControlInfo);
    EXPECT_EQ(run(entry, move.get()), "failed/done") << "no controls";
    bot->setCurrentEquipment(999);
    EXPECT_EQ(run(entry, move.get()), "failed/done") << "no record of its own";
}

TEST_F(VehicleEntriesTest, AResetReleasesOneChannelOrItsGroupsInOneStep)
{
    EntryCarResetControls car;
    EntryTankResetControls tank;
    for (BAPEntry* entry : {static_cast<BAPEntry*>(&car), static_cast<BAPEntry*>(&tank)}) {
        // The channels start at 0.5 so that a released one, at 0, differs from an untouched one,
        // still at 0.5. They are set again for each entry, because the car's resets would
        // otherwise hide what the tank's do.
        for (io::PlayerInputMap c : {io::PIYaw, io::PIThrottle, io::PIMouseLookX, io::PIFire, io::PIMenuSelect4})
            bot->getPlayerInput()->values[c] = 0.5f;
        BAPAResetControls one(io::PIThrottle, 1);
        EXPECT_EQ(run(*entry, &one), "ok/done");
        EXPECT_EQ(at(io::PIThrottle), 0.0f);
        EXPECT_EQ(at(io::PIYaw), 0.5f);
        // With true, false, true the yaw and the fire channel are released and the mouse look is
        // left alone. The throttle is already 0 from the single reset before.
        BAPAResetControls groups(true, false, true, 1);
        EXPECT_EQ(run(*entry, &groups), "ok/done");
        EXPECT_EQ(at(io::PIYaw), 0.0f);
        EXPECT_EQ(at(io::PIFire), 0.0f);
        EXPECT_EQ(at(io::PIMouseLookX), 0.5f) << "the look group was not asked for";
        EXPECT_EQ(at(io::PIMenuSelect4), 0.5f) << "not a car's button";
    }
}

TEST_F(VehicleEntriesTest, ATanksEmergencyMoveSteersWithSixtyDegreesAndKeepsItsSpeedAndFacing)
{
    EntryTankMoveTo entry;
    const float fifty = 50.0f * 3.14159265f / 180.0f;
    for (bool emergency : {false, true}) {
        // The point is 20 away at 50 degrees to the right of the z axis, about (115.3, 112.9). An
        // ordinary move answers that angle with full lock, 1. The emergency move writes the angle
        // itself in radians, about 0.873.
        auto move = straight(100 + 20 * std::sin(fifty), 100 + 20 * std::cos(fifty), emergency);
        moving(Vec3(0, 0, 1.5f));
        EXPECT_EQ(run(entry, move.get()), "ok/running");
        EXPECT_NEAR(at(io::PIYaw), emergency ? fifty : 1.0f, 1e-5f) << emergency;
        // The step stores the facing and the speed in the statement, with or without the emergency
        // flag. The velocity (0, 0, 1.5) gives the speed 1.5.
        EXPECT_EQ(move->m_entryDirection, Vec2(0, 1));
        EXPECT_FLOAT_EQ(move->m_entryValue, 1.5f);
    }
}

TEST_F(VehicleEntriesTest, ATankTurnsOnTheSpotTowardsItsDirectionAndStandsOnceAligned)
{
    EntryTankTurnTo entry;
    // The turn is the expected yaw: -1 to the left, 1 to the right, 0 when aligned. Straight
    // behind could go either way, and the angle pi is settled as left. 1.7453293 is 100 degrees in
    // radians. The last row is about 0.01 radians off, inside the 0.1 given to the statement.
    const struct {
        Vec3 direction;
        float turn;
        const char* why;
    } cases[] = {
        {Vec3(0, 0, -1), -1, "straight behind: pi"},
        {Vec3(std::sin(1.7453293f), 0, std::cos(1.7453293f)), 1, "100 degrees to the right"},
        {Vec3(-1, 0, 0), -1, "square to the left"},
        {Vec3(0.01f, 0, 1), 0, "aligned within the tolerance"},
    };
    for (const auto& c : cases) {
        BAPATurnTowardsDirection turn(c.direction, 0.1f, new Flag(false), 0, 1);
        // Starting at 0.5 shows that the step writes the throttle in both outcomes: 1 while the
        // tank turns and 0 once it is aligned.
        bot->getPlayerInput()->values[io::PIThrottle] = 0.5f;
        // An aligned tank still reports running, because the statement's condition is a Flag that
        // stays false. Facing the direction does not end the turn by itself.
        EXPECT_EQ(run(entry, &turn), "ok/running") << c.why;
        EXPECT_EQ(at(io::PIYaw), c.turn) << c.why;
        EXPECT_EQ(at(io::PIThrottle), c.turn == 0 ? 0.0f : 1.0f) << c.why;
        EXPECT_EQ(turn.m_entryVector, Vec3(0, 0, 1));
    }
}

TEST_F(VehicleEntriesTest, ATankAlongADirectionTurnsHardUntilItsWayLiesAheadAgain)
{
    EntryTankMoveToDirection entry;
    LineMove move(Vec3(0, 0, 1), nullptr);
    // The first point is 30 straight ahead, so no hard turn is needed. One LineMove serves all the
    // steps down to the failure, since m_turnHard is kept in the statement and its change from
    // step to step is what is tested.
    move.first = Pos2(100, 130);
    move.second = Pos2(110, 160);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_FALSE(move.m_turnHard);
    EXPECT_EQ(move.m_lastFacing, Vec2(0, 1));

    move.first = Pos2(101, 80); // behind
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_TRUE(move.m_turnHard);
    // The point is 2 to the right and 30 ahead, about 4 degrees off, which is well inside the 20
    // degrees that end the hard turn.
    move.first = Pos2(102, 130);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_FALSE(move.m_turnHard) << "ahead within 20 degrees";

    move.first = Pos2(100, 102); // within the reach of 4: the next points are taken
    // The point just set is 2 away, so the entry needs the following pair. With that pair marked
    // invalid there is nothing left to drive to, and the move fails.
    move.secondValid = false;
    EXPECT_EQ(run(entry, &move), "failed/done");

    auto* turnOnly = new Flag(true);
    // The direction points behind and to the right, about 143 degrees from the facing. With the
    // turn-only condition true the step succeeds, though the test sets no points on this line.
    LineMove spin(Vec3(0.6f, 0, -0.8f), turnOnly);
    EXPECT_EQ(run(entry, &spin), "ok/running") << "turning only needs no points";
    EXPECT_TRUE(allFinite());
}

TEST_F(VehicleEntriesTest, ABoatStopsAtItsPointKeepsStationByAnObjectAndResetsUntilStopped)
{
    EntryBoatMoveTo entry;
    auto move = straight(100, 140);
    EXPECT_EQ(run(entry, move.get()), "ok/running");
    EXPECT_GT(at(io::PIThrottle), 0.0f);

    move->m_targetXZ = Pos2(100.05f, 100);
    // The boat is at its point but still moving at 2, so the step brakes with reverse throttle,
    // and the value goes below -1. At 0.5 it counts as stopped and the throttle returns to 0.
    moving(Vec3(0, 0, 2));
    EXPECT_EQ(run(entry, move.get()), "ok/running") << "not stopped yet";
    EXPECT_LT(at(io::PIThrottle), -1.0f);
    moving(Vec3(0, 0, 0.5f));
    EXPECT_EQ(run(entry, move.get()), "ok/running") << "stopped short of the path's end";
    EXPECT_EQ(at(io::PIThrottle), 0.0f);

    EntryBoatMoveToObject toObject;
    BAPAMoveToObjectFinding follow(bot.get(), 12345, 1.0f, 6.0f, 1.0f, nullptr, 0, 1, false, nullptr, 0.0f);
    EXPECT_EQ(run(toObject, &follow), "ok/done") << "the object is gone: nothing left to do";

    EntryBoatResetControls reset;
    // Resetting a group takes as long as the boat needs to stop: running at speed 2, done at 0.9.
    // Resetting a single channel, further down, is done in one step even at speed 2.
    BAPAResetControls steering(true, false, false, 1);
    moving(Vec3(0, 0, 2));
    EXPECT_EQ(run(reset, &steering), "ok/running");
    moving(Vec3(0, 0, 0.9f));
    EXPECT_EQ(run(reset, &steering), "ok/done");
    BAPAResetControls one(io::PIMenuSelect5, 1);
    moving(Vec3(0, 0, 2));
    EXPECT_EQ(run(reset, &one), "ok/done") << "one channel takes one step";

    own()->removePlugIn(IPKControlInfo);
    EXPECT_EQ(run(entry, move.get()), "failed/done");
}

TEST_F(VehicleEntriesTest, ABoatApproachesALineOnItsTurningCircle)
{
    EntryBoatMoveToDirection entry;
    // The boat faces along the line in each case, so the place of the point alone decides the
    // state: 30 ahead gives 1, 50 to the side gives 0 and the boat's own place gives 2.
    const struct {
        Pos2 point;
        int approach;
        const char* why;
    } cases[] = {
        {Pos2(100, 130), 1, "the circles meet ahead: steer along the line"},
        {Pos2(150, 100), 0, "far to the side: a hard turn"},
        {Pos2(100, 100), 2, "on the line"},
    };
    for (const auto& c : cases) {
        // The approach state is kept in the statement, so each case takes a new one and cannot
        // inherit the state of the case before.
        LineMove move(Vec3(0, 0, 1), nullptr);
        move.first = c.point;
        EXPECT_EQ(run(entry, &move), "ok/running") << c.why;
        EXPECT_EQ(move.m_approachState, c.approach) << c.why;
        EXPECT_EQ(move.m_lastFacing, Vec2(0, 1));
    }
    // A turning radius of zero leaves no circle to approach on. The step must still succeed and
    // write finite numbers.
    mobile->m_turnRadius = 0.0f;
    LineMove move(Vec3(0, 0, 1), nullptr);
    move.first = Pos2(100, 100);
    EXPECT_EQ(run(entry, &move), "ok/running") << "no turning circle";
    EXPECT_TRUE(allFinite());
}

// Whatever a template holds, the entries leave the server serving and
// every channel a number.
TEST_F(VehicleEntriesTest, NaNOrHugeTemplateValuesLeaveOnlyFiniteChannels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The rows cover values that are not numbers, infinite, huge, negative and tiny. Some mix
    // extremes, such as a huge speed with a turning radius of zero, where a division or a product
    // can leave the finite range.
    const struct {
        float maxSpeed, turnRadius, fallOff, radius;
        int vehicleNumber;
    } values[] = {
        {nan, nan, nan, nan, -1}, {inf, inf, inf, inf, 99},    {1e30f, 0.0f, 1e30f, 1e30f, 1},
        {-5.0f, -1.0f, -1.0f, 0.0f, 2}, {1e-30f, 1e30f, 0.0f, 1e-30f, -7},
    };
    // The targets lie ahead, behind, to the right and slightly back, to the left, and 0.01 away,
    // where the direction comes from a tiny difference.
    const Pos2 targets[] = {Pos2(100, 130), Pos2(100, 70), Pos2(140, 95), Pos2(60, 100), Pos2(100, 100.01f)};
    // The last speed is finite, but its square, 1e60, overflows a float. A length worked out from
    // it would be infinite.
    const Vec3 speeds[] = {Vec3(), Vec3(0, 0, 5), Vec3(0, 0, -3), Vec3(nan, 0, 1), Vec3(1e30f, 0, 1e30f)};
    EntryCarMoveTo car;
    EntryTankMoveTo tank;
    EntryBoatMoveTo boat;
    EntryTankMoveToDirection tankLine;
    EntryBoatMoveToDirection boatLine;
    for (const auto& t : values) {
        mobile->m_maxSpeed = t.maxSpeed;
        mobile->m_turnRadius = t.turnRadius;
        mobile->m_vehicleNumber = t.vehicleNumber;
        control->m_maxSpeedBumpinessFallOff = t.fallOff;
        physical->m_radius = t.radius;
        for (BAPEntry* entry : {static_cast<BAPEntry*>(&car), static_cast<BAPEntry*>(&tank),
                                static_cast<BAPEntry*>(&boat)}) {
            auto move = straight(0, 0);
            for (const Vec3& v : speeds)
                for (const Pos2& target : targets) {
                    // The second vector is made of the same components, so the NaN and the huge
                    // values arrive there as well. The result of the run is ignored: a step may
                    // fail here, as long as the channels stay finite.
                    moving(v, Vec3(0, v.z, v.x));
                    move->m_targetXZ = target;
                    run(*entry, move.get());
                    ASSERT_TRUE(allFinite()) << t.maxSpeed << " " << t.turnRadius << " status " << move->m_status;
                }
        }
        LineMove line(Vec3(nan, 0, 1), nullptr);
        line.first = Pos2(100, 130);
        line.second = Pos2(1e30f, 0);
        for (BAPEntry* entry : {static_cast<BAPEntry*>(&tankLine), static_cast<BAPEntry*>(&boatLine)}) {
            run(*entry, &line);
            EXPECT_TRUE(allFinite());
        }
    }
    // The flag is read once at the end and so covers the probes of all the runs above.
    EXPECT_TRUE(terrain.finite) << "no probe at a point that is no number";
}

TEST(VehicleEntriesContent, TheDemoCarScriptInstallsItsEntriesWithoutAWarning)
{
    AICommandRun run;
    DebugRecorder debug;
    const int lines = runDemoAIScript(run, "car.con");
    EXPECT_GE(lines, 4);
    // Interpreter 1 holds the car's entries and 0 the soldier's. The cast gives null for a missing
    // interpreter as well as for one of another type, and the assertion catches both.
    auto* car = dynamic_cast<BAPInterpreter*>(core::IAISettings::instance->getPlanInterpreter(1));
    ASSERT_NE(car, nullptr);
    for (BotLodLevel level : {BLLFull, BLLMedium, BLLLight}) {
        EXPECT_NE(dynamic_cast<EntryCarMoveTo*>(car->getEntry(BAPSTMoveTo, level)), nullptr) << level;
        EXPECT_NE(dynamic_cast<EntryCarMoveToObject*>(car->getEntry(BAPSTMoveToObject, level)), nullptr) << level;
        EXPECT_NE(dynamic_cast<EntryCarResetControls*>(car->getEntry(BAPSTResetControls, level)), nullptr) << level;
    }
    auto* soldier = dynamic_cast<BAPInterpreter*>(core::IAISettings::instance->getPlanInterpreter(0));
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getEntry(BAPSTMoveTo, BLLFull), nullptr) << "the car's entries are its own";
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTWarning).empty());
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

TEST_F(VehicleEntriesTest, ACarWhoseControlsLeadToNoTemplateFailsItsMoveAndIsToldOnce)
{
    EntryCarMoveTo car;
    EntryTankMoveTo tank;
    auto move = straight(100, 120);
    // Controls of no object: nothing says which channels drive.
    own()->removePlugIn(IPKControlInfo);
    ASSERT_TRUE(own()->addPlugIn(new IPIControlInfo(nullptr)));
    bot->getPlayerInput()->values[io::PIThrottle] = 0.5f;
    // Two entries with two steps each make four failures, yet the warning list below must hold
    // exactly one text. The two kinds of vehicle therefore share the one warning.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run(car, move.get()), "failed/running") << i;
        EXPECT_EQ(run(tank, move.get()), "failed/running") << i;
    }
    EXPECT_EQ(at(io::PIThrottle), 0.5f) << "nothing written";
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning),
              std::vector<std::string>{"CarControl: no control template in AI template " + aiTemplate->getName()});
    // Without the statement it would steer by, a boat's step fails too.
    EXPECT_FALSE(BoatControl::speedControl(own(), Vec2(0, 1), 1.0f, 0.0f, nullptr, 10.0f, bot->getPlayerInput(), 0.0f));
}

} // namespace
} // namespace vhtest::ai
