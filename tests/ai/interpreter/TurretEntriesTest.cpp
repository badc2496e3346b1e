// The look and aim entries of seats turned with the mouse or with keys, on a
// real bot whose equipment is a gun seat: what they store in the statement
// at every stop, the aim sample the shot record takes, and a key turret
// that settles on its target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ai/framework/AIConsole.h"
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/interpreter/EntryKeyTurretAimAt.h"
#include "ai/interpreter/EntryMouseTurretLookAt.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/SoldierBotFixture.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPLook.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakePlanBot.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Mat4;

// Turning errors in this file are in radians. Pi is also what a step leaves as the horizontal
// error when it has measured nothing, so a stopped or failed step can't be taken for one that is
// on target.
constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;

// An aim whose solution and straight line the test sets.
class ScriptedAim final : public BAPAAimAt {
public:
    // The condition goes straight into the statement's own field, where the entries look for a
    // reason to stop. With the default null the aim runs on without a break.
    explicit ScriptedAim(BAPCondition* breakCondition = nullptr) { m_breakCondition = breakCondition; }
    int getAimAtType() override { return AATObject; }
    // Every output is written even when solves is false, and the prediction is stored too. An
    // entry that used them without heeding the returned flag would aim along a stale solution, and
    // the tests would show it.
    bool getAimVec(const Mat4&, const Vec3&, const Vec3&, bool, const Vec3&, Vec3& out, float, float, float, float,
                   bool, Bot*) override
    {
        out = solution;
        m_aimingValid = solves;
        m_predictedPosition = predicted;
        return solves;
    }
    // As with the solution, the line is handed out whatever the result, so only the returned flag
    // tells the caller whether it may be used.
    bool getVectorToTarget(const Pos3&, Vec3& out) const override
    {
        out = line;
        return lineValid;
    }
    bool solves = true;
    Vec3 solution{0.0f, 0.0f, 1.0f};
    Pos3 predicted{1.0f, 2.0f, 3.0f};
    Vec3 line;
    bool lineValid = false;
};

// The bot's equipment is a gun seat: a record whose controls are the
// soldier's template and whose active weapon the test places.
class TurretEntriesTest : public SoldierBotFixture {
protected:
    // The records hold plain pointers to this fixture's members, so a test can change the weapon
    // or the armament afterwards and the next step sees it. The controls are read from the
    // soldier's information, so the base fixture must have made the soldier first.
    TurretEntriesTest()
    {
        armament.active = 0;
        armament.weapon = &weapon;
        seat.plugIns[IPKControlInfo] = &controls;
        seat.plugIns[IPKArmament] = &armament;
        bot->setCurrentEquipment(seat.handle);
    }

    FakeAIWeapon weapon;
    FakePIArmament armament;
    IPIControlInfo controls{resolveInformation(soldier->getInformation(1))};
    PlacedInformation seat{Pos3(100, 5, 100)};
};

// Rows for which the maker returns null are passed over. The minimum at the end keeps the loop
// from passing when hardly anything is made.
TEST_F(TurretEntriesTest, EveryEntryClassTheMakerKnowsServesTheTypeItsConsoleNameDoes)
{
    BAPEntryMaker maker;
    int made = 0;
    for (const AIConsole::EntryRow& row : AIConsole::entryRows()) {
        std::unique_ptr<BAPEntry> entry(maker.makeEntry(std::string(row.className), row.type));
        if (entry) {
            ++made;
            EXPECT_EQ(entry->getTargetId(), row.type) << row.name;
        }
    }
    // These four names are all asked for under the look type, whatever they do, so only their
    // existence is checked here and not the type they report.
    for (const char* name : {"EntryMouseTurretLookAt", "EntryMouseTurretAimAt", "EntryKeyTurretAimAt",
                             "EntryInfanteryMoveToDirection"}) {
        const std::unique_ptr<BAPEntry> entry(maker.makeEntry(name, BAPSTLookAt));
        EXPECT_TRUE(entry != nullptr) << name;
    }
    EXPECT_GE(made, 14);
}

