#pragma once
// A behaviour: made for one behaviour id and group number, it gives a bot its
// urgency and, once chosen, its plan. The AI settings own the behaviours and
// destroy them through this interface; a behaviour keeps its plan generator
// for its lifetime.
#include <cstdint>

#include "ai/core/UrgencyGenerator.h"

namespace kelv::vh::ai {

class Bot;
class BotScript;
class Information;
class PlanGenerator;
class UrgeCurve;

class BotBehaviour : public UrgencyGenerator {
public:
    virtual std::uint8_t getId() const = 0;
    virtual std::uint8_t getGroup() const = 0;

    BotBehaviour* getChosenGenerator() override { return this; }
    bool hasChanged(Bot* bot, float low, float high) override
    {
        return quotientChanged(bot, low, high) || hasChangedTarget(bot);
    }

    // Recalculates the bot's urgency (or only refreshes its standing one)
    // under the weight the decision gives it.
    virtual void calculateUrgency(Bot* bot, bool recalculate, float weight) = 0;
    // The bot's plan from the generator: the present one while the bot's plan
    // is locked, null when the generator is not initiated for the bot.
    virtual BotScript* generatePlan(Bot* bot) = 0;
    virtual bool isParallel() = 0;
    // Whether it suits the object of that information.
    virtual bool isAplicable(Information* object) = 0;
    // Per behaviour id, the factor on that behaviour's weight while this one
    // is active; null for none.
    virtual const float* getFactors() const = 0;
    // Reshapes its urgency over the time it stays chosen; null counts 1.
    virtual const UrgeCurve* getCurve() const = 0;
    // Null when it has none.
    virtual PlanGenerator* getPlanGenerator() = 0;
};

} // namespace kelv::vh::ai
