/*
 * Checks when landing gear folds, from the plane's height and the speed in the engine's node. The
 * gear finds the engine it hangs under, and each handleUpdate compares both values with the
 * template's limits. Its state carries over between updates, so a case between the limits keeps
 * what the last one left. The engine itself is not updated, so the speed set by a test stays as
 * written.
 */
#include "physics/Engine.h"
#include "physics/EngineTemplate.h"
#include "physics/LandingGear.h"
#include "physics/LandingGearTemplate.h"
#include "physics/PhysicsEngine.h"
#include "physics/VehiclePartsFixture.h"

namespace vhtest::physicstest {
namespace {

class LandingGearTest : public VehiclePartsTest {
protected:
    LandingGearTest() { m_gearTemplate = part<LandingGearTemplate>("LandingGear", "gear"); }

    LandingGearTemplate* m_gearTemplate = nullptr;
};

TEST_F(LandingGearTest, GearGoesUpAfterTakeOffAndDownOnlyLowAndSlow)
{
    FakeVehicleObject* plane = vehicle();
    auto* engine = attach<Engine>(part<EngineTemplate>("Engine", "engine"), plane);
    auto* gear = attach<LandingGear>(m_gearTemplate, engine);
    // A reference into the node, so that assigning to it below changes the speed the gear reads.
    auto& rpm = dynamic_cast<PhysicsEngine*>(engine->m_physicsNode)->m_rpm;
    struct Row {
        float altitude;
        float engineSpeed;
        bool retracted;
    };
    // The rows are one flight and depend on their order. At 28 and 0.7 the gear stays up because
    // it was up; at 25 and 0.7 it stays down because the row before lowered it.
    const Row flight[] = {
        {5.0f, 0.9f, false},  {25.0f, 0.9f, true},  {35.0f, 0.7f, true},
        {28.0f, 0.7f, true},  {28.0f, 0.6f, false}, {25.0f, 0.7f, false},
    };
    for (const Row& row : flight) {
        plane->setAbsolutePosition(Pos3(0.0f, row.altitude, 0.0f));
        rpm = row.engineSpeed;
        gear->handleUpdate(c_step, 0);
        EXPECT_EQ(gear->m_retracted, row.retracted) << row.altitude << " at " << row.engineSpeed;
        // The state goes out as input on all three axes: 1 folds, -1 lowers.
        const float input = row.retracted ? 1.0f : -1.0f;
        EXPECT_EQ(gear->m_input, Vec3(input, input, input));
    }
}

TEST_F(LandingGearTest, HeightCountsFromTheWaterWhereItIsHigher)
{
    m_terrain.height = 0.0f;
    m_terrain.water = 10.0f;
    FakeVehicleObject* plane = vehicle();
    auto* engine = attach<Engine>(part<EngineTemplate>("Engine", "engine"), plane);
    auto* gear = attach<LandingGear>(m_gearTemplate, engine);
    dynamic_cast<PhysicsEngine*>(engine->m_physicsNode)->m_rpm = 0.9f;
    // Over the ground this would be 25, enough to fold the gear at this speed; over the water it
    // is 15.
    plane->setAbsolutePosition(Pos3(0.0f, 25.0f, 0.0f));
    gear->handleUpdate(c_step, 0);
    EXPECT_FALSE(gear->m_retracted) << "15 above the water";
}

TEST_F(LandingGearTest, BothConditionsOnOneFrameEndRetractedAndNoEngineMeansTheDownInput)
{
    FakeVehicleObject* plane = vehicle();
    plane->setAbsolutePosition(Pos3(0.0f, 25.0f, 0.0f));
    auto* gear = attach<LandingGear>(m_gearTemplate, plane);
    gear->handleUpdate(c_step, 0);
    EXPECT_FALSE(gear->m_retracted) << "no engine reads 0.65, below the up input";
    // Moves the up limit below the 0.65 read without an engine, so both conditions now hold at 25.
    m_gearTemplate->m_gearUpEngineInput = 0.6f;
    gear->handleUpdate(c_step, 0);
    EXPECT_TRUE(gear->m_retracted) << "down and up both hold: up wins";
}

} // namespace
} // namespace vhtest::physicstest
