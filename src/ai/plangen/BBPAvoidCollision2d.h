#pragma once
// A ground vehicle about to hit a moving object swerves 30 degrees off its
// course, to the side away from the object's path, and drives straight for
// the border of its path-search box until one and a half times the
// predicted time to contact has passed or it is there.
#include "ai/plangen/BBPAvoidCollision.h"

namespace kelv::vh::ai {

class BBPAvoidCollision2d final : public BBPAvoidCollisionBase {
public:
    explicit BBPAvoidCollision2d(int id);
    BotScript* createPlan(Bot* bot) override;

protected:
    void storeContact(std::size_t slot, const sarn::Vec3& contact) override;

private:
    std::vector<sarn::Vec2> m_contact;
};

} // namespace kelv::vh::ai
