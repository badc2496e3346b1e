// A driven vehicle from the real parts: a box hull on a rigid node, an engine
// on it and four springs under the engine, each a wheel, through the
// collision pass over level ground, with the driver's throttle reaching the
// engine as a player's input does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/Engine.h"
#include "physics/EngineTemplate.h"
#include "physics/PhysicsEngine.h"
#include "physics/PhysicsComponentPools.h"
#include "physics/PhysicsNode.h"
#include "physics/ResponseFixture.h"
#include "physics/ResponsePhysicsManager.h"
#include "physics/Spring.h"
#include "physics/SpringTemplate.h"
#include "physics/VehiclePartTypes.h"
#include "physics/VehiclePartsFixture.h"

namespace vhtest::physicstest {
namespace {

namespace sw = kelv::sarn::world;

class DriveSceneTest : public VehiclePartsTest {
protected:
    // The parts' templates make real responses; the fake world takes the
    // pointer back, to clear it when it goes.
    DriveSceneTest() { physics::physicsComponentPools = &m_pools; }
    ~DriveSceneTest() override { m_physics.install(); }

    // The shape is kept by the test; the mesh only points at it.
    void giveBox(sw::IObject* o, const Vec3& h)
    {
        m_shapes.push_back(boxShape(-h, h));
        auto* mesh = new FakeMesh;
        mesh->radius = h.length();
        mesh->box = LocalBoundingBox(-h, h);
        mesh->shape = m_shapes.back()->asBase();
        o->setComponent(sw::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
    }

    // The hull is no template's object: it gets its response here.
    void giveResponse(sw::IObject* o)
    {
        auto* response = new ResponsePhysics;
        response->setObject(o);
        response->setPermanentGrip(PGFContactGrip);
        o->setComponent(sw::IID_IResponsePhysics, response);
        response->release();
        o->updateFlags(sw::OFCollision, 0);
    }

    PhysicsComponentPools m_pools;
    std::vector<SmartPtr<collision::SimpleCollisionMesh>> m_shapes;
};

// The spring is the wheel: it carries the wheel's shape and the driven grip
// and hangs under the engine, so that its contacts load the suspension and
// its friction reaches the engine. A wheel hung under the spring with a
// response of its own is a fixed part: each such wheel would push the body by
// its whole depth and undo its whole approach speed, so that four of them
// throw it up.
TEST_F(DriveSceneTest, ABuggyUnderFullThrottleDrivesForwardOnItsSpringsAndStaysUpright)
{
    m_terrain.height = 0.0f;
    auto* engineTemplate = part<EngineTemplate>("Engine", "engine");
    engineTemplate->setEngineType(ETCar);
    engineTemplate->setTorque(80.0f);
    engineTemplate->setNumberOfGears(3);
    engineTemplate->setInputToRoll(io::PIThrottle);
    engineTemplate->m_minRotation = Vec3(-30.0f, 0.0f, -40.0f);
    engineTemplate->m_maxRotation = Vec3(30.0f, 0.0f, 40.0f);
    engineTemplate->m_maxSpeed = Vec3(60.0f, 0.0f, 80.0f);
    engineTemplate->m_acceleration = Vec3(120.0f, 0.0f, 160.0f);
    auto* springTemplate = part<SpringTemplate>("Spring", "spring");
    springTemplate->setPhysicsSwitch(sw::PSHasMobilePhysics, true);
    springTemplate->setPhysicsSwitch(sw::PSHasCollisionPhysics, true);
    springTemplate->setGrip(PGFEngineGrip);
    // Four springs carry the hull a quarter of a unit down, damped to settle
    // within a few bounces.
    springTemplate->setStrength(10.0f);
    springTemplate->setDamping(5.0f);

    FakeVehicleObject* hull = vehicle();
    auto* node = new PhysicsNode;
    node->setCompositeObject(hull);
    node->setMass(300.0f);
    hull->setComponent(sw::IID_IPhysicsNode, node);
    node->release();
    Mat4 start;
    start.setTranslation(Vec3(100.0f, 0.9f, 100.0f));
    hull->setAbsoluteTransformation(start);
    giveBox(hull, Vec3(0.8f, 0.3f, 1.6f));
    giveResponse(hull);

    const Vec3 engineAt(0.0f, 0.5f, 1.0f);
    Engine* engine = attach<Engine>(engineTemplate, hull, engineAt);
    std::vector<Spring*> springs;
    for (const Vec3& at : {Vec3(1, -0.4f, 1.2f), Vec3(-1, -0.4f, 1.2f), Vec3(1, -0.4f, -1.2f), Vec3(-1, -0.4f, -1.2f)}) {
        Spring* s = attach<Spring>(springTemplate, engine, at - engineAt);
        giveBox(s, Vec3(0.15f, 0.4f, 0.4f));
        springs.push_back(s);
    }
    auto manager = SmartPtr<ResponsePhysicsManager>::adopt(new ResponsePhysicsManager);
    manager->addObject(hull);
    engine->m_running = true;
    io::PlayerInput input;
    input.mappedMask = ~0ull;
    input.values[io::PIThrottle] = 1.0f;

    const Pos3 from = hull->getAbsolutePosition();
    const Vec3 forward = hull->getAbsoluteTransformation().getRow(2);
    float lowestUp = 1.0f;
    for (int i = 0; i < 300; ++i) {
        engine->handlePlayerInput(nullptr, input, c_step);
        engine->handleUpdate(c_step, 0);
        for (Spring* s : springs)
            s->handleUpdate(c_step, 0);
        // In the order the nodes were made, as the node manager steps them.
        node->updatePhysics(c_step);
        engine->m_physicsNode->updatePhysics(c_step);
        for (Spring* s : springs)
            s->m_physicsNode->updatePhysics(c_step);
        manager->reset();
        manager->update(c_step, nullptr);
        const Mat4& m = hull->getAbsoluteTransformation();
        ASSERT_TRUE(std::isfinite(m.getTranslation().x) && std::isfinite(m.getTranslation().y)) << "step " << i;
        lowestUp = std::min(lowestUp, m.getRow(1).y);
        // Once down, each wheel rolls on the ground: its centre a radius up.
        for (Spring* s : springs) {
            if (i < 30)
                continue;
            ASSERT_NEAR(s->getAbsolutePosition().y, 0.4f, 0.1f) << "a wheel left the ground at step " << i;
        }
    }
    EXPECT_GT(lowestUp, std::cos(30.0f * 3.14159265f / 180.0f));
    EXPECT_GT(dot(hull->getAbsolutePosition() - from, forward), 5.0f);
    // The springs, not the hull's own box, carry it.
    EXPECT_GT(hull->getAbsolutePosition().y - 0.3f, 0.1f);
}

} // namespace
} // namespace vhtest::physicstest
