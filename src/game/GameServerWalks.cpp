#include "game/GameServer.h"
#include "game/PlayerObjectWalks.h"

namespace kelv::vh {

// A player's object and its own parts; soldiers and vehicles below it have
// players of their own.
void GameServer::performHandleUpdate(float dt, sarn::world::IPlayerObject* object)
{
    vh::performHandleUpdate(dt, object, 0, false);
}

void GameServer::performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object)
{
    vh::performMobilePhysicsUpdate(dt, object, false);
}

void GameServer::performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object)
{
    vh::performMobileCollisionUpdate(dt, object, false);
}

} // namespace kelv::vh
