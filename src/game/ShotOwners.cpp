/*
 * Resolves a world object to the player whose id it carries as attacker, giving null when the
 * object is no projectile, the attacker id is negative or no player manager exists.
 */
#include "game/ShotOwners.h"

#include "gameobjects/IProjectile.h"
#include "world/IObject.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

sarn::world::IPlayer* ShotOwners::getShotOwner(sarn::world::IObject* shot)
{
    auto* projectile =
        shot ? static_cast<gameobjects::IProjectile*>(shot->queryInterface(gameobjects::IID_IProjectile)) : nullptr;
    if (projectile == nullptr || projectile->getAttackerId() < 0 || sarn::world::playerManager == nullptr)
        return nullptr;
    return sarn::world::playerManager->getPlayerFromId(projectile->getAttackerId());
}

} // namespace kelv::vh