TEST_F(TurretEntriesTest, ALookTurnsTheViewUntilItsBreakAndEveryStopThatDoesNotLookLeavesPi)
{
    EntryMouseTurretLookAt entry;
    // The direction has length 2 on purpose: the quarter turn comes out right only if the entry
    // scales it first. A target to the right gives a negative error and drives the look channel to
    // -1.
    auto* look = new BAPALookInDir(Vec3(2, 0, 0), 0.0f, new Flag(false), 0, 1);
    EXPECT_EQ(run(entry, look), "ok/running");
    EXPECT_EQ(look->m_remainingHorizontalError, -c_halfPi) << "made unit length: a quarter turn right";
    EXPECT_EQ(at(io::PIMouseLookX), -1.0f);
    EXPECT_EQ(look->m_cameraForward, cameraOf(bot.get()).getRow(2));

    // This direction is about 0.05 rad off straight ahead. Under a tolerance of 0.3 the channel
    // rests at zero, while the statement goes on running because only its break ends it.
    look->m_direction = Vec3(0.05f, 0.0f, 1.0f);
    look->m_lookParameter = 0.3f;
    EXPECT_EQ(run(entry, look), "ok/running") << "on its direction it still runs";
    EXPECT_EQ(at(io::PIMouseLookX), 0.0f) << "within the tolerance";
    EXPECT_LT(std::fabs(look->m_remainingHorizontalError), 0.3f);

    // Each pass uses a new statement and takes away one thing the step needs, or raises the break.
    // A break is a success that ends the step; a missing record or missing controls is a failure
    // that ends it.
    for (const char* stop : {"break", "no record", "no controls"}) {
        auto* fresh = new BAPALookInDir(Vec3(1, 0, 0), 0.0f, new Flag(stop == std::string("break")), 0, 1);
        if (stop == std::string("no record"))
            bot->setCurrentEquipment(999);
        if (stop == std::string("no controls"))
            seat.plugIns.erase(IPKControlInfo);
        // A value no step would leave by chance: if the entry cleared the channel on its way out,
        // the 0.5 would be gone.
        bot->getPlayerInput()->values[io::PIMouseLookX] = 0.5f;
        EXPECT_EQ(run(entry, fresh), stop == std::string("break") ? "ok/done" : "failed/done") << stop;
        EXPECT_EQ(fresh->m_remainingHorizontalError, c_pi) << stop;
        EXPECT_EQ(at(io::PIMouseLookX), 0.5f) << stop << ": nothing written";
        delete fresh;
        // Both are put back whichever one the pass removed, so that the next stop is tested on a
        // whole seat.
        seat.plugIns[IPKControlInfo] = &controls;
        bot->setCurrentEquipment(seat.handle);
    }

    // No object answers to this handle, so the look has no direction. Unlike a missing seat this
    // doesn't finish the statement, and a later step may try again.
    BAPALookAtObject gone(bot.get(), 12345, 0.0f, nullptr, 0, 1);
    EXPECT_EQ(run(entry, &gone), "failed/running") << "no direction: not ok, yet not finished";
    EXPECT_EQ(gone.m_remainingHorizontalError, c_pi);
    delete look;
}

