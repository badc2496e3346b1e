#include "world/Simulation.h"

#include "base/WorldPref.h"

namespace kelv::sarn::world {

void Simulation::addStage(std::unique_ptr<ISimulationStage> stage)
{
    m_stages.push_back(std::move(stage));
}

SimulationStep Simulation::makeStep(float dt) const
{
    SimulationStep step;
    step.tick = m_tick;
    step.dt = dt;
    step.services = &m_services;
    if (m_roundState) {
        const RoundState state = m_roundState();
        step.playing = state.playing;
        step.paused = state.paused;
    }
    return step;
}

void Simulation::step(float dt)
{
    for (const auto& stage : m_stages)
        stage->step(makeStep(dt));
    ++m_tick;
}

float Simulation::getTicksPerSecond() const
{
    return g_simulationFps;
}

void Simulation::advanceWorldClock()
{
    ++WorldPref::mTickCount;
    WorldPref::mWorldTime = WorldPref::mTickCount / static_cast<double>(getTicksPerSecond());
}

void Simulation::resetWorldClock()
{
    WorldPref::mTickCount = 0;
    WorldPref::mWorldTime = 0.0;
}

std::uint32_t Simulation::getWorldTick() const
{
    return static_cast<std::uint32_t>(WorldPref::mTickCount);
}

} // namespace kelv::sarn::world
