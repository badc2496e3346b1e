#pragma once
// What every behaviour kind shares: per bot its urgency, the urgency at the
// last choice and its changed flag, the plan generator it owns, the weight
// row and the urge curve. One object serves every bot of a vehicle type, so
// all per-bot state lives in arrays indexed by bot id, sized once.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "ai/behaviour/IBehaviourFactory.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/PlanGenerator.h"
#include "ai/knowledge/AIObject.h"

namespace kelv::vh::ai {

class BotMain;
class Information;

class BehaviourBase : public BotBehaviour {
public:
    ~BehaviourBase() override;
    BehaviourBase(const BehaviourBase&) = delete;
    BehaviourBase& operator=(const BehaviourBase&) = delete;

    std::uint8_t getId() const override { return m_behaviourId; }
    std::uint8_t getGroup() const override { return m_evaluationQueue; }
    // A bot id past the arrays reads 0 and changes nothing.
    float getUrgency(Bot* bot) override;
    float getActiveUrgency(Bot* bot) override;
    float updateActiveUrgency(Bot* bot) override;
    bool hasChangedTarget(Bot* bot) override;
    bool quotientChanged(Bot* bot, float low, float high) override;
    // Only a changed reason counts, and then only when the urgency moved too.
    bool hasChanged(Bot* bot, float low, float high) override;
    void reset(Bot* bot) override;
    BotScript* generatePlan(Bot* bot) override;
    bool isParallel() override { return false; }
    bool isAplicable(Information*) override { return true; }
    const float* getFactors() const override { return m_weights; }
    const UrgeCurve* getCurve() const override { return m_urgeCurve; }
    PlanGenerator* getPlanGenerator() override { return m_planGenerator.get(); }

    const std::vector<std::uint16_t>& getVehicleTypes() const { return m_vehicleTypes; }
    // The kind's choice for the bot, -1 for none or a kind without choices.
    int getChoice(Bot* bot) const;
    bool getChanged(Bot* bot) const;

protected:
    // Takes the generator over; withChoice gives the kind its per-bot choice.
    BehaviourBase(const BehaviourArguments& arguments, bool withChoice);

    // The bot's index in the per-bot arrays; -1 when past them.
    int slot(const Bot* bot) const;
    // The same, with the bot's bot core; -1 also for another kind of bot.
    int slotOf(Bot* bot, BotMain*& owner) const
    {
        owner = botMain(bot);
        return owner ? slot(bot) : -1;
    }
    // The bot core's bot behind the interface; null for another kind of bot.
    static BotMain* botMain(Bot* bot);
    // The per-bot values, for an index from slot().
    void setUrgency(int i, float u) { m_urgency[static_cast<std::size_t>(i)] = u; }
    float urgency(int i) const { return m_urgency[static_cast<std::size_t>(i)]; }
    void setChanged(int i, bool on) { m_changed[static_cast<std::size_t>(i)] = on ? 1 : 0; }
    int& choice(int i) { return m_choice[static_cast<std::size_t>(i)]; }
    bool initiated(Bot* bot) const { return m_planGenerator && m_planGenerator->isInitiated(bot); }
    void unInit(Bot* bot)
    {
        if (m_planGenerator)
            m_planGenerator->unInit(bot);
    }

    std::uint8_t m_behaviourId;
    std::uint8_t m_evaluationQueue;
    std::vector<int> m_choice; // empty for a kind without choices
    // Only the outermost behaviour frees its generator.
    struct GeneratorHold {
        bool owned = true;
        void operator()(PlanGenerator* g) const
        {
            if (owned)
                delete g;
        }
    };
    std::unique_ptr<PlanGenerator, GeneratorHold> m_planGenerator;
    std::vector<std::uint16_t> m_vehicleTypes;
    std::vector<float> m_urgency;
    float* m_weights;
    std::vector<std::uint8_t> m_changed;
    std::vector<float> m_activeUrgency;
    UrgeCurve* m_urgeCurve;
};

// The bot count every behaviour sizes its arrays by: the settings' maximum.
int behaviourBotCount();
// The AI's game time; 0 without a clock.
float behaviourGameTime();

// The AI object's own plug-in of that id; null without one.
template <class P>
P* objectPlugIn(IAIObject* object, int id)
{
    auto* ai = dynamic_cast<AIObject*>(object);
    return ai ? dynamic_cast<P*>(ai->getAIPlugIn(id)) : nullptr;
}

} // namespace kelv::vh::ai
