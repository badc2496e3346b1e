// The physics subsystem's stages of the simulation step on their own: the
// node pass, and the world's collision pass between two resets of the cached
// collision objects; neither runs while the round is paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/CollisionStage.h"
#include "physics/PhysicsStage.h"
#include "support/FakePhysicsNodeManager.h"
#include "support/FakeResponsePhysicsManager.h"
#include "world/ObjectManager.h"

namespace {

using namespace kelv::sarn;
using Log = std::vector<std::string>;

// Puts the grid's refresh on the log, beside the response manager's passes.
class GridLog : public world::ObjectManager {
public:
    explicit GridLog(Log& log) : m_log(log) {}
    void updateObjectsInGrid() override { m_log.push_back("grid"); }

private:
    Log& m_log;
};

// Puts the cache resets on the same log.
class ResponseLog : public vhtest::FakeResponsePhysicsManager {
public:
    explicit ResponseLog(Log& log) : FakeResponsePhysicsManager(&log), m_log(log) {}
    void resetCachedCollisionObjects() override { m_log.push_back("cache reset"); }

private:
    Log& m_log;
};

world::SimulationStep stepOf(const io::Services& services, bool paused)
{
    world::SimulationStep step;
    step.dt = 0.25f;
    step.paused = paused;
    step.services = &services;
    return step;
}

TEST(PhysicsStages, TheNodePassRunsOverAllNodesUnlessPaused)
{
    Log log;
    vhtest::FakePhysicsNodeManager nodes(&log);
    const io::Services services{.physicsNodeManager = &nodes};
    physics::PhysicsStage stage;
    stage.step(stepOf(services, true));
    EXPECT_TRUE(log.empty());
    stage.step(stepOf(services, false));
    EXPECT_EQ(log, Log{"physics 0 all"});
}

TEST(PhysicsStages, TheCollisionPassRefreshesTheGridAndCollidesAllBetweenTwoCacheResets)
{
    Log log;
    auto* grid = new GridLog(log);
    ResponseLog responses(log);
    const io::Services services{.objectManager = grid, .responseManager = &responses};
    physics::CollisionStage stage;
    stage.step(stepOf(services, true));
    EXPECT_TRUE(log.empty());
    stage.step(stepOf(services, false));
    EXPECT_EQ(log, (Log{"cache reset", "grid", "response reset", "response all", "cache reset"}));
    // Without the managers the pass has nothing to do.
    stage.step(stepOf(io::Services{}, false));
    EXPECT_EQ(log.size(), 5u);
    grid->release();
}

} // namespace
