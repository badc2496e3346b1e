/*
 * Puts itself in the global armorHost pointer when constructed, so code that goes through that
 * pointer reaches this object without being handed it. From then on the two overrides turn calls
 * into list entries for the test to read, in call order.
 */
#pragma once
// The game rules as an armour, a soldier or a projectile asks them: each
// damage request is recorded, explosions kept with what the caller handed
// in; none is carried out.
#include <vector>

#include "world/IArmorHost.h"

namespace vhtest {

class FakeArmorHost final : public kelv::vh::rules::IArmorHost {
public:
    struct Damage {
        // A bare pointer, with no reference taken here: comparing it is fine, but using the object
        // needs it still alive.
        kelv::sarn::IBase* object;
        float amount;
    };
    struct Explosion {
        kelv::sarn::Pos3 position;
        float radius;
        int material;
        float damage;
        int attackerId;
        int attackerTeam;
        int weaponId;
        float force;
        kelv::sarn::world::IObject* source;
        float verticalScale;
        bool canTeamKill;
    };

    FakeArmorHost() { kelv::vh::rules::armorHost = this; }
    virtual ~FakeArmorHost()
    {
        // Clears the pointer only if it is still this one. With A made and then B, destroying A
        // leaves B installed; destroying B leaves null and does not bring A back.
        if (kelv::vh::rules::armorHost == this)
            kelv::vh::rules::armorHost = nullptr;
    }
    // A copy would not pass through the registering constructor, so the global would still name
    // the first object while calls were looked for in the second.
    FakeArmorHost(const FakeArmorHost&) = delete;
    FakeArmorHost& operator=(const FakeArmorHost&) = delete;

    bool giveDamage(kelv::sarn::IBase* object, float damage, int, int, int, const kelv::sarn::Pos3&, int, bool,
                    bool) override
    {
        ++damageCalls;
        given.push_back({object, damage});
        return true;
    }
    void handleExplosion(const kelv::sarn::Pos3& position, float radius, int material, float damage,
                         int attackerId, kelv::vh::rules::IArmor*, int attackerTeam, int weaponId, float force,
                         kelv::sarn::world::IObject* source, float verticalScale, bool canTeamKill, bool) override
    {
        // Filled by position, so this order must follow the fields of Explosion. The three
        // neighbouring ints would swap without a compile error. The armour and the last flag are
        // dropped.
        explosions.push_back(
            {position, radius, material, damage, attackerId, attackerTeam, weaponId, force, source, verticalScale,
             canTeamKill});
    }

    int damageCalls = 0;
    std::vector<Damage> given;
    std::vector<Explosion> explosions;
};

} // namespace vhtest
