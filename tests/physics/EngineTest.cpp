/*
 * Checks an engine in its two halves: the vehicle part, which takes messages, driver input and
 * updates, and its physics node, which holds speed, gear, wheel load and thrust. Most tests set
 * fields on both halves directly, run one update and compare the node's fields. The propeller test
 * steps the node alone and reads the pushes that the fake root node recorded. The fixture's
 * template is shared by the engines of a test and is read live, so a change to it after attaching
 * still takes effect.
 */
#include <cmath>

#include "physics/Engine.h"
#include "physics/EngineTemplate.h"
#include "physics/PhysicsEngine.h"
#include "physics/VehiclePartsFixture.h"

namespace vhtest::physicstest {
namespace {

class EngineTest : public VehiclePartsTest {
protected:
    EngineTest()
    {
        m_engineTemplate = part<EngineTemplate>("Engine", "engine");
        // Angles are set by the tests, not moved by input.
        m_engineTemplate->m_maxSpeed = Vec3(0.0f, 0.0f, 0.0f);
        // The roll range is the scale of the throttle: the angle's z over 40 gives it, so 40 is
        // full and 20 is half.
        m_engineTemplate->m_maxRotation = Vec3(30.0f, 0.0f, 40.0f);
    }

    // Each call attaches a new engine, on a new vehicle if none is given, so table rows do not
    // inherit speed, heat or gear from each other.
    Engine* engine(FakeVehicleObject* root = nullptr)
    {
        return attach<Engine>(m_engineTemplate, root ? root : vehicle());
    }
    // Usable only for an engine whose node really is a PhysicsEngine, since the cast result is
    // dereferenced at once.
    static PhysicsEngine& nodeOf(Engine* e) { return *dynamic_cast<PhysicsEngine*>(e->m_physicsNode); }

