#pragma once
// The plan that takes a bot into another object: on foot to a vehicle, in
// its vehicle to another one, into a fixed object, or to another seat of the
// vehicle it sits in. The plan records the change target, brings the bot
// there when that is needed and presses use (or the seat's select key).
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class AITemplateUnit;

class BBPChangeVehicle final : public BBPChange {
public:
    // The shapes of the plan, first match wins: on foot, another seat of the
    // own vehicle, driving the own vehicle there, from a fixed object.
    enum Tree : int { TreeOnFoot = 0, TreeSeat = 1, TreeDrive = 2, TreeFixed = 3 };

    explicit BBPChangeVehicle(int id);
    BotScript* createPlan(Bot* bot) override;
    void init(unsigned target, bool sameVehicle, Bot* bot) override;

    static Tree chooseTree(bool onFoot, bool sameVehicle, bool mobile);
    // The distance below which a soldier presses use: 0.99 of 12.5.
    static constexpr float c_useDistance = 12.375f;
    // Farther than 12.5 a soldier walks up to the target first.
    static constexpr float c_nearSq = 156.25f;
    // Tree C's arrival radius: negative (already there) for a bot within 5
    // of the target, else at least the two records' radii.
    static float arrivalRadius(float distXZ, float ownRadius, float targetRadius);

private:
    std::vector<unsigned> m_targets;
    std::vector<bool> m_sameVehicle;
    // The unit templates whose select key named no channel, reported once each.
    std::vector<const AITemplateUnit*> m_warned;
};

} // namespace kelv::vh::ai
