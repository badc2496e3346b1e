#pragma once
// What an armour asks of the game rules above it: the damage it deals over
// time and the explosion of its destruction. The game server answers.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::rules {

class IArmor;

class IArmorHost {
public:
    virtual bool giveDamage(sarn::IBase* object, float damage, int a, int b, int c, const sarn::Pos3& position,
                            int d, bool e, bool f) = 0;
    virtual void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage,
                                 int attackerId, IArmor* ownArmor, int attackerTeam, int weaponId, float force,
                                 sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                                 bool noStatistics) = 0;

protected:
    ~IArmorHost() = default;
};

// The game rules that armours report to; null until a game server exists.
inline IArmorHost* armorHost = nullptr;

} // namespace kelv::vh::rules
