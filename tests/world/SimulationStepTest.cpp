// The per-tick step: stages in the order they were added, each once a tick,
// told the tick and the round state as it stands when the stage starts; the
// world clock only moves when the round rules say so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/WorldPref.h"
#include "world/Simulation.h"

namespace {

using namespace kelv::sarn;
using world::SimulationStep;

struct Seen {
    std::string stage;
    std::uint32_t tick;
    bool playing;
    bool paused;
};

class SimulationStepTest : public ::testing::Test {
protected:
    ~SimulationStepTest() override { simulation.resetWorldClock(); }

    // A stage that puts what it was told on record and may change the round.
    void add(const char* name, std::function<void()> effect = {})
    {
        simulation.addStage(std::make_unique<world::FunctionStage>(name, [this, name, effect](const SimulationStep& s) {
            EXPECT_FLOAT_EQ(s.dt, 0.25f);
            seen.push_back({name, s.tick, s.playing, s.paused});
            if (effect)
                effect();
        }));
    }

    world::Simulation simulation;
    world::Simulation::RoundState round;
    std::vector<Seen> seen;
};

TEST_F(SimulationStepTest, StagesRunInOrderOncePerTickAndSeeTheRoundAsAnEarlierStageLeftIt)
{
    simulation.setRoundStateSource([this] { return round; });
    add("input");
    add("rules", [this] { round = {false, true}; });
    add("portals");
    round = {true, false};
    simulation.step(0.25f);
    simulation.step(0.25f);

    const std::vector<std::string> order = {"input", "rules", "portals", "input", "rules", "portals"};
    ASSERT_EQ(seen.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].stage, order[i]);
        EXPECT_EQ(seen[i].tick, i / 3);
        // Only the first tick's stages before the pause see it playing.
        const bool beforePause = i < 2;
        EXPECT_EQ(seen[i].playing, beforePause);
        EXPECT_EQ(seen[i].paused, !beforePause);
    }
    EXPECT_EQ(simulation.getTick(), 2u);
    ASSERT_EQ(simulation.getStageCount(), 3u);
    EXPECT_STREQ(simulation.getStage(1).getName(), "rules");
}

TEST_F(SimulationStepTest, WithoutStagesOrRoundSourceATickStillCountsAndTheWorldClockStands)
{
    simulation.resetWorldClock();
    for (int i = 0; i < 5; ++i)
        simulation.step(0.25f);
    EXPECT_EQ(simulation.getTick(), 5u);
    EXPECT_EQ(simulation.getWorldTick(), 0u);
    EXPECT_EQ(simulation.makeStep(0.25f).playing, false);
    EXPECT_EQ(simulation.makeStep(0.25f).paused, false);
}

TEST_F(SimulationStepTest, TheWorldClockIsTheOneInWorldPrefAndItsTimeFollowsTheRate)
{
    simulation.resetWorldClock();
    for (int i = 0; i < 45; ++i)
        simulation.advanceWorldClock();
    EXPECT_EQ(simulation.getWorldTick(), 45u);
    EXPECT_EQ(WorldPref::mTickCount, 45);
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, 45.0 / simulation.getTicksPerSecond());
    // A writer of the mirror is read back: there is one clock, not two.
    WorldPref::mTickCount = 300;
    simulation.advanceWorldClock();
    EXPECT_EQ(simulation.getWorldTick(), 301u);
    simulation.resetWorldClock();
    EXPECT_EQ(WorldPref::mTickCount, 0);
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, 0.0);
    // The ticks run are another count and a round start leaves them alone.
    EXPECT_EQ(simulation.getTick(), 0u);
}

TEST(SimulationServices, EachSimulationHandsItsStagesItsOwnContext)
{
    const io::Services first;
    const io::Services second;
    world::Simulation a(first);
    world::Simulation b(second);
    world::Simulation plain;
    std::vector<const io::Services*> seen;
    for (world::Simulation* s : {&a, &b, &plain})
        s->addStage(std::make_unique<world::FunctionStage>(
            "record", [&seen](const SimulationStep& step) { seen.push_back(step.services); }));
    for (world::Simulation* s : {&b, &plain, &a})
        s->step(0.1f);
    EXPECT_EQ(seen, (std::vector<const io::Services*>{&second, &io::Services::process(), &first}));
}

} // namespace