    EngineTemplate* m_engineTemplate = nullptr;
};

TEST_F(EngineTest, EngineSpeedFollowsThrottleFeedbackAndRunningState)
{
    struct Row {
        const char* what;
        bool running;
        float rollRange;
        float throttle;
        float rpm;
        float feedback;
        float expected;
    };
    // The running rows fit one rule: a step adds 0.05 times the throttle less the load, and takes
    // 2.5 % of the speed. From 1.19 that gives 1.19 + 0.05 - 0.02975 = 1.21, held at 1.2; from -1
    // it gives -1.025, held at -1.
    const Row rows[] = {
        {"full throttle from rest", true, 40.0f, 1.0f, 0.0f, 0.0f, 0.05f},
        {"held at 1.2", true, 40.0f, 1.0f, 1.19f, 0.0f, 1.2f},
        {"throttle 0 decays 2.5 %", true, 40.0f, 0.0f, 0.8f, 0.0f, 0.78f},
        {"wheel load holds it back", true, 40.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {"stopped engine", false, 40.0f, 1.0f, 0.8f, 0.0f, 0.0f},
        {"no roll range, no throttle", true, 0.0f, 1.0f, 0.8f, 0.0f, 0.78f},
        {"reverse limited to -1", true, 40.0f, -1.0f, -1.0f, 0.0f, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_engineTemplate->m_maxRotation.z = row.rollRange;
        Engine* e = engine();
        e->m_running = row.running;
        // Uses 40 whatever the row's range is, so the row without a roll range shows that a set
        // angle then counts as no throttle.
        e->m_angle.z = row.throttle * 40.0f;
        PhysicsEngine& n = nodeOf(e);
        n.m_rpm = row.rpm;
        n.m_feedback = row.feedback;
        e->handleUpdate(c_step, 0);
        EXPECT_NEAR(n.m_rpm, row.expected, 1e-5f);
        // The update moves the collected wheel load to the last value and clears it, ready for the
        // next step's wheels.
        EXPECT_EQ(n.m_lastFeedback, row.feedback);
        EXPECT_EQ(n.m_feedback, 0.0f);
    }
}

TEST_F(EngineTest, HeatBuildsAtSpeedAndStopsTheEngineAtOne)
{
    m_engineTemplate->m_heatIncrement = 0.01f;
    m_engineTemplate->m_coolingFactor = 0.002f;
    Engine* e = engine();
    e->m_running = true;
    e->m_angle.z = 20.0f; // throttle 0.5 keeps speed 1 where it is
    PhysicsEngine& n = nodeOf(e);
    n.m_rpm = 1.0f;
    e->handleUpdate(c_step, 0);
    // At speed 1 one update adds the 0.01 increment and takes off the 0.002 cooling.
    EXPECT_NEAR(e->m_heat, 0.008f, 1e-6f);
    EXPECT_NEAR(n.m_rpm, 1.0f, 1e-6f);

    // 0.995 + 0.008 would be 1.003: heat is held at 1, and the engine stops and loses its speed in
    // the same update.
    e->m_heat = 0.995f;
    e->handleUpdate(c_step, 0);
    EXPECT_FALSE(e->m_running);
    EXPECT_EQ(e->m_heat, 1.0f);
    EXPECT_EQ(n.m_rpm, 0.0f);
}

TEST_F(EngineTest, GearsRiseAfterTheChangeTimerAndFallAtOnce)
{
    m_engineTemplate->setNumberOfGears(5);
    Engine* e = engine();
    e->m_running = true;
    e->m_angle.z = 40.0f;
    PhysicsEngine& n = nodeOf(e);
    EXPECT_EQ(n.m_gear, 1);
    EXPECT_EQ(n.m_gearChangeTimer, 1.0f);

    n.m_rpm = 0.9f;
    n.m_gearChangeTimer = 0.5f;
    // The step is longer than the time left: 0.5 - 0.6 would be -0.1.
    e->handleUpdate(0.6f, 0);
    EXPECT_EQ(n.m_gearChangeTimer, 0.0f) << "not below 0";
    EXPECT_EQ(n.m_gear, 2) << "the gear rises in the update the timer runs out";

    // Speed 0.1 is too low for third gear. Falling does not wait for the timer, and one update
    // drops one gear.
    n.m_gearChangeTimer = 1.0f;
    n.m_gear = 3;
    n.m_rpm = 0.1f;
    e->handleUpdate(c_step, 0);
    EXPECT_EQ(n.m_gear, 2) << "down while the timer runs";
}

TEST_F(EngineTest, BrakingIsRollInputAgainstTheEngineSpeed)
{
    Engine* e = engine();
    e->m_running = true;
    PhysicsEngine& n = nodeOf(e);
    // Braking needs input and speed of opposite sign, and input of some size: -0.05 against 0.5
    // does not count.
    for (auto [input, rpm, braking] : {std::tuple{-0.5f, 0.5f, true}, {0.5f, -0.5f, true}, {0.5f, 0.5f, false},
                                       {-0.05f, 0.5f, false}}) {
        n.m_rpm = rpm;
        e->m_input.z = input;
        e->handleUpdate(c_step, 0);
        EXPECT_EQ(n.m_braking, braking) << input << " at " << rpm;
    }
}

TEST_F(EngineTest, ArmourMessagesBlockAndReleaseTheStart)
{
    FakeVehicleObject* root = vehicle();
    FakeArmor* armor = giveArmor(root);
    Engine* e = engine(root);

    // Message 4 starts the engine and 5 stops it; 20 stops and blocks it, and 19 lifts the block.
    // After 19 the engine starts by itself only if someone is in the vehicle.
    message(e, 4);
    EXPECT_TRUE(e->m_running);
    message(e, 20);
    EXPECT_FALSE(e->m_running);
    EXPECT_TRUE(e->m_disabled);
    message(e, 4);
    EXPECT_FALSE(e->m_running) << "a blocked engine does not start";
    message(e, 19);
    EXPECT_FALSE(e->m_disabled);
    EXPECT_FALSE(e->m_running) << "nobody in the vehicle";
    root->occupied = true;
    message(e, 19);
    EXPECT_TRUE(e->m_running);
    message(e, 5);
    EXPECT_FALSE(e->m_running);
    // With the armour no longer the sender, message 21 must leave the block flag as it was.
    armor->sending = false;
    message(e, 21);
    EXPECT_FALSE(e->m_disabled) << "another armour's message";
}

TEST_F(EngineTest, DriverInputReachesOnlyARunningEngine)
{
    m_engineTemplate->setInputToRoll(io::PIThrottle);
    Engine* e = engine();
    io::PlayerInput input;
    // Sets all 64 bits, so that no input is left out as unmapped and only the running state
    // decides.
    input.mappedMask = ~0ull;
    input.values[io::PIThrottle] = 0.7f;
    e->handlePlayerInput(nullptr, input, c_step);
    EXPECT_EQ(e->m_input.z, 0.0f);
    e->m_running = true;
    e->handlePlayerInput(nullptr, input, c_step);
    EXPECT_EQ(e->m_input.z, 0.7f);
    // Input that is not a number must clear the old 0.7, not keep it; once in the sums it would
    // spread to the angle and the speed.
    input.values[io::PIThrottle] = NAN;
    e->handlePlayerInput(nullptr, input, c_step);
    EXPECT_EQ(e->m_input.z, 0.0f);
}

TEST_F(EngineTest, RocketsRunFromTheStartAtFullThrottle)
{
    // The type is set before attaching, because the engine must already run when it is made,
    // without message 4.
    m_engineTemplate->setEngineType(ETRocket);
    Engine* e = engine();
    EXPECT_TRUE(e->m_running);
    // The update overwrites whatever input stands here with full throttle, even full reverse.
    e->m_input.z = -1.0f;
    e->handleUpdate(c_step, 0);
    EXPECT_EQ(e->m_input.z, 1.0f);
}

TEST_F(EngineTest, GearRatiosAndTankSidesFollowTheTemplate)
{
    Engine* e = engine();
    PhysicsEngine& n = nodeOf(e);
    EXPECT_NEAR(n.getCurrentRatio(), 35.0f / 0.94f, 1e-3f);
    m_engineTemplate->setNumberOfGears(5);
    // The ratio is 35 over the gear's entry: 10 in first, about 37.2 in fifth. With the template's
    // gear count untouched, the engine used the fifth-gear figure above.
    const float ratios[] = {3.5f, 2.2f, 1.5f, 1.1f, 0.94f};
    for (int gear = 1; gear <= 5; ++gear) {
        n.m_gear = gear;
        EXPECT_NEAR(n.getCurrentRatio(), 35.0f / ratios[gear - 1], 1e-3f) << gear;
    }
    EXPECT_NEAR(n.getCurrentTorque(), 60.0f * 0.7f, 1e-4f);
    n.m_rpm = 0.45f; // between the keys 30 and 60
    EXPECT_NEAR(n.getCurrentTorque(), 60.0f * 0.95f, 1e-4f);

    n.m_rpm = 0.8f;
    n.m_steering = 0.5f;
    EXPECT_EQ(n.getCurrentDifferentialRPM(1.0f), 0.8f) << "a car's wheels all see the engine speed";
    m_engineTemplate->setEngineType(ETTank);
    // Steering 0.5 shifts a tank's sides by 0.6 in opposite directions: 0.8 - 0.6 = 0.2 on one,
    // 0.8 + 0.6 = 1.4 on the other, held at 1. Side 0 keeps the engine speed.
    EXPECT_NEAR(n.getCurrentDifferentialRPM(1.0f), 0.2f, 1e-6f);
    EXPECT_EQ(n.getCurrentDifferentialRPM(-1.0f), 1.0f) << "limited from 1.4";
    EXPECT_EQ(n.getCurrentDifferentialRPM(0.0f), 0.8f);
}

TEST_F(EngineTest, WheelLoadIsLimitedForCarsAndKeptAtItsExtremeForTanks)
{
    m_engineTemplate->setEngineType(ETCar);
    Engine* e = engine();
    PhysicsEngine& n = nodeOf(e);
    const Vec3 forward(0.0f, 0.0f, 1.0f);
    // A load that computes to 2.5 at rest: ratio 35 / 0.94, torque 42.
    const float load = 2.5f * 42.0f / (35.0f / 0.94f);
    // The load times ratio over torque is 2.5, limited to 1 for a car. The return value is that
    // limited load; the stored feedback is also scaled by 0.99.
    EXPECT_NEAR(n.feedbackLoop(forward * load, forward), 1.0f, 1e-6f);
    EXPECT_NEAR(n.m_feedback, 0.99f, 1e-6f);
    EXPECT_NEAR(n.feedbackLoop(forward * 0.0f, forward), 0.0f, 1e-6f);
    // The second wheel adds 0 to the stored 0.99; scaled by 0.99 and divided by two wheels this
    // leaves about 0.49.
    EXPECT_NEAR(n.m_feedback, 0.99f * 0.99f / 2.0f, 1e-6f) << "averaged over the count";

    m_engineTemplate->setEngineType(ETTank);
    n.m_feedback = 0.0f;
    n.m_rpm = -0.5f;
    // In reverse the most negative load stays: the weaker -0.1 that follows neither replaces -0.2
    // nor is averaged with it.
    n.feedbackLoop(forward * -0.2f, forward);
    n.feedbackLoop(forward * -0.1f, forward);
    EXPECT_LT(n.m_feedback, 0.0f);
    EXPECT_NEAR(n.m_feedback, n.getCurrentRatio() * -0.2f / n.getCurrentTorque(), 1e-6f) << "the smallest load";
}

TEST_F(EngineTest, PropellersPushAlongTheEngineAxisAndRaceOutOfTheWater)
{
    m_engineTemplate->setEngineType(ETPlane);
    FakeVehicleObject* root = vehicle();
    Engine* e = engine(root);
    PhysicsEngine& n = nodeOf(e);
    n.m_rpm = 1.0f;
    // At this forward speed the main thrust has faded to nothing, leaving a tenth of the ratio,
    // about 3.7.
    root->node->positionalSpeed = Vec3(0.0f, 0.0f, 100.0f); // at noPropellerEffectAtSpeed
    n.updatePhysics(c_step);
    ASSERT_EQ(root->node->pushes.size(), 1u);
    EXPECT_NEAR(root->node->pushes[0].second.z, n.getCurrentRatio() * 0.1f, 1e-4f) << "only the 0.1 term";

    m_engineTemplate->setEngineType(ETShip);
    // Emptied so that the checks below see only the pushes of the later steps.
    root->node->pushes.clear();
    n.m_rpm = 0.5f;
    n.updatePhysics(c_step);
    EXPECT_EQ(n.m_rpm, 1.0f) << "a boat's propeller out of the water races";
    EXPECT_TRUE(root->node->pushes.empty());

    m_engineTemplate->setEngineType(ETPlane);
    // The root stands at height 0, so this puts the propeller 10 under the surface.
    m_terrain.water = 10.0f;
    n.updatePhysics(c_step);
    EXPECT_EQ(n.m_rpm, 0.0f) << "an air propeller under water stops";
    EXPECT_TRUE(root->node->pushes.empty());
}

} // namespace
} // namespace vhtest::physicstest
