// The AI's stage of the simulation step: while the round is played, the
// context's AI, once initialised, takes its clock step and then its work;
// otherwise it is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/framework/AIMain.h"
#include "support/FakeAIMain.h"

namespace {

using namespace kelv::sarn;
using Log = std::vector<std::string>;

TEST(AIStage, TheAIStepsOnlyWhileTheRoundIsPlayedAndItIsInitialised)
{
    vhtest::FakeAIMain ai;
    const io::Services withAI{.ai = &ai};
    const io::Services withoutAI;
    kelv::vh::ai::AIStage stage;
    EXPECT_STREQ(stage.getName(), "ai");
    const struct {
        const char* name;
        const io::Services* services;
        bool initialised, playing, paused, preGame;
        Log calls;
    } cases[] = {
        {"playing", &withAI, true, true, false, false, {"tick", "action"}},
        {"before the round", &withAI, true, false, false, true, {}},
        {"paused", &withAI, true, false, true, false, {}},
        {"not initialised", &withAI, false, true, false, false, {}},
        {"no AI", &withoutAI, true, true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ai.calls.clear();
        ai.initialised = c.initialised;
        world::SimulationStep step;
        step.dt = 1.0f / 30.0f;
        step.playing = c.playing;
        step.paused = c.paused;
        step.preGame = c.preGame;
        step.services = c.services;
        stage.step(step);
        EXPECT_EQ(ai.calls, c.calls);
    }
}

} // namespace
