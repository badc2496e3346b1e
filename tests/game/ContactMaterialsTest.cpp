// Contacts read the rules' material table while a game server runs: a body
// sliding on a material without friction keeps its speed, one on a material
// of full friction stops.
#include "game/GameFixture.h"
#include "physics/IContactMaterials.h"
#include "physics/ResponsePhysics.h"
#include "rules/MaterialManager.h"
#include "support/FakePhysicsNode.h"
#include "support/PhysicsBody.h"

namespace vhtest::game {
namespace {

class ContactMaterialsTest : public GameTest {};

TEST_F(ContactMaterialsTest, ASlidingBodyKeepsItsSpeedOnIceAndStopsOnRock)
{
    constexpr int c_ice = 5;
    constexpr int c_rock = 6;
    kelv::vh::rules::MaterialManager table;
    table.setMaterial(c_ice);
    table.getMaterialPtr()->friction = 0.0f;
    table.setMaterial(c_rock);
    table.getMaterialPtr()->friction = 1.0f;
    kelv::vh::rules::materialManager = &table;
    auto* running = new TestServer;
    EXPECT_EQ(physics::contactMaterials, &table);

    PhysicsBody body;
    FakePhysicsNode node;
    auto* response = new physics::ResponsePhysics;
    body.m_responsePhysics = response;
    response->setObject(&body);
    response->setPermanentGrip(1);
    // The change of velocity of one step sliding 0.4 a step along flat
    // ground of the material, in a body of the same.
    const auto slide = [&](int material) {
        node.frictions.clear();
        response->impulseOn(Vec3(), Vec3(0.4f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), -0.01f, material, material);
        response->addFriction(&node, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return node.frictions.empty() ? Vec3() : node.frictions.back().second / 30.0f;
    };
    EXPECT_EQ(slide(c_ice), Vec3()) << "ice slides";
    EXPECT_NEAR(slide(c_rock).x, -0.4f, 1e-5f) << "rock stops";

    running->release();
    EXPECT_EQ(physics::contactMaterials, nullptr) << "the table goes with the server";
    kelv::vh::rules::materialManager = nullptr;
}

} // namespace
} // namespace vhtest::game
