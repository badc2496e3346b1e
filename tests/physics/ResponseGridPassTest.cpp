// The collision pass with the world's own object grid: the manager finds its
// candidate pairs through the grid's sphere query, not through a list the
// test hands it.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics/ResponseFixture.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponsePhysicsManager.h"
#include "support/DebugRecorder.h"
#include "world/ObjectManager.h"
#include "world/WorldFixture.h"

namespace vhtest::physicstest {
namespace {

namespace sw = kelv::sarn::world;

class GridPassTest : public ResponseTest {
protected:
    void SetUp() override
    {
        ResponseTest::SetUp();
        // The grid's cullers are made by class id, so the classes come first.
        vhtest::world::registerTestClasses();
        m_objects = new sw::ObjectManager;
        m_previousObjects = sw::objectManager;
        sw::objectManager = m_objects;
        m_objects->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
        terrain.height = 10.0f;
        terrain.water = -100.0f;
    }
    void TearDown() override
    {
        for (Body* b : m_inGrid)
            m_objects->removeObjectFromGrid(b);
        sw::objectManager = m_previousObjects;
        m_objects->release();
        ResponseTest::TearDown();
    }

    // A unit crate, a moving root of the grid and of the collision pass.
    Body& crate(const Vec3& at)
    {
        Body& b = box(at, Vec3(0.5f, 0.5f, 0.5f), 2.5f);
        b.m_id = static_cast<u32>(m_inGrid.size() + 1);
        b.m_flags |= sw::OFRoot | sw::OFPhysics | sw::OFVisible | sw::OFInGrid;
        m_objects->addObjectToGrid(&b);
        manager->addObject(&b);
        m_inGrid.push_back(&b);
        return b;
    }

    // One simulation step: the nodes move, the grid places them anew, then
    // the pass tests and solves.
    void step()
    {
        for (Body* b : m_inGrid)
            b->m_physicsNode->updatePhysics(c_dt);
        m_objects->updateObjectsInGrid();
        manager->reset();
        manager->update(c_dt, nullptr);
    }

    SmartPtr<ResponsePhysicsManager> manager = SmartPtr<ResponsePhysicsManager>::adopt(new ResponsePhysicsManager);
    sw::ObjectManager* m_objects = nullptr;
    std::vector<Body*> m_inGrid;

private:
    sw::IObjectManager* m_previousObjects = nullptr;
};

TEST_F(GridPassTest, ACrateDroppedOnAnotherFoundThroughTheGridRestsOnIt)
{
    Body& lower = crate(Vec3(100, 10.5f, 100));
    Body& upper = crate(Vec3(100, 12.5f, 100));
    float closest = 10.0f;
    for (int i = 0; i < 300; ++i) {
        step();
        closest = std::min(closest, upper.y() - lower.y());
    }
    // Without the grid's candidates the upper crate falls through to the ground.
    EXPECT_GT(closest, 0.5f) << "the upper crate passed into the lower one";
    EXPECT_NEAR(lower.y(), 10.5f, 0.05f);
    EXPECT_NEAR(upper.y() - lower.y(), 1.0f, 0.3f);
}

// A point without a node and a rigid body without one are two faults, each
// told once: the first warning does not silence the second.
TEST_F(GridPassTest, APointAndABodyWithoutNodesAreEachWarnedOfOnce)
{
    vhtest::DebugRecorder debug;
    Body& point = body(Vec3(50, 11, 50));
    point.m_flags |= sw::OFCollision;
    point.giveResponse(new PointResponsePhysics);
    manager->addObject(&point);
    Body& rigid = body(Vec3(60, 11, 60));
    rigid.m_flags |= sw::OFCollision | sw::OFRoot;
    rigid.giveResponse(new ResponsePhysics);
    for (int i = 0; i < 3; ++i) {
        manager->reset();
        manager->update(c_dt, nullptr);
        manager->checkObjectVsObjects(c_dt, &rigid);
    }
    const auto count = [&debug](const char* text) {
        int n = 0;
        for (const std::string& t : debug.texts(kelv::sarn::c_DTWarning))
            n += t.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("no physicsNode!"), 1);
    EXPECT_EQ(count("No physicsNodeComp!"), 1);
}

} // namespace
} // namespace vhtest::physicstest
