#pragma once
// One of the players' passes as a stage of the simulation step: their input
// (in every round state), and, unless the round is paused, the physics and
// the collision pass of the control objects whose input was applied.
#include "world/ISimulationStage.h"

namespace kelv::vh {

class PlayerSteps;

class PlayerStage final : public sarn::world::ISimulationStage {
public:
    enum class Pass { Input, Physics, Collision };

    PlayerStage(PlayerSteps& players, Pass pass) : m_players(players), m_pass(pass) {}
    const char* getName() const override;
    void step(const sarn::world::SimulationStep& step) override;

private:
    PlayerSteps& m_players;
    Pass m_pass;
};

} // namespace kelv::vh
