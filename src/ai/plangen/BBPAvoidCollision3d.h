#pragma once
// An aircraft about to hit another object dodges it: one flight to a point
// 45 degrees off its course, climbing when it flies above the obstacle and
// diving otherwise, slowed unless the obstacle comes from behind, until a
// little after the predicted contact or at the point.
#include <vector>

#include "ai/plangen/BBPAvoidCollision.h"

namespace kelv::vh::ai {

class BBPAvoidCollision3d final : public BBPAvoidCollisionBase {
public:
    explicit BBPAvoidCollision3d(int id);

    // A new plan on every call while the bot is initiated; the plan it had goes first.
    BotScript* createPlan(Bot* bot) override;

private:
    void storeContact(std::size_t slot, const sarn::Vec3& contact) override { m_contact[slot] = contact; }

    std::vector<sarn::Vec3> m_contact;
};

} // namespace kelv::vh::ai
