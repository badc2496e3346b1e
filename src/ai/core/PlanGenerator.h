#pragma once
// What builds a behaviour's plan for a bot's situation. A behaviour owns its
// generator; the plan generators complete this contract.
namespace kelv::vh::ai {

class Bot;
class BotScript;

class PlanGenerator {
public:
    // The bot's present plan when this generator built it and it still
    // fits, else a new tree owned by the caller; null when it is not
    // initiated for the bot.
    virtual BotScript* createPlan(Bot* bot) = 0;
    // Set by the kind's own init (and forceInitiated), cleared by unInit.
    virtual bool isInitiated(Bot* bot) = 0;
    virtual void unInit(Bot* bot) = 0;
    // Its next plan for the bot is built from what its per-bot state holds.
    virtual void forceInitiated(Bot* bot) = 0;
    virtual ~PlanGenerator() = default;
};

} // namespace kelv::vh::ai
