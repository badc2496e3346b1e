/*
 * Runs the stages with a step description built from the current round state, and keeps the world
 * clock through two pointers. The constructor aims these at the process's counters or at the
 * simulation's own, so the clock methods need not tell the two apart.
 */
#include "world/Simulation.h"

#include "base/WorldPref.h"

namespace kelv::sarn::world {

namespace {

// The world tick of the process-wide context; its world time is WorldPref's.
std::uint32_t g_processWorldTick = 0;

} // namespace

Simulation::Simulation(const io::Services& services)
    : m_services(services),
      m_worldTick(&services == &io::Services::process() ? &g_processWorldTick : &m_ownWorldTick),
      m_worldTime(&services == &io::Services::process() ? &WorldPref::mWorldTime : &m_ownWorldTime)
{
}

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
    step.playing = m_round.playing;
    step.paused = m_round.paused;
    step.preGame = m_round.preGame;
    return step;
}

void Simulation::step(float dt)
{
    // The description is made anew for each stage, so a round state set by one stage reaches the
    // next. The list of stages must not grow during the loop.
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
    // Time is derived from the tick count, not summed, so it gathers no rounding error: 90 ticks
    // at 30 per second give 3.
    ++*m_worldTick;
    *m_worldTime = *m_worldTick / static_cast<double>(getTicksPerSecond());
}

void Simulation::resetWorldClock()
{
    *m_worldTick = 0;
    *m_worldTime = 0.0;
}

} // namespace kelv::sarn::world
