#pragma once
// Contacts: the ground and the water, objects against objects with the
// blame for the hit, and projectiles with their direct damage and bursts.
#include <array>
#include <cstddef>
#include <list>

#include "base/math/Vector.h"
#include "game/RuleCalls.h"

namespace kelv::sarn::world {
class IObject;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IRuleSession;

class ContactRules {
public:
    // Hits go to the damage call; blasts and effects to the session.
    ContactRules(IRuleSession& session, IDamageCall& damage) : m_session(session), m_damage(damage) {}

    // Without a first object the contact is with the ground or the water.
    void handleCollision(sarn::world::IObject* first, sarn::world::IObject* second, const sarn::Vec3& speed,
                         const sarn::Vec3& normal, const sarn::Vec3& relativePosition, int firstMaterial,
                         int secondMaterial);
    void handleCollisionForProjectile(sarn::world::IObject* projectile, sarn::world::IObject* hit,
                                      const sarn::Vec3& speed, const sarn::Vec3& normal,
                                      const sarn::Vec3& relativePosition, int firstMaterial, int secondMaterial);

    // The points projectile contacts leave while debug drawing is on, at
    // most c_maxDebugPoints per list.
    static constexpr std::size_t c_maxDebugPoints = 10000;
    void addDebugPoint(std::size_t list, const sarn::Pos3& point);
    const std::array<std::list<sarn::Pos3>, 3>& getDebugPoints() const { return m_debugPoints; }
    void clearDebugPoints();

private:
    IRuleSession& m_session;
    IDamageCall& m_damage;
    std::array<std::list<sarn::Pos3>, 3> m_debugPoints;
};

} // namespace kelv::vh
