/*
 * Checks a float that carries a boat: the lift it gives the root's node, the sinking that critical
 * damage starts, and the dive that pitch input commands. Messages and input reach the float
 * itself, which passes a sink speed and a control offset to its physics node; the node's
 * updatePhysics turns them into motion and pushes. Each float gets a new boat, so pushes and
 * damage do not carry over between rows.
 */
#include <cmath>
#include <optional>

#include "physics/FloatingBundle.h"
#include "physics/FloatingBundleTemplate.h"
#include "physics/PhysicsFloatingBundle.h"
#include "physics/VehiclePartsFixture.h"

namespace vhtest::physicstest {
namespace {

class FloatingBundleTest : public VehiclePartsTest {
protected:
    FloatingBundleTest()
    {
        m_floatTemplate = part<FloatingBundleTemplate>("FloatingBundle", "float");
        // With the surface at 0, a float's y is its height over the water.
        m_terrain.water = 0.0f;
    }
    // A float on a boat with a 2 by 2 hull of the radius.
    FloatingBundle* floatAt(const Vec3& at, FakeVehicleObject*& root)
    {
        // Replaces the caller's pointer with the new boat. Drag, mass and hull size are fixed here
        // because the damping in the lift is computed from them.
        root = vehicle();
        giveMesh(root, 4.0f);
        root->node->drag = 0.5f;
        root->node->mass = 100.0f;
        return attach<FloatingBundle>(m_floatTemplate, root, at);
    }
    static PhysicsFloatingBundle& nodeOf(FloatingBundle* f)
    {
        return *dynamic_cast<PhysicsFloatingBundle*>(f->m_physicsNode);
    }

    FloatingBundleTemplate* m_floatTemplate = nullptr;
};

TEST_F(FloatingBundleTest, BuoyancyGrowsWithDepthAndDampsTheVerticalSpeed)
{
    struct Row {
        const char* what;
        float y;
        float verticalSpeed;
        std::optional<float> lift;
    };
    // Drag 0.5, area 4, mass 100: fully under, the damping factor is -23 * 0.5 * 4 * 100 / 100.
    const Row rows[] = {
        {"bottom just above the water", 1.01f, 0.0f, std::nullopt},
        {"bottom half a metre under", 0.5f, 0.0f, 7.5f},
        {"fully under", -2.0f, 1.0f, 15.0f - 46.0f},
    };
    // The bottom lies 1 below the float's origin. At y 0.5 it is 0.5 under and gives half of the
    // full lift of 15; at -2 the lift stays at 15 however deep, and a rising speed of 1 takes off
    // 46, leaving -31.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FakeVehicleObject* root = nullptr;
        FloatingBundle* f = floatAt(Vec3(0.0f, row.y, 0.0f), root);
        root->node->positionalSpeed = Vec3(0.0f, row.verticalSpeed, 0.0f);
        nodeOf(f).updatePhysics(c_step);
        if (!row.lift) {
            EXPECT_TRUE(root->node->pushes.empty());
            continue;
        }
        ASSERT_EQ(root->node->pushes.size(), 1u);
        EXPECT_NEAR(root->node->pushes[0].second.y, *row.lift, 1e-3f);
    }
}

TEST_F(FloatingBundleTest, CriticalDamageSinksTheFloatByItsPlaceForGood)
{
    struct Row {
        Vec3 at;
        float sinkSpeed;
    };
    // The root's radius is 4: k is 0.5 at its centre, 0.25 and 0.75 at its sides.
    const Row rows[] = {{Vec3(0.0f, 0.0f, 0.0f), 0.03f}, {Vec3(-4.0f, 0.0f, 0.0f), 0.0175f},
                        {Vec3(0.0f, 0.0f, 4.0f), 0.0425f}};
    // The speeds fit 0.005 + 0.05 k: 0.03 at the centre, 0.0175 for k 0.25 and 0.0425 for k 0.75.
    for (const Row& row : rows) {
        FakeVehicleObject* root = nullptr;
        FloatingBundle* f = floatAt(row.at, root);
        giveArmor(root);
        message(f, 20);
        EXPECT_TRUE(f->isCriticallyDamaged());
        EXPECT_NEAR(nodeOf(f).m_sinkSpeed, row.sinkSpeed, 1e-6f) << row.at.x;
        // Message 19 clears the damage flag but not the sink speed, so a repaired float goes on
        // sinking.
        message(f, 19);
        EXPECT_FALSE(f->isCriticallyDamaged());
        EXPECT_NEAR(nodeOf(f).m_sinkSpeed, row.sinkSpeed, 1e-6f) << "still sinking";
        nodeOf(f).updatePhysics(c_step);
        // One step adds the whole sink speed, not scaled by the step's length. The root must be
        // awake, or the boat would not follow its sinking float.
        EXPECT_NEAR(nodeOf(f).m_sinkOffset, row.sinkSpeed, 1e-6f);
        EXPECT_TRUE(root->node->awake);
    }
}

TEST_F(FloatingBundleTest, PitchInputDivesOnlyWithAPitchRange)
{
    FakeVehicleObject* root = nullptr;
    FloatingBundle* f = floatAt(Vec3(), root);
    f->m_input.y = 1.0f;
    f->handleUpdate(c_step, 0);
    EXPECT_EQ(f->m_depthOffset, 0.0f);
    // A range and a strong acceleration let a single short step show a dive; without a range the
    // same input did nothing.
    m_floatTemplate->m_maxRotation.y = 10.0f;
    m_floatTemplate->m_acceleration.y = 1000.0f;
    f->handleUpdate(c_step, 0);
    EXPECT_LT(f->m_depthOffset, 0.0f);
    EXPECT_EQ(nodeOf(f).m_control, f->m_depthOffset);
    f->m_input.y = NAN;
    f->handleUpdate(c_step, 0);
    EXPECT_TRUE(std::isfinite(f->m_depthOffset)) << "input that is not a number counts as none";
}

} // namespace
} // namespace vhtest::physicstest
