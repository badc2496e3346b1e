#pragma once
// Roaming towards the enemies the side knows but the bot has not spotted:
// each is worth its temperature and its crew's, by their strength against
// the bot, tallied in eight world-fixed sectors; the most valuable is the
// goal. The urgency is a fixed 0.8 while anything is worth roaming for,
// and every cheap evaluation drops the roam.
#include <vector>

#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BBRoam final : public BehaviourBase {
public:
    static constexpr float c_urgency = 0.8f;

    explicit BBRoam(const BehaviourArguments& arguments);
    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;

private:
    void drop(Bot* bot, int i);

    std::vector<unsigned> m_known; // scratch of the enemy query
};

} // namespace kelv::vh::ai
