// The aircraft entries on a real bot in an aircraft: their stops, the
// weapon's aim and its fall-backs, the line manoeuvre's circle states and
// the roll that follows its turns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/framework/AIConsole.h"
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/interpreter/EntryPlaneAimAt.h"
#include "ai/interpreter/EntryPlaneMoveTo.h"
#include "ai/interpreter/EntryPlaneMoveToDirection.h"
#include "ai/interpreter/EntryPlaneMoveToObject.h"
#include "ai/interpreter/EntryPlaneResetControls.h"
#include "ai/interpreter/EntryPlaneRoll.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/interpreter/PlaneBotFixture.h"

namespace vhtest::ai {
namespace {

// An aim whose solution and straight line the test sets.
class ScriptedAim final : public BAPAAimAt3d {
public:
    ScriptedAim(unsigned target, bool object) : BAPAAimAt3d(Vec3(), nullptr, 0, 1, 30.0f, 0.0f), m_target(target)
    {
        m_object = object;
    }
    int getAimAtType() override { return m_object ? BAPAAimAt::AATObject : BAPAAimAt::AATPoint; }
    unsigned getTargetHandle() const override { return m_target; }
    bool getVectorToTarget(const Pos3&, Vec3& out) const override
    {
        out = line;
        return lineValid;
    }
    bool getAimVec(const Mat4&, const Vec3&, const Vec3&, Vec3& out, float p, float, float, float, bool) override
    {
        precision = p;
        out = solution;
        return solves;
    }
    unsigned m_target;
    bool m_object;
    bool solves = true;
    Vec3 solution{0.0f, 0.0f, 1.0f};
    Vec3 line;
    bool lineValid = false;
    float precision = 0.0f;
};

class PlaneEntriesTest : public PlaneBotFixture {
protected:
    PlaneEntriesTest()
    {
        place(Mat4(), Pos3(100, 200, 100));
        fly(Vec3(0, 0, 40));
        bot->event_airborn();
    }
    // The flight law's channels for a wanted direction from here, with the
    // aiming rules and a throttle floor.
    FlightDemand expect(Vec3 direction, float floor, bool aiming, float shortfall)
    {
        FlightState s;
        s.transformation = own()->getTransformation();
        s.speed = 40.0f;
        s.minimum = 30.0f;
        s.shortfall = shortfall;
        s.throttleFloor = floor;
        s.aiming = aiming;
        return flightLaw(direction, s, 1.0f, 1.0f);
    }
};

TEST_F(PlaneEntriesTest, EveryAircraftNameMakesItsEntryAndPlaneRollTheRollEntry)
{
    BAPEntryMaker maker;
    int made = 0;
    for (const AIConsole::EntryRow& row : AIConsole::entryRows()) {
        if (std::string(row.name).rfind("Plane", 0) != 0)
            continue;
        const std::unique_ptr<BAPEntry> entry(maker.makeEntry(std::string(row.className), row.type));
        ASSERT_TRUE(entry != nullptr) << row.name;
        EXPECT_EQ(entry->getTargetId(), row.type) << row.name;
        ++made;
        if (std::string(row.name) == "PlaneRoll") {
            EXPECT_TRUE(dynamic_cast<EntryPlaneRoll*>(entry.get()) != nullptr);
        }
    }
    EXPECT_EQ(made, 6);
}

TEST_F(PlaneEntriesTest, AMoveFliesOnTheStepItsBreakHoldsAndFailsWithoutTheAircraft)
{
    EntryPlaneMoveTo entry;
    BAPAMoveTo3d held(bot.get(), Pos3(900, 200, 100), Pos3(), 50, 50, new Flag(true), 0, 30.0f, 1);
    EXPECT_EQ(run(entry, &held), "ok/done");
    EXPECT_FLOAT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_GT(at(io::PIYaw), 0.0f) << "the point lies to the right";

    BAPAMoveTo3d going(bot.get(), Pos3(100, 200, 900), Pos3(), 50, 50, new Flag(false), 0, 30.0f, 1);
    EXPECT_EQ(run(entry, &going), "ok/running");

    own()->removePlugIn(IPKMobile);
    bot->getPlayerInput()->values[io::PIThrottle] = 0.5f;
    EXPECT_EQ(run(entry, &going), "failed/running");
    EXPECT_EQ(run(entry, &held), "failed/done");
    EXPECT_EQ(at(io::PIThrottle), 0.5f);
    bot->setCurrentEquipment(0);
    EXPECT_EQ(run(entry, &going), "failed/done");
}

TEST_F(PlaneEntriesTest, AMoveToAnObjectEndsWhenItsRecordGoesAndWritesNothing)
{
    EntryPlaneMoveToObject entry;
    AIObject& other = make(Pos3(600, 150, 100));
    const unsigned target = other.getInformation(1);
    BAPAMoveTo3dObject move(target, 10, 0, 10, 30.0f, nullptr, 0, 1);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_GT(at(io::PIYaw), 0.0f);
    bot->getPlayerInput()->values[io::PIYaw] = 0.25f;
    move.m_target = 0; // the record is gone
    EXPECT_EQ(run(entry, &move), "failed/done");
    EXPECT_EQ(at(io::PIYaw), 0.25f);
}

TEST_F(PlaneEntriesTest, TheAimTakesTheWeaponsSolutionAndFallsBackToTheLineThenTheHeading)
{
    auto weaponTemplate = std::make_shared<WeaponTemplate>(6);
    FakeAIWeapon weapon{weaponTemplate.get()};
    auto* armament = new FakePIArmament;
    armament->active = 0;
    armament->weapon = &weapon;
    own()->addPlugIn(armament);
    // A ground target: a template without the air type.
    auto groundKind = std::make_shared<AITemplate>("tankAI");
    PlaceObject groundBody;
    groundBody.m_position = Pos3(100, 0, 400);
    groundBody.m_matrix.setTranslation(groundBody.m_position);
    AIObject* ground = groundKind->createAIObject(2, &groundBody);
    ground->setObject(&groundBody);
    ground->init();
    const unsigned groundTarget = ground->getInformation(1);
    const Vec3 right(1, 0, 0), down(0, -1, 0), ahead(0, 0, 1);
    const struct {
        const char* name;
        bool object, bombs, solves, lineValid;
        Vec3 solution, line, flown;
        float floor, precision;
        const char* result;
    } cases[] = {
        {"point, solved", false, false, true, false, right, {}, right, 1.0f, 0.5f, "ok/running"},
        {"point, along the line", false, false, false, true, {}, Vec3(30, 0, 40), Vec3(0.6f, 0, 0.8f), 1.0f, 0.5f,
         "ok/running"},
        {"point, short line: the heading", false, false, false, true, {}, Vec3(0.5f, 0, 0), ahead, 1.0f, 0.5f,
         "ok/running"},
        {"point, no line", false, false, false, false, {}, {}, {}, 1.0f, 0.5f, "failed/done"},
        {"ground, gun", true, false, true, false, down + ahead, {}, down + ahead, 0.5f, 0.75f, "ok/running"},
        {"ground, bomb flattened", true, true, true, false, Vec3(3, -9, 4), {}, Vec3(0.6f, 0, 0.8f), 0.5f, 0.75f,
         "ok/running"},
        {"ground, bomb straight down", true, true, true, true, down, Vec3(0, -200, 50), ahead, 0.5f, 0.75f,
         "ok/running"},
    };
    EntryPlaneAimAt entry;
    for (const auto& c : cases) {
        weaponTemplate->m_indirect = c.bombs;
        ScriptedAim aim(groundTarget, c.object);
        aim.solves = c.solves;
        aim.solution = c.solution;
        aim.line = c.line;
        aim.lineValid = c.lineValid;
        io::PlayerInput& input = *bot->getPlayerInput();
        input.values[io::PIPitch] = input.values[io::PIYaw] = 0.125f;
        EXPECT_EQ(run(entry, &aim), c.result) << c.name;
        if (std::string(c.result) != "ok/running") {
            EXPECT_EQ(at(io::PIYaw), 0.125f) << c.name;
            continue;
        }
        EXPECT_FLOAT_EQ(aim.precision, c.precision) << c.name;
        // Level at 200 over flat ground: far above the minimum of 30.
        const FlightDemand want = expect(c.flown, c.floor, true, 2.0f * (30.0f - 200.0f));
        EXPECT_FLOAT_EQ(at(io::PIThrottle), want.throttle) << c.name;
        EXPECT_NEAR(at(io::PIPitch), want.pitch, 1e-5f) << c.name;
        EXPECT_NEAR(at(io::PIYaw), want.yaw, 1e-5f) << c.name;
    }
    armament->weapon = nullptr;
    ScriptedAim aim(groundTarget, false);
    EXPECT_EQ(run(entry, &aim), "failed/done") << "no weapon";
    ground->release();
}

TEST(LineApproachTest, TheCirclesDecideBetweenTurningOnHeadingForTheLineAndFlyingIt)
{
    const Vec3 north(0, 0, 1);
    // The own circle's centre lies 80 to the right (+x) of the aircraft.
    const auto lineAt = [](float degrees) {
        const float a = degrees * 0.017453292f;
        return Vec3(std::sin(a), 0, std::cos(a));
    };
    // A line whose circle coincides with the own one: state 2, along the circle.
    LineApproach on = approachLine(Pos3(0, 100, 0), north, Pos3(3, 100, 0), north, 0);
    EXPECT_EQ(on.state, 2);
    EXPECT_NEAR(on.steering.x, 1.0f, 1e-6f);
    EXPECT_NEAR(on.steering.z, 0.0f, 1e-6f);
    // A line whose circle lies far ahead is not yet square to the side: keep turning.
    LineApproach square = approachLine(Pos3(0, 100, 0), north, Pos3(0, 100, 1000), north, 0);
    EXPECT_EQ(square.state, 0) << "the second circle lies ahead, not at the side";
    // One square to the side (k = 0) is headed for, up to 10.5 degrees off
    // that; once heading for it, the aircraft stays so.
    for (const auto& c : {std::pair{0.0f, 1}, std::pair{10.4f, 1}, std::pair{10.6f, 0}, std::pair{45.0f, 0}}) {
        // The second circle's centre at bearing 90 + c from the own centre.
        const Vec3 e = lineAt(90.0f + c.first) * 500.0f;
        const Vec3 d = north; // its centre is 80 to the right of the point, as the own one is
        const Pos3 point(e.x, 100, e.z);
        const LineApproach a = approachLine(Pos3(0, 100, 0), north, point, d, 0);
        EXPECT_EQ(a.state, c.second) << c.first;
        EXPECT_EQ(approachLine(Pos3(0, 100, 0), north, point, d, 1).state, 1) << c.first;
    }
}

TEST_F(PlaneEntriesTest, TheLineManoeuvreWritesTheFixedChannelsAndKeepsItsForward)
{
    EntryPlaneMoveToDirection entry;
    BAPAMoveTo3dDirection move(Pos3(100, 200, 2000), 50, 50, Vec3(0, 0, 1), new Flag(false), 0, 30.0f, 1);
    EXPECT_EQ(run(entry, &move), "ok/running");
    EXPECT_FLOAT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_EQ(move.m_lastAxes[0], Vec3(0, 0, 1));
    EXPECT_TRUE(std::isfinite(at(io::PIRoll)) && std::isfinite(at(io::PIPitch)));
    bot->setCurrentEquipment(0);
    EXPECT_EQ(run(entry, &move), "failed/done");
}

TEST_F(PlaneEntriesTest, TheLineManoeuvreClimbsOutOnlyWhenTheAltitudeAheadFallsShortByMoreThanATenth)
{
    // The line's point 50 above the aircraft whatever its height, so only
    // the altitude decides: at 27 of a minimum of 30 it is still enough.
    const auto channelsAt = [&](float height) {
        place(Mat4(), Pos3(100, height, 100));
        io::PlayerInput& input = *bot->getPlayerInput();
        input.values[io::PIYaw] = input.values[io::PIPitch] = input.values[io::PIRoll] = 0.0f;
        EntryPlaneMoveToDirection entry;
        BAPAMoveTo3dDirection move(Pos3(100, height + 50, 2000), 50, 50, Vec3(1, 0, 0), nullptr, 0, 30.0f, 1);
        run(entry, &move);
        return std::vector<float>{at(io::PIYaw), at(io::PIPitch), at(io::PIRoll)};
    };
    const std::vector<float> high = channelsAt(100.0f);
    EXPECT_EQ(channelsAt(27.0f), high);
    EXPECT_NE(channelsAt(26.0f), high);
}

TEST_F(PlaneEntriesTest, ARollMovesItsTargetOnByATurnWhenTheAngleWrapsAndKeepsTheAttitude)
{
    EntryPlaneRoll entry;
    BAPARoll3d roll(bot.get(), 1, 4.712389f, 50.0f, new Flag(false), 0, 100.0f, 1);
    EXPECT_EQ(roll.m_startUp, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(roll.m_altitude, 100.0f);
    // Measured against the start's up axis, the angle runs down from just
    // below a full turn (6.2) past 0 to -0.1: it went round.
    const float a62 = 2.0f * 3.1415927f - 6.2f;
    roll.m_previousRight = Vec3(std::cos(a62), -std::sin(a62), 0.0f);
    Mat4 m;
    m.setRow(0, Vec3(std::cos(0.1f), std::sin(0.1f), 0.0f));
    m.setRow(1, Vec3(-std::sin(0.1f), std::cos(0.1f), 0.0f));
    place(m, Pos3(100, 200, 100));
    EXPECT_EQ(run(entry, &roll), "ok/running");
    EXPECT_NEAR(roll.m_rollValue, 4.712389f - 6.2831855f, 1e-5f);
    EXPECT_EQ(roll.m_previousRight, m.getRow(0));
    EXPECT_EQ(roll.m_previousUp, m.getRow(1));
    // A second step from there does not wrap again.
    EXPECT_EQ(run(entry, &roll), "ok/running");
    EXPECT_NEAR(roll.m_rollValue, 4.712389f - 6.2831855f, 1e-5f);
}

TEST_F(PlaneEntriesTest, AResetClearsOneChannelOrTheGroups)
{
    EntryPlaneResetControls entry;
    io::PlayerInput& input = *bot->getPlayerInput();
    input.values[io::PIFire] = input.values[io::PIThrottle] = 1.0f;
    BAPAResetControls one(io::PIFire, 1);
    EXPECT_EQ(run(entry, &one), "ok/done");
    EXPECT_EQ(at(io::PIFire), 0.0f);
    BAPAResetControls groups(true, true, true, 1);
    EXPECT_EQ(run(entry, &groups), "ok/done");
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "in flight";
}

TEST_F(PlaneEntriesTest, AnAircraftWithoutFlightControlsFailsItsMoveAndIsToldOnce)
{
    EntryPlaneMoveTo move;
    BAPAMoveTo3d going(bot.get(), Pos3(100, 200, 900), Pos3(), 50, 50, new Flag(false), 0, 30.0f, 1);
    // A ground vehicle's controls: no channel for pitch or roll.
    own()->removePlugIn(IPKControlInfo);
    ASSERT_TRUE(own()->addPlugIn(new IPIControlInfo(own())));
    bot->getPlayerInput()->values[io::PIThrottle] = 0.5f;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(run(move, &going), "failed/running") << i;
    EXPECT_EQ(at(io::PIThrottle), 0.5f) << "nothing written";
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning),
              std::vector<std::string>{"PlaneControl: no control template in AI template " + aiTemplate->getName()});
}

} // namespace
} // namespace vhtest::ai
