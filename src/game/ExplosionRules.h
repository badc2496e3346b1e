#pragma once
// Blasts: who a blast reaches and how hard, the push it gives, and the
// damage it queues for the next playing tick.
#include <array>
#include <cstddef>
#include <vector>

#include "base/BaseIds.h"
#include "base/math/Vector.h"
#include "io/Services.h"

namespace kelv::sarn::world {
class IObject;
} // namespace kelv::sarn::world

namespace kelv::vh::rules {
class IArmor;
} // namespace kelv::vh::rules

namespace kelv::vh {

class DamageRules;

class ExplosionRules {
public:
    // The objects, the terrain and the materials a blast meets are the
    // context's, which must outlive the rules.
    explicit ExplosionRules(DamageRules& damage, const sarn::io::Services& services = sarn::io::Services::process())
        : m_damage(damage), m_services(services)
    {
    }

    struct QueuedDamage {
        sarn::u32 objectId;
        float damage;
        int attackerId;
        sarn::u32 attackerTeam;
        sarn::u32 weaponId;
        sarn::Pos3 hitPosition;
    };

    // Pushes at once; the damage waits in the queue for the next playing tick.
    void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage, int attackerId,
                         rules::IArmor* ownArmor, int attackerTeam, int weaponId, float force,
                         sarn::world::IObject* source, float verticalScale, bool canTeamKill, bool noStatistics);
    // True when the object belongs to another team than the attacker's.
    bool handleExplosionOnObject(sarn::world::IObject* object, const sarn::Pos3& position, float inverseRadius,
                                 float radius, int material, float damage, int attackerId, rules::IArmor* ownArmor,
                                 int attackerTeam, int weaponId, float force, sarn::world::IObject* source,
                                 float verticalScale);
    // The share of the soldier's body the blast sees, 0 to 1.
    float checkForHitOnSoldier(const sarn::Pos3& position, float radius, sarn::world::IObject* soldier,
                               sarn::world::IObject* source) const;
    // The queued damage is dealt; what that damage queues waits for the next
    // call.
    void dealQueuedDamage();
    const std::vector<QueuedDamage>& getQueuedDamage() const { return m_damageQueues[m_damageQueueIndex]; }

    void setExpUpForeceModifierOnSoldier(float f) { m_expUpForceModifierOnSoldier = f; }
    float getExpUpForeceModifierOnSoldier() const { return m_expUpForceModifierOnSoldier; }
    void setExpRadiusCutOnSoldier(float f) { m_expRadiusCutOnSoldier = f; }
    float getExpRadiusCutOnSoldier() const { return m_expRadiusCutOnSoldier; }

private:
    DamageRules& m_damage;
    const sarn::io::Services& m_services;
    float m_expRadiusCutOnSoldier = 0.5f;
    float m_expUpForceModifierOnSoldier = 5.0f;
    // One queue is filled while the other is dealt.
    std::array<std::vector<QueuedDamage>, 2> m_damageQueues;
    std::size_t m_damageQueueIndex = 0;
};

} // namespace kelv::vh
