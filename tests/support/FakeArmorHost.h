#pragma once
// The game rules an armour or a projectile reports to: damage calls are
// counted, explosions kept with what the caller handed in.
#include <vector>

#include "world/IArmorHost.h"

namespace vhtest {

class FakeArmorHost final : public kelv::vh::rules::IArmorHost {
public:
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

    bool giveDamage(kelv::sarn::IBase*, float, int, int, int, const kelv::sarn::Pos3&, int, bool, bool) override
    {
        ++damageCalls;
        return true;
    }
    void handleExplosion(const kelv::sarn::Pos3& position, float radius, int material, float damage,
                         int attackerId, kelv::vh::rules::IArmor*, int attackerTeam, int weaponId, float force,
                         kelv::sarn::world::IObject* source, float verticalScale, bool canTeamKill, bool) override
    {
        explosions.push_back(
            {position, radius, material, damage, attackerId, attackerTeam, weaponId, force, source, verticalScale,
             canTeamKill});
    }

    int damageCalls = 0;
    std::vector<Explosion> explosions;
};

} // namespace vhtest
