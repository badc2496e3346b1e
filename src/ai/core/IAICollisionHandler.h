#pragma once
// Projectile feedback for bots (ai::core::IAICollisionHandler; the game's
// face of it takes the name IAICollisionHandler in kelv::vh::ai): incoming
// fire, hits, damage statistics, misses and time-outs, and each bot's
// tracked last shot. The AI main object drives it each step and clears it
// when the level restarts.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IAIObject;

namespace core {

class IAICollisionHandler {
public:
    virtual void handleCollision(sarn::world::IObject* projectile, sarn::world::IObject* other,
                                 const sarn::Vec3& position) = 0;
    virtual void handleProjectileTimeout(sarn::world::IObject* projectile) = 0;
    virtual void handleProjectileFire(sarn::world::IObject* projectile) = 0;
    virtual void handleProjectileFire(const sarn::Pos3& firePosition, sarn::world::IObject* projectile,
                                      sarn::world::IPlayer* shooter) = 0;
    virtual void handleProjectileDamage(sarn::world::IObject* target, float damage, int attackerPlayerId,
                                        unsigned weaponTemplateId, sarn::Vec3 position) = 0;
    virtual void handleProjectileMiss(int ownerPlayerId, int projectileId, const sarn::Vec3& position) = 0;
    virtual void handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                             sarn::world::IObject* projectile, int hitBotPlayerId) = 0;
    virtual void handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                             const sarn::Pos3& impact, int hitBotPlayerId) = 0;
    // Follows every bot's tracked shot.
    virtual void updateBotProjectiles() = 0;
    virtual bool reset() = 0;
    virtual void removeAllProjectiles() = 0;

    // A bot's tracked shot, by bot id.
    virtual void addBotProjectile(int botId, sarn::world::IObject* projectile, const sarn::Vec3& target) = 0;
    virtual void removeBotProjectile(int botId) = 0;
    virtual bool botProjectilePassedPoint(int botId) const = 0;
    virtual void botProjectilePrePostPoints(int botId, sarn::Vec3& pre, sarn::Vec3& post) const = 0;
    virtual sarn::Vec3 botProjectilePrePoint(int botId) const = 0;
    virtual sarn::Vec3 botProjectilePostPoint(int botId) const = 0;
    virtual sarn::Vec3 botProjectileTargetPoint(int botId) const = 0;
    virtual float botProjectileMaxHeight(int botId) const = 0;

    static inline IAICollisionHandler* instance = nullptr;

    virtual ~IAICollisionHandler()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAICollisionHandler() { instance = this; }
};

} // namespace core
} // namespace kelv::vh::ai
