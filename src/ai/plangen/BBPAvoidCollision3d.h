#pragma once
// An aircraft about to hit another object dodges it: one flight to a point
// 45 degrees off its course, climbing when it flies above the obstacle and
// diving otherwise, slowed unless the obstacle comes from behind, until a
// little after the predicted contact or at the point.
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPAvoidCollision3d final : public BBPAvoidCollision {
public:
    explicit BBPAvoidCollision3d(int id);

    void init(Bot* bot, const sarn::Vec3& contact, unsigned handle, const sarn::Vec3& relativeVelocity,
              float time) override;
    // A new plan on every call while the bot is initiated; the plan it had goes first.
    BotScript* createPlan(Bot* bot) override;

private:
    std::vector<unsigned> m_obstacle;
    std::vector<sarn::Vec3> m_relativeVelocity;
    std::vector<float> m_timeToContact;
    std::vector<sarn::Vec3> m_contact;
};

} // namespace kelv::vh::ai
