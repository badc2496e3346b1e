#pragma once
// The soldier's dodge: stand up and step 45 degrees off its course, away
// from what is about to hit it, when that point lies inside its local
// search box; otherwise head for its waypoint goal or step back.
#include <vector>

#include "ai/plangen/BBPAvoidCollision.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BBPAvoidCollisionInfantery final : public BBPAvoidCollisionBase {
public:
    // The point 45 degrees off the course v at P, on the side away from the
    // obstacle at Q moving along the unit vector o; behind is set for an
    // obstacle in the rear quarter.
    struct Dodge {
        sarn::Pos2 point;
        sarn::Vec2 normal; // v turned by -90 degrees, not normalised
        bool behind = false;
    };
    static Dodge dodgePoint(const sarn::Pos2& P, const sarn::Pos2& Q, const sarn::Vec2& v, const sarn::Vec2& o);
    // Unchanged when already of length 1, zero when about zero.
    static sarn::Vec2 normalised(sarn::Vec2 w);

    explicit BBPAvoidCollisionInfantery(int id);
    BotScript* createPlan(Bot* bot) override;

private:
    void storeContact(std::size_t slot, const sarn::Vec3& contact) override
    {
        m_contactOffsets[slot] = sarn::Vec2(contact.x, contact.z);
    }

    std::vector<sarn::Vec2> m_contactOffsets;
};

} // namespace kelv::vh::ai
