// The physics system's settings, the response list's links, and the module
// that makes the world's physics singletons real.
#include <cmath>
#include <limits>

#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "physics/PhysicsFixture.h"
#include "physics/PhysicsModule.h"
#include "physics/ResponsePhysicsList.h"
#include "support/DebugRecorder.h"
#include "support/FakeResponsePhysics.h"
#include "world/commands/WorldModule.h"

namespace vhtest::physicstest {
namespace {

constexpr float c_nan = std::numeric_limits<float>::quiet_NaN();
constexpr float c_inf = std::numeric_limits<float>::infinity();

TEST(PhysicsSystemTest, RefusesValuesThatAreNotFiniteOrHeightsNotAbove0)
{
    // Counts the refusals, so it must be in place before the first bad value is set.
    DebugRecorder debug;
    auto system = SmartPtr<IPhysicsSystem>::adopt(new BasicPhysicsSystem);
    EXPECT_FLOAT_EQ(system->getGravity(), -14.73f);
    EXPECT_EQ(system->getWind(), Vec3());
    EXPECT_FLOAT_EQ(system->getAirDensityZeroAtHeight(), 1000.0f);
    for (float bad : {c_nan, c_inf})
        system->setGravity(bad);
    // One bad component refuses the whole vector; the 1 in x must not get through either.
    system->setWind(Vec3(1.0f, c_nan, 0.0f));
    // Zero and -5 are finite but refused too, as a height has to be above 0.
    for (float bad : {0.0f, -5.0f, c_inf, c_nan})
        system->setAirDensityZeroAtHeight(bad);
    EXPECT_FLOAT_EQ(system->getGravity(), -14.73f);
    EXPECT_EQ(system->getWind(), Vec3());
    EXPECT_FLOAT_EQ(system->getAirDensityZeroAtHeight(), 1000.0f);
    // One warning for each refusal: two for gravity, one for wind, four for the height.
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 7u);
    // Zero is a valid gravity, and a height needs only to be above 0, so 0.5 passes.
    system->setGravity(0.0f);
    system->setWind(Vec3(1.0f, 2.0f, 3.0f));
    system->setAirDensityZeroAtHeight(0.5f);
    EXPECT_EQ(system->getGravity(), 0.0f);
    EXPECT_EQ(system->getWind(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(system->getAirDensityZeroAtHeight(), 0.5f);
}

class ListTest : public ::testing::Test {
protected:
    // The links sit in the elements themselves; the list keeps its first and last element.
    FakeResponsePhysics a, b, c;
    ResponsePhysicsList list;
};

TEST_F(ListTest, PushesAtTheBackAndUnlinksFromAnyPlace)
{
    for (IResponsePhysics* e : {&a, &b, &c})
        EXPECT_TRUE(e->pushBackOnList(list));
    EXPECT_EQ(list.m_first, &a);
    EXPECT_EQ(list.m_last, &c);
    // Taking out the middle element has to join its neighbours in both directions.
    EXPECT_TRUE(b.removeFromList(list));
    EXPECT_EQ(a.m_next, &c);
    EXPECT_EQ(c.m_previous, &a);
    // Removing the last element moves the list's end back and clears the link that pointed to it.
    EXPECT_TRUE(c.removeFromList(list));
    EXPECT_EQ(list.m_last, &a);
    EXPECT_EQ(a.m_next, nullptr);
    // The only element left is first and last at once, so both ends must become null.
    EXPECT_TRUE(a.removeFromList(list));
    EXPECT_EQ(list.m_first, nullptr);
    EXPECT_EQ(list.m_last, nullptr);
}

TEST_F(ListTest, ADamagedListIsRefused)
{
    ASSERT_TRUE(a.pushBackOnList(list));
    a.m_next = &b; // the last element points on
    // A stale link on the newcomer: the refused push must clear it, while the list's end stays as
    // it was.
    c.m_previous = &b;
    EXPECT_FALSE(c.pushBackOnList(list));
    EXPECT_EQ(c.m_previous, nullptr);
    EXPECT_EQ(list.m_last, &a);
    // An element that is neither first nor linked in.
    FakeResponsePhysics stray;
    // With no neighbours and not being the first, the element cannot belong to this list, and the
    // list must come out unchanged.
    EXPECT_FALSE(stray.removeFromList(list));
    EXPECT_EQ(list.m_first, &a);
}

// The server's order: the modules register, the singletons are made, then
// the modules start.
TEST(PhysicsModuleTest, TheWorldsSingletonsBecomeTheRealSystemAndManagers)
{
    // A registry local to the test, so the singletons are made and released within it.
    ClassManager registry;
    auto world = SmartPtr<IModule>::adopt(new kelv::sarn::world::Module);
    auto module = SmartPtr<IModule>::adopt(new PhysicsModule);
    ASSERT_TRUE(registry.registerModule(world.get()));
    ASSERT_TRUE(registry.registerModule(module.get()));
    ASSERT_TRUE(registry.initSingletons());
    // Has to follow initSingletons, as the module starts on singletons that already exist.
    ASSERT_TRUE(module->init());
    ASSERT_NE(basicPhysicsSystem, nullptr);
    ASSERT_NE(physicsNodeManager, nullptr);
    ASSERT_NE(responsePhysicsManager, nullptr);
    ASSERT_NE(physicsComponentPools, nullptr);
    EXPECT_FLOAT_EQ(basicPhysicsSystem->getGravity(), -14.73f);

    // A template's node steps in the world's pass.
    Body body;
    body.setAbsolutePosition(Vec3(0.0f, 50.0f, 0.0f));
    IPhysicsNode* node = body.giveNode(physicsComponentPools->newPhysicsNode(PhysicsNodeClass::Full));
    physicsNodeManager->addPhysicsNode(node);
    // A null node asks for the pass over the whole list. Three steps carry two shares of gravity,
    // about -0.98.
    for (int i = 0; i < 3; ++i)
        physicsNodeManager->update(c_dt, 0, nullptr);
    EXPECT_NEAR(node->getPositionalSpeed().y, -14.73f * 2.0f / 30.0f, 1e-4f);
    // The body is a local of this test, so its node leaves the list before the manager is
    // released.
    physicsNodeManager->removePhysicsNode(node);

    // Closing the module takes the component pools away; the system and the node manager go with
    // the registry's release below.
    EXPECT_TRUE(module->close());
    EXPECT_EQ(physicsComponentPools, nullptr);
    registry.releaseSingletons();
    EXPECT_EQ(physicsNodeManager, nullptr);
    EXPECT_EQ(basicPhysicsSystem, nullptr);
}

} // namespace
} // namespace vhtest::physicstest
