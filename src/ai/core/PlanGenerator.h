#pragma once
// What builds a behaviour's plan for a bot's situation. A behaviour owns its
// generator; the plan generators complete this contract.
namespace kelv::vh::ai {

class Bot;

class PlanGenerator {
public:
    virtual ~PlanGenerator() = default;
    // Its next plan for the bot is built anew.
    virtual void forceInitiated(Bot* bot) = 0;
    virtual void unInit(Bot* bot) = 0;
};

} // namespace kelv::vh::ai
