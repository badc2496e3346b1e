#pragma once
// What builds a behaviour's plan for a bot's situation. A behaviour owns its
// generator; the plan generators complete this contract.
namespace kelv::vh::ai {

class PlanGenerator {
public:
    virtual ~PlanGenerator() = default;
};

} // namespace kelv::vh::ai
