#pragma once
// One stage of the per-tick step. A subsystem joins the step by implementing
// this; the start-up adds each stage to the simulation in its place in the
// order.
#include <cstdint>

namespace kelv::sarn::io {
struct Services;
}

namespace kelv::sarn::world {

// What a stage of one tick is told. The round state is the one the round
// rules last set, read afresh before each stage, so a stage sees a change an
// earlier stage of the tick made.
struct SimulationStep {
    std::uint32_t tick = 0; // ticks run before this one
    float dt = 0.0f;        // length of the tick in seconds
    bool playing = false;   // the round is under way
    bool paused = false;    // the round is paused: the world stands still
    bool preGame = false;   // the round waits to start: only bots drive already
    const io::Services* services = nullptr; // what the stage works on: the simulation's
};

class ISimulationStage {
public:
    virtual ~ISimulationStage() = default;
    virtual const char* getName() const = 0;
    virtual void step(const SimulationStep& step) = 0;
};

} // namespace kelv::sarn::world
