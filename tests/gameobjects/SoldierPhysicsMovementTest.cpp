// A soldier moved by its player's input through the real physics: its own
// node from the component pools, the node manager's step and the collision
// pass's response against level ground, as a player's pass runs them. The
// soldier falls onto its feet, runs at its pose's speed where it faces, and
// comes to rest when the input stops.
#include <gtest/gtest.h>

#include <cmath>

#include "SoldierFixture.h"
#include "base/WorldPref.h"
#include "io/Input.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsComponentPools.h"
#include "physics/PhysicsNodeManager.h"
#include "physics/ResponseFixture.h"
#include "physics/ResponsePhysicsManager.h"
#include "support/FakeGame.h"
#include "support/FakeMesh.h"
#include "support/FakeTerrain.h"
#include "world/IGame.h"

namespace vhtest::soldier {
namespace {

namespace physics = kelv::sarn::physics;
using kelv::sarn::io::PlayerInput;
using kelv::sarn::io::PlayerInputMap;

constexpr float c_tick = 1.0f / 30.0f;
constexpr float c_ground = 2.0f;
// The soldier's origin stands this high above its feet.
constexpr float c_feet = 0.9f;

class SoldierPhysicsTest : public SoldierTest {
protected:
    SoldierPhysicsTest()
    {
        physics::physicsComponentPools = &m_pools;
        physics::physicsNodeManager = m_nodes.get();
        physics::responsePhysicsManager = m_responses.get();
        m_savedSystem = physics::basicPhysicsSystem;
        physics::basicPhysicsSystem = m_system.get();
        kelv::sarn::collision::terrainBase = &m_terrain;
        m_terrain.height = c_ground;
        m_terrain.water = -100.0f;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        m_savedFps = kelv::sarn::g_simulationFps;
        kelv::sarn::g_simulationFps = 30.0f;
        m_shape = vhtest::physicstest::boxShape(Vec3(-0.3f, -c_feet, -0.3f), Vec3(0.3f, c_feet, 0.3f));
    }
    ~SoldierPhysicsTest() override
    {
        if (m_soldier != nullptr)
            m_soldier->immediateDestroy();
        kelv::vh::game = nullptr;
        kelv::sarn::collision::terrainBase = nullptr;
        kelv::sarn::g_simulationFps = m_savedFps;
        physics::basicPhysicsSystem = m_savedSystem;
        // The fixture's fake world takes the pointers back.
        m_physics.install();
    }

    // A soldier of the real template, with a body whose first corners are its
    // feet, standing at the place.
    VHSoldier* standAt(const Pos3& at)
    {
        machineWithout();
        VHSoldierTemplate* t = trooper();
        script({"ObjectTemplate.hasMobilePhysics 1",
                "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.mass 80"});
        sw::IObject* o = t->createObject();
        m_soldier = dynamic_cast<VHSoldier*>(o);
        if (m_soldier == nullptr)
            return nullptr;
        auto* body = new vhtest::FakeMesh;
        body->radius = 1.0f;
        body->box = LocalBoundingBox(Vec3(-0.3f, -c_feet, -0.3f), Vec3(0.3f, c_feet, 0.3f));
        body->shape = m_shape->asBase();
        m_soldier->setComponent(sw::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(body));
        body->release();
        m_soldier->setAbsolutePosition(at);
        m_soldier->init();
        return m_soldier;
    }

    // One step of the player's pass: input, update, the node, the collisions.
    void tick(float throttle)
    {
        PlayerInput in;
        in.mappedMask = ~std::uint64_t(0) >> (64 - PlayerInput::count);
        in.values[kelv::sarn::io::PIThrottle] = throttle;
        m_soldier->handlePlayerInput(nullptr, in, c_tick);
        m_soldier->handleUpdate(c_tick, 3);
        m_nodes->update(c_tick, 0, m_soldier->m_physicsNode);
        m_responses->reset();
        m_responses->update(c_tick, m_soldier);
    }
    float feetHeight() const { return m_soldier->getAbsolutePosition().y - c_feet; }

    physics::PhysicsComponentPools m_pools;
    SmartPtr<physics::PhysicsNodeManager> m_nodes =
        SmartPtr<physics::PhysicsNodeManager>::adopt(new physics::PhysicsNodeManager);
    SmartPtr<physics::ResponsePhysicsManager> m_responses =
        SmartPtr<physics::ResponsePhysicsManager>::adopt(new physics::ResponsePhysicsManager);
    SmartPtr<physics::IPhysicsSystem> m_system =
        SmartPtr<physics::IPhysicsSystem>::adopt(new physics::BasicPhysicsSystem);
    physics::IPhysicsSystem* m_savedSystem = nullptr;
    SmartPtr<kelv::sarn::collision::SimpleCollisionMesh> m_shape;
    vhtest::FakeTerrain m_terrain;
    vhtest::FakeGame m_game;
    VHSoldier* m_soldier = nullptr;
    float m_savedFps = 30.0f;
};

TEST_F(SoldierPhysicsTest, ASoldierFallsOntoItsFeetRunsWhereItFacesAndStops)
{
    ASSERT_NE(standAt(Pos3(100.0f, c_ground + c_feet + 2.0f, 100.0f)), nullptr);
    ASSERT_NE(m_soldier->m_physicsNode, nullptr);
    ASSERT_NE(m_soldier->m_responsePhysics, nullptr);

    // Two metres of fall, then it stands on the ground.
    for (int i = 0; i < 60; ++i)
        tick(0.0f);
    EXPECT_NEAR(feetHeight(), c_ground, 0.1f);
    const Pos3 start = m_soldier->getAbsolutePosition();
    const Vec3 facing = m_soldier->getAbsoluteTransformation().getRow(2);

    // Three seconds of full throttle: the speed ramps up within a quarter of
    // a second to the standing run of 6 a second, along its facing.
    for (int i = 0; i < 90; ++i) {
        tick(1.0f);
        ASSERT_TRUE(std::isfinite(m_soldier->getAbsolutePosition().x)) << i;
    }
    const Vec3 run = m_soldier->getAbsolutePosition() - start;
    const Vec3 flat(run.x, 0.0f, run.z);
    EXPECT_NEAR(flat.length(), 6.0f * 3.0f, 2.5f);
    EXPECT_GT(dot(flat, Vec3(facing.x, 0.0f, facing.z)), 0.95f * flat.length());
    EXPECT_NEAR(feetHeight(), c_ground, 0.1f) << "it runs on the ground";

    // Without input it slows down and stands.
    for (int i = 0; i < 60; ++i)
        tick(0.0f);
    const Pos3 stopped = m_soldier->getAbsolutePosition();
    for (int i = 0; i < 30; ++i)
        tick(0.0f);
    const Vec3 drift = m_soldier->getAbsolutePosition() - stopped;
    EXPECT_LT(Vec3(drift.x, 0.0f, drift.z).length(), 0.05f);
    EXPECT_NEAR(feetHeight(), c_ground, 0.1f);
}

} // namespace
} // namespace vhtest::soldier
