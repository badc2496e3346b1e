#pragma once
// Getting onto a landing craft and through a teleport: the plan names the
// target as the bot's change target and presses the use key, or the select
// key of the seat handed over; through a teleport it waits instead, and the
// side's strategic AI is told the bot uses a teleporter.
#include <cstdint>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class AITemplateUnit;
class BAPStatement;

// The target and the select flag per bot, as the behaviours hand them over.
template <class Family>
class ChangeTargets : public Family {
public:
    void init(unsigned target, bool select, Bot* bot) override
    {
        const int i = this->slot(bot);
        if (i < 0)
            return;
        this->markInitiated(bot);
        m_select[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(select ? 1 : 0);
        m_targets[static_cast<std::size_t>(i)] = target;
    }

protected:
    ChangeTargets()
    {
        m_select = this->perBot(std::uint8_t{0});
        m_targets = this->perBot(0u);
    }
    // The plan of both: the reuse test, the preparation, and the tree around
    // the second child that teleport decides; null when the bot's own
    // record does not resolve or something the tree reads is missing.
    BotScript* changePlan(Bot* bot, bool teleport);

    std::vector<std::uint8_t> m_select;
    std::vector<unsigned> m_targets;
    std::vector<const AITemplateUnit*> m_warned; // seats whose key names no channel
};

class BBPChangeOntoLandingCraft final : public ChangeTargets<BBPChangeLandingCraft> {
public:
    explicit BBPChangeOntoLandingCraft(int id);
    BotScript* createPlan(Bot* bot) override;
};

class BBPChangeThroughTeleport final : public ChangeTargets<BBPChangeTeleport> {
public:
    // How long the bot waits at the teleport, in seconds.
    static constexpr float c_wait = 2.0f;

    explicit BBPChangeThroughTeleport(int id);
    BotScript* createPlan(Bot* bot) override;
};

} // namespace kelv::vh::ai
