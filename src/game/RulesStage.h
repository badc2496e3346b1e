#pragma once
// The round rules as a stage of the simulation step, unless the round is
// paused. The rules may change the round state; the stages after them see
// the change in the same tick.
#include "game/IRoundStep.h"
#include "world/ISimulationStage.h"

namespace kelv::vh {

class RulesStage final : public sarn::world::ISimulationStage {
public:
    explicit RulesStage(IRoundStep& rules) : m_rules(rules) {}
    const char* getName() const override { return "rules"; }
    void step(const sarn::world::SimulationStep& step) override;

private:
    IRoundStep& m_rules;
};

} // namespace kelv::vh
