#pragma once
// What builds a behaviour's plan for a bot's situation. A behaviour owns its
// generator; the plan generators complete this contract.
namespace kelv::vh::ai {

class Bot;
class BotScript;

class PlanGenerator {
public:
    virtual ~PlanGenerator() = default;
    // Its next plan for the bot is built anew.
    virtual void forceInitiated(Bot* bot) = 0;
    virtual void unInit(Bot* bot) = 0;
    // Set by the kind's own init (and forceInitiated), cleared by unInit.
    virtual bool isInitiated(Bot* bot) = 0;
    // The bot's present plan when this generator built it, else a new tree;
    // null when it is not initiated for the bot.
    virtual BotScript* createPlan(Bot* bot) = 0;
};

} // namespace kelv::vh::ai