TEST_F(TurretEntriesTest, AMouseTurretLooksAlongItsSolutionOrTheLineToItsTargetAndFailsWithoutEither)
{
    EntryMouseTurretAimAt entry;
    ScriptedAim aim;
    aim.solution = Vec3(1, 0, 0);
    EXPECT_EQ(run(entry, &aim), "ok/running");
    EXPECT_EQ(aim.m_remainingHorizontalError, -c_halfPi);
    EXPECT_EQ(aim.m_remainingVerticalError, 0.0f);
    EXPECT_EQ(at(io::PIMouseLookX), -1.0f);

    // No solution: the straight line, made unit length; straight behind it
    // turns round.
    aim.solves = false;
    // The line is scaled to (0, 0, -1), exactly behind. The mouse turret reports a quarter turn
    // for it, enough to drive the channel fully to one side, whereas the key turret further down
    // measures the same line as pi.
    aim.line = Vec3(0, 0, -40);
    aim.lineValid = true;
    EXPECT_EQ(run(entry, &aim), "ok/running");
    EXPECT_EQ(aim.m_remainingHorizontalError, -c_halfPi);
    EXPECT_EQ(at(io::PIMouseLookX), -1.0f);
    aim.line = Vec3(NAN, 0, 1);
    EXPECT_EQ(run(entry, &aim), "failed/done") << "a line that is no number is no line";
    EXPECT_EQ(aim.m_remainingHorizontalError, c_pi);

    aim.lineValid = false;
    // The step before already left pi here. Zeroing it first proves that this step writes the
    // value itself.
    aim.m_remainingHorizontalError = 0.0f;
    EXPECT_EQ(run(entry, &aim), "failed/done") << "the target has gone";
    EXPECT_EQ(aim.m_remainingHorizontalError, c_pi);

    aim.solves = true;
    aim.m_remainingHorizontalError = 0.0f;
    // The aim solves again, so the missing weapon is the only cause left for the failure.
    armament.weapon = nullptr;
    EXPECT_EQ(run(entry, &aim), "failed/done") << "no weapon";
    EXPECT_EQ(aim.m_remainingHorizontalError, c_pi);

    // The weapon is still missing at this point, yet the step ends as a success: the break is
    // looked at before the weapon is missed.
    ScriptedAim ended(new Flag(true));
    EXPECT_EQ(run(entry, &ended), "ok/done");
    EXPECT_EQ(ended.m_remainingHorizontalError, c_pi);

    // With the weapon back, the kind of aim alone can make the next two steps fail.
    armament.weapon = &weapon;
    BAPAAimAtPoint3d aircraft(Pos3(0, 0, 50), Pos3(), nullptr, 0, 1, 0.0f, 0.0f);
    EXPECT_EQ(run(entry, &aircraft), "failed/done") << "an aircraft's aim of the same type is not this entry's";
    EntryKeyTurretAimAt keys;
    EXPECT_EQ(run(keys, &aircraft), "failed/done");
}

TEST_F(TurretEntriesTest, TheShotRecordTakesTheAimForANewTargetAndItsFirstShotButNotForLaterShots)
{
    // One entry, one aim and one record serve all the steps, so each row starts from what the row
    // before left in the record.
    EntryMouseTurretAimAt entry;
    ScriptedAim aim;
    FireCorrectionData& record = *bot->getFireCorrectionData();
    record.m_tracking = false;
    // The order of the rows matters. The second shot solves along (0, 0, 1), but the record must
    // still hold (1, 0, 0) from the first. In the last row there is no solution, so the aim vector
    // comes from the straight line while the point stays at (1, 2, 3).
    const struct {
        const char* event;
        Vec3 solution;
        bool solves;
        Vec3 aimVector, targetPoint; // the record's after the step
    } steps[] = {
        {"none", Vec3(0, 0, 1), true, Vec3(), Vec3()},
        {"new target", Vec3(0, 1, 0), true, Vec3(0, 1, 0), Vec3(1, 2, 3)},
        {"first shot", Vec3(1, 0, 0), true, Vec3(1, 0, 0), Vec3(1, 2, 3)},
        {"second shot", Vec3(0, 0, 1), true, Vec3(1, 0, 0), Vec3(1, 2, 3)},
        {"new target", Vec3(0, 0, 1), false, Vec3(0, 0, 1), Vec3(1, 2, 3)},
    };
    int shot = 0;
    for (const auto& s : steps) {
        const std::string event = s.event;
        bool track = false;
        // A new target and a shot reach the record by different routes, one directly and one
        // through the bot's firing event. The count goes up before it is passed, so the first shot
        // carries 1 and the second 2.
        if (event == "new target")
            record.newTarget(seat.handle);
        else if (event != "none")
            bot->event_firing(track, ++shot, Vec3());
        aim.solution = s.solution;
        aim.solves = s.solves;
        aim.line = Vec3(0, 0, 1);
        aim.lineValid = true;
        // An unsolved aim still offers a prediction, here (7, 8, 9). Were it taken, the kept point
        // of the last row would change.
        aim.predicted = s.solves ? Pos3(1, 2, 3) : Pos3(7, 8, 9);
        EXPECT_EQ(run(entry, &aim), "ok/running") << event;
        EXPECT_EQ(record.m_fireAimVector, s.aimVector) << event;
        EXPECT_EQ(record.m_targetPoint, s.targetPoint) << event << ": without a solution the point is kept";
    }
}

