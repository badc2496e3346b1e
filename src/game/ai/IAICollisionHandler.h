#pragma once
// What the AI learns of shots: rounds fired and ended, hits, damage dealt by
// weapons and misses. The shot, contact and damage rules tell it.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "io/Services.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

class IAICollisionHandler {
public:
    virtual ~IAICollisionHandler() = default;
    virtual void handleProjectileFire(sarn::world::IObject* projectile) = 0;
    // Detonated or taken out of the world.
    virtual void handleProjectileTimeout(sarn::world::IObject* projectile) = 0;
    virtual void handleCollision(sarn::world::IObject* projectile, sarn::world::IObject* hit,
                                 const sarn::Pos3& point) = 0;
    virtual void handleProjectileDamage(sarn::world::IObject* object, float damage, int attackerId, int weaponId,
                                        const sarn::Pos3& position) = 0;
    virtual void handleProjectileMiss(int attackerId, sarn::u32 projectileId, const sarn::Pos3& point) = 0;

    // Null while the AI does not listen; the process-wide context's entry.
    static inline constinit IAICollisionHandler*& instance = sarn::io::Services::s_process.aiCollisionHandler;
};

} // namespace kelv::vh::ai
