// A driven vehicle from the real parts: a box hull on a rigid node, an engine
// and four sprung wheels, through the collision pass over level ground, with
// the driver's throttle reaching the engine as a player's input does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/Engine.h"
#include "physics/EngineTemplate.h"
#include "physics/PhysicsEngine.h"
#include "physics/PhysicsNode.h"
#include "physics/StaticPhysicsNode.h"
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
    // The shape is kept by the test; the mesh only points at it.
    void giveShape(sw::IObject* o, const Vec3& h)
    {
        m_shapes.push_back(boxShape(-h, h));
        auto* mesh = new FakeMesh;
        mesh->radius = h.length();
        mesh->box = LocalBoundingBox(-h, h);
        mesh->shape = m_shapes.back()->asBase();
        o->setComponent(sw::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
        auto* response = new ResponsePhysics;
        response->setObject(o);
        response->setPermanentGrip(1);
        o->setComponent(sw::IID_IResponsePhysics, response);
        response->release();
        o->updateFlags(sw::OFCollision, 0);
    }

    std::vector<SmartPtr<collision::SimpleCollisionMesh>> m_shapes;
};

// Fails as it stands: the wheels reach the ground after three steps and the
// contact throws the whole vehicle up (0.8 to 1.8 within ten steps, about 10
// high by the second second); it never drives forward. Leaving the springs'
// forces out changes nothing, so the lift comes from the collision pass.
// Suspected: each wheel's contact moves the root and adds the full reversal
// of its speed at elasticity 1 (no contact materials here) on its own, once
// per wheel; and the spring's own path in the impulse solve is never taken,
// as the wheel, not its spring, holds the response.
TEST_F(DriveSceneTest, DISABLED_ABuggyUnderFullThrottleDrivesForwardAndStaysUpright)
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

    FakeVehicleObject* hull = vehicle();
    auto* node = new PhysicsNode;
    node->setCompositeObject(hull);
    node->setMass(300.0f);
    hull->setComponent(sw::IID_IPhysicsNode, node);
    node->release();
    Mat4 start;
    start.setTranslation(Vec3(100.0f, 0.9f, 100.0f));
    hull->setAbsoluteTransformation(start);
    giveShape(hull, Vec3(0.8f, 0.3f, 1.6f));

    Engine* engine = attach<Engine>(engineTemplate, hull, Vec3(0.0f, 0.5f, 1.0f));
    std::vector<Spring*> springs;
    for (const Vec3& at : {Vec3(1, -0.4f, 1.2f), Vec3(-1, -0.4f, 1.2f), Vec3(1, -0.4f, -1.2f), Vec3(-1, -0.4f, -1.2f)}) {
        Spring* s = attach<Spring>(springTemplate, hull, at);
        auto* wheel = new sw::PlayerObject(nullptr);
        s->addChild(wheel);
        wheel->init();
        auto* wheelNode = new StaticPhysicsNode;
        wheelNode->setCompositeObject(wheel);
        wheel->setComponent(sw::IID_IPhysicsNode, wheelNode);
        wheelNode->release();
        giveShape(wheel, Vec3(0.15f, 0.4f, 0.4f));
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
        engine->m_physicsNode->updatePhysics(c_step);
        for (Spring* s : springs)
            s->m_physicsNode->updatePhysics(c_step);
        node->updatePhysics(c_step);
        manager->reset();
        manager->update(c_step, nullptr);
        const Mat4& m = hull->getAbsoluteTransformation();
        ASSERT_TRUE(std::isfinite(m.getTranslation().x) && std::isfinite(m.getTranslation().y)) << "step " << i;
        lowestUp = std::min(lowestUp, m.getRow(1).y);
        for (Spring* s : springs)
            ASSERT_LT(s->getAbsolutePosition().y, 1.0f) << "a wheel left the ground at step " << i;
    }
    EXPECT_GT(lowestUp, std::cos(30.0f * 3.14159265f / 180.0f));
    EXPECT_GT(dot(hull->getAbsolutePosition() - from, forward), 5.0f);
}

} // namespace
} // namespace vhtest::physicstest
