// The per-tick step: stages in the order they were added, each once a tick,
// told the tick and the round state as the round rules last set it; the
// world clock only moves when the round rules say so, and each context's
// simulation keeps its own.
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
    bool preGame;
};

class SimulationStepTest : public ::testing::Test {
protected:
    ~SimulationStepTest() override { simulation.resetWorldClock(); }

    // A stage that puts what it was told on record and may change the round.
    void add(const char* name, std::function<void()> effect = {})
    {
        simulation.addStage(std::make_unique<world::FunctionStage>(name, [this, name, effect](const SimulationStep& s) {
            EXPECT_FLOAT_EQ(s.dt, 0.25f);
            seen.push_back({name, s.tick, s.playing, s.paused, s.preGame});
            if (effect)
                effect();
        }));
    }

    world::Simulation simulation;
    std::vector<Seen> seen;
};

TEST_F(SimulationStepTest, StagesRunInOrderOncePerTickAndSeeTheRoundAsAnEarlierStageLeftIt)
{
    add("input");
    add("rules", [this] { simulation.setRoundState({false, true, false}); });
    add("portals");
    simulation.setRoundState({true, false, false});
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
        EXPECT_FALSE(seen[i].preGame);
    }
    EXPECT_EQ(simulation.getTick(), 2u);
    ASSERT_EQ(simulation.getStageCount(), 3u);
    EXPECT_STREQ(simulation.getStage(1).getName(), "rules");
}

TEST_F(SimulationStepTest, WithoutStagesOrRoundStateATickStillCountsAndTheWorldClockStands)
{
    simulation.resetWorldClock();
    for (int i = 0; i < 5; ++i)
        simulation.step(0.25f);
    EXPECT_EQ(simulation.getTick(), 5u);
    EXPECT_EQ(simulation.getWorldTick(), 0u);
    const SimulationStep step = simulation.makeStep(0.25f);
    EXPECT_FALSE(step.playing);
    EXPECT_FALSE(step.paused);
    EXPECT_FALSE(step.preGame);
}

TEST_F(SimulationStepTest, TheProcessContextsClockIsTheWorldTimeTheObjectsRead)
{
    simulation.resetWorldClock();
    for (int i = 0; i < 45; ++i)
        simulation.advanceWorldClock();
    EXPECT_EQ(simulation.getWorldTick(), 45u);
    EXPECT_DOUBLE_EQ(simulation.getWorldTime(), 45.0 / simulation.getTicksPerSecond());
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, simulation.getWorldTime());
    simulation.resetWorldClock();
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, 0.0);
    // The ticks run are another count and a round start leaves them alone.
    EXPECT_EQ(simulation.getTick(), 0u);
}

TEST(SimulationClocks, TwoSimulationsOfTheirOwnContextsKeepTwoClocks)
{
    WorldPref::mWorldTime = 0.0;
    const io::Services first;
    const io::Services second;
    world::Simulation a(first);
    world::Simulation b(second);
    for (int i = 0; i < 30; ++i)
        a.advanceWorldClock();
    for (int i = 0; i < 3; ++i)
        b.advanceWorldClock();
    EXPECT_EQ(a.getWorldTick(), 30u);
    EXPECT_EQ(b.getWorldTick(), 3u);
    EXPECT_DOUBLE_EQ(a.getWorldTime(), 1.0);
    EXPECT_DOUBLE_EQ(b.getWorldTime(), 0.1);
    // A round start of one sets only its own clock back.
    b.resetWorldClock();
    EXPECT_EQ(a.getWorldTick(), 30u);
    EXPECT_EQ(b.getWorldTick(), 0u);
    // Neither is the process's.
    EXPECT_DOUBLE_EQ(WorldPref::mWorldTime, 0.0);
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
