#pragma once
// Contacts: the ground and the water, objects against objects with the
// blame for the hit, and projectiles with their direct damage and bursts.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IRuleSession;

class ContactRules {
public:
    explicit ContactRules(IRuleSession& session) : m_session(session) {}

    // Without a first object the contact is with the ground or the water.
    void handleCollision(sarn::world::IObject* first, sarn::world::IObject* second, const sarn::Vec3& speed,
                         const sarn::Vec3& normal, const sarn::Vec3& relativePosition, int firstMaterial,
                         int secondMaterial);
    void handleCollisionForProjectile(sarn::world::IObject* projectile, sarn::world::IObject* hit,
                                      const sarn::Vec3& speed, const sarn::Vec3& normal,
                                      const sarn::Vec3& relativePosition, int firstMaterial, int secondMaterial);

private:
    // Damage, blasts and effects go through the session, which may be another's.
    IRuleSession& m_session;
};

} // namespace kelv::vh
