#pragma once
// The players' part of the simulation step: each player's input of the tick,
// from its action buffer, applied to what it controls; that object's physics
// and collision pass, only in the tick its input was applied; and the
// catch-up of the ticks a remote player owes. The round state of the tick
// decides where input goes.
#include "io/Services.h"
#include "world/Simulation.h"

namespace kelv::vh {

class IPlayerStepHost;
class VHPlayer;

class PlayerSteps {
public:
    using RoundState = sarn::world::Simulation::RoundState;

    // The context must outlive the steps.
    PlayerSteps(IPlayerStepHost& host, const sarn::io::Services& services) : m_host(host), m_services(services) {}

    IPlayerStepHost& getHost() const { return m_host; }

    // Every player whose client has the world, or who has no client.
    void simulatePlayersUpdate(float dt, const RoundState& round);
    // Always true.
    bool simulatePlayerUpdate(VHPlayer* player, float dt, const RoundState& round);
    void simulatePlayersPhysics(float dt);
    bool simulatePlayerPhysics(VHPlayer* player, float dt);
    void simulatePlayersCollisions(float dt);
    void simulatePlayerCollisions(VHPlayer* player, float dt);
    // Not a stage: ticks a ready remote player owes are run for it alone;
    // more than ten owed are given up.
    void processOutstandingTicks(float dt, const RoundState& round);

private:
    IPlayerStepHost& m_host;
    const sarn::io::Services& m_services;
};

} // namespace kelv::vh
