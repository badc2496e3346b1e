#pragma once
// Roaming with nothing better to do: a ground vehicle drives a searched path
// to the place it was given and ends within four of its radii of it; an
// aircraft flies at its object until it sees it.
#include <cstdint>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPRoam2d final : public BBPRoam {
public:
    explicit BBPRoam2d(int id);
    BotScript* createPlan(Bot* bot) override;
    int getRoamType() const override { return 1; }
    void init(Bot* bot, const sarn::Pos3& around) override;
    // Ground vehicles roam to a place, not an object: only initiates.
    void init(unsigned target, Bot* bot) override;

private:
    std::vector<sarn::Pos3> m_roamPosition;
    // A bot made to roam before it was given a place roams where it is.
    std::vector<std::uint8_t> m_hasPosition;
};

class BBPRoam3d final : public BBPRoam {
public:
    explicit BBPRoam3d(int id);
    BotScript* createPlan(Bot* bot) override;
    int getRoamType() const override { return 2; }
    // Aircraft roam to an object, not a place: only initiates.
    void init(Bot* bot, const sarn::Pos3& around) override;
    void init(unsigned target, Bot* bot) override;

private:
    std::vector<unsigned> m_roamObject;
};

} // namespace kelv::vh::ai
