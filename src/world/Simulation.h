#pragma once
// The per-tick step of the world: its stages in order, the round state the
// round rules set for them, and the world's one clock. Ticks run counts every
// step, paused or not; the world clock counts only the ticks the round rules
// call playing and starts again with each round.
//
// Each simulation keeps its own clock, except that every simulation of the
// process-wide context shares the process's: its world time is
// WorldPref::mWorldTime, which the world's objects read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "io/Services.h"
#include "world/ISimulationStage.h"

namespace kelv::sarn::world {

class Simulation {
public:
    // Its stages are handed the context with each step; it must outlive the
    // simulation.
    explicit Simulation(const io::Services& services = io::Services::process());
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    struct RoundState {
        bool playing = false;
        bool paused = false;
        bool preGame = false;
    };
    // The round rules set it when the round changes; until then the round
    // counts as none of these.
    void setRoundState(const RoundState& state) { m_round = state; }
    const RoundState& getRoundState() const { return m_round; }

    void addStage(std::unique_ptr<ISimulationStage> stage);
    std::size_t getStageCount() const { return m_stages.size(); }
    ISimulationStage& getStage(std::size_t index) const { return *m_stages[index]; }

    // One tick: every stage once, in order, then the tick count goes up.
    void step(float dt);
    // What a stage run now would be told.
    SimulationStep makeStep(float dt) const;

    const io::Services& getServices() const { return m_services; }
    std::uint32_t getTick() const { return m_tick; }
    float getTicksPerSecond() const;

    // The world clock: the round rules advance it once per playing tick and
    // reset it at each round start.
    void advanceWorldClock();
    void resetWorldClock();
    std::uint32_t getWorldTick() const { return *m_worldTick; }
    double getWorldTime() const { return *m_worldTime; }

private:
    const io::Services& m_services;
    RoundState m_round;
    std::vector<std::unique_ptr<ISimulationStage>> m_stages;
    std::uint32_t m_tick = 0;
    std::uint32_t m_ownWorldTick = 0;
    double m_ownWorldTime = 0.0;
    // The own ones, or the process's.
    std::uint32_t* m_worldTick;
    double* m_worldTime;
};

// A stage whose work is a function, for tests and tools that step a few
// things of their own.
class FunctionStage final : public ISimulationStage {
public:
    using Body = std::function<void(const SimulationStep&)>;
    FunctionStage(const char* name, Body body) : m_name(name), m_body(std::move(body)) {}
    const char* getName() const override { return m_name; }
    void step(const SimulationStep& step) override { m_body(step); }

private:
    const char* m_name;
    Body m_body;
};

} // namespace kelv::sarn::world
