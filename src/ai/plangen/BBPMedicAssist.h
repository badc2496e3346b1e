#pragma once
// The medic's plan: get the healing weapon ready, come within reach of the
// patient, then look at it and use the weapon while it is hurt, there and
// within reach. A bot that is its own patient heals itself where it stands.
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPMedicAssist final : public BBPMedic {
public:
    explicit BBPMedicAssist(int id);
    BotScript* createPlan(Bot* bot) override;
    void init(unsigned patient, int preferredWeapon, Bot* bot) override;

    // The patient is within reach at 0.9 of the weapon's maximum range
    // beyond the patient's radius.
    static float reach(float maxRange, float patientRadius) { return 0.9f * maxRange + patientRadius; }

private:
    std::vector<unsigned> m_patient;
    std::vector<int> m_preferredWeapon;
};

} // namespace kelv::vh::ai