// A key turret whose aim channels turn it at 1.5 rad/s, in yaw to the right
// and in pitch upwards, from straight ahead towards a target 1 rad to the
// right and 0.3 rad up.
TEST_F(TurretEntriesTest, AKeyTurretSettlesOnItsTargetWithItsChannelsInTheUnitRange)
{
    control->m_aimHorizontalControl = io::PIYaw;
    control->m_aimVerticalControl = io::PIPitch;
    control->m_rollSensitivity = control->m_pitchSensitivity = 1.0f;
    control->m_rollLookAhead = control->m_pitchLookAhead = 0.2f;
    control->m_rollScale = control->m_pitchScale = 1.0f;
    // Yaw turns from z towards x and pitch lifts towards y, so towards(0, 0) is (0, 0, 1) and
    // towards(c_halfPi, 0) points right.
    const auto towards = [](float yaw, float pitch) {
        return Vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    };
    // The rows are right, up and forward, at right angles to each other for any yaw and pitch. At
    // zero yaw and pitch they form the identity.
    const auto frame = [&](float yaw, float pitch) {
        Mat4 m;
        m.setRow(0, Vec3(std::cos(yaw), 0.0f, -std::sin(yaw)));
        m.setRow(1, Vec3(-std::sin(yaw) * std::sin(pitch), std::cos(pitch), -std::cos(yaw) * std::sin(pitch)));
        m.setRow(2, towards(yaw, pitch));
        return m;
    };
    EntryKeyTurretAimAt entry;
    ScriptedAim aim;
    aim.solution = towards(1.0f, 0.3f);
    float yaw = 0.0f, pitch = 0.0f;
    // The loop closes the control circuit: the weapon is placed, the entry answers with its
    // channels, and these turn the turret for the next step. A full channel moves it 1.5 / 30 =
    // 0.05 rad a step, so 1 rad takes at least 20 of the 150 steps.
    for (int step = 0; step < 150; ++step) {
        weapon.transformation = frame(yaw, pitch);
        ASSERT_EQ(run(entry, &aim), "ok/running");
        // Checked at every step and not just at the end, because an overshooting channel would
        // also spoil all the angles that follow from it.
        ASSERT_LE(std::fabs(at(io::PIYaw)), 1.0f);
        ASSERT_LE(std::fabs(at(io::PIPitch)), 1.0f);
        yaw += at(io::PIYaw) * 1.5f / 30.0f;
        pitch += at(io::PIPitch) * 1.5f / 30.0f;
    }
    EXPECT_NEAR(yaw, 1.0f, 0.01f) << "within five seconds";
    EXPECT_NEAR(pitch, 0.3f, 0.01f);
    EXPECT_NEAR(aim.m_remainingHorizontalError, 0.0f, 0.01f);
    EXPECT_NEAR(aim.m_remainingVerticalError, 0.0f, 0.01f);

    // Beyond a quarter turn the error is the true angle behind; a far line to
    // the target measures as the near one.
    weapon.transformation = Mat4();
    // Without a solution the entry measures the straight line, which lets the rows below set the
    // angle directly.
    aim.solves = false;
    aim.lineValid = true;
    // For (0.6, 0, -0.8) the expected size is 1.571 + 0.927 = 2.498 rad. An arcsine of the
    // sideways part alone would give 0.644, as if the target were ahead. The last row has length
    // 500 and scales to 0.6 sideways, so its distance drops out.
    const struct {
        Vec3 line;
        float horizontal;
    } measures[] = {
        {Vec3(0.6f, 0.0f, -0.8f), -(c_halfPi + std::acos(0.6f))},
        {Vec3(-0.6f, 0.0f, -0.8f), c_halfPi + std::acos(0.6f)},
        {Vec3(0.0f, 0.0f, -1.0f), c_pi},
        {Vec3(300.0f, 0.0f, 400.0f), -std::asin(0.6f)},
    };
    for (const auto& m : measures) {
        aim.line = m.line;
        EXPECT_EQ(run(entry, &aim), "ok/running");
        EXPECT_NEAR(aim.m_remainingHorizontalError, m.horizontal, 1e-5f) << m.line.x << " " << m.line.z;
    }

    // The step must neither write past the values nor fall back to the old yaw channel. It goes on
    // running and reports no error text.
    control->m_aimHorizontalControl = 60;
    bot->getPlayerInput()->values[io::PIYaw] = 0.5f;
    EXPECT_EQ(run(entry, &aim), "ok/running");
    EXPECT_EQ(at(io::PIYaw), 0.5f) << "a channel past the record is no channel";
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

} // namespace
} // namespace vhtest::ai
