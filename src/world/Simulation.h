#pragma once
// The per-tick step of the world: its stages in order, and the tick counters
// everybody reads. Ticks run counts every step, paused or not; the world
// clock counts only the ticks the round rules call playing and starts again
// with each round, mirrored in WorldPref for the readers of the world time.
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
    explicit Simulation(const io::Services& services = io::Services::process()) : m_services(services) {}

    struct RoundState {
        bool playing = false;
        bool paused = false;
    };
    using RoundStateSource = std::function<RoundState()>;

    // Without a source the round counts as neither playing nor paused.
    void setRoundStateSource(RoundStateSource source) { m_roundState = std::move(source); }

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

    void advanceWorldClock();
    void resetWorldClock();
    std::uint32_t getWorldTick() const;

private:
    const io::Services& m_services;
    RoundStateSource m_roundState;
    std::vector<std::unique_ptr<ISimulationStage>> m_stages;
    std::uint32_t m_tick = 0;
};

// A stage whose work is a function, for steps that are not yet a class of
// their own subsystem.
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
