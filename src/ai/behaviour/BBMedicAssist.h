#pragma once
// Healing and repairing: a bot with a healing weapon picks, among its
// side's units within 40, the damaged one whose treatment is most worth it
// (hot, badly hurt and near first; soldiers raised by the medic call,
// vehicles by the call for repairs) and hands patient and weapon to its plan.
#include <vector>

#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BBMedicAssist final : public BehaviourBase {
public:
    explicit BBMedicAssist(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // Only a vehicle with a healing weapon takes the behaviour.
    bool isAplicable(Information* vehicle) override;

private:
    void drop(Bot* bot, int i, bool changed);

    std::vector<unsigned> m_candidates;
};

} // namespace kelv::vh::ai
