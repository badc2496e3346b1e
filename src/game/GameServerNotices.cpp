// The effect of an object spawner, and the special events of one player
// (the refill sound and the hit indication).
#include "game/GameServer.h"
#include "game/GameVehicleSupport.h"
#include "game/VHPlayer.h"
#include "gameobjects/IKitObject.h"
#include "world/IObjectSpawner.h"
#include "world/IVHSoldier.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "net/NetworkManager.h"
#include "world/IRenderView.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/camera/CameraSupport.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

// Null when there is no player manager or no human plays on this machine. The callers use it to
// tell whether an effect has to be shown here.
VHPlayer* localHuman()
{
    sarn::world::IPlayer* p = sarn::world::playerManager ? sarn::world::playerManager->getLocalHumanPlayer() : nullptr;
    return p ? getVHPlayer(p) : nullptr;
}

} // namespace

// The event is sent in every case; the effect is played here only when a local human is present to
// see it.
void GameServer::triggerObjectSpawner(sarn::u32 spawnerId)
{
    const TriggerObjectSpawnerEvent event(spawnerId);
    sendToGame(*this, event);
    if (localHuman() == nullptr || m_services.objectManager == nullptr)
        return;
    const sarn::world::ObjectMap& spawners = m_services.objectManager->getObjectSpawnerMap();
    // An id at or beyond the size of the map counts as not found, without a search: with 100
    // spawners, id 250 goes straight to end().
    auto it = spawnerId < spawners.size() ? spawners.find(spawnerId) : spawners.end();
    if (it == spawners.end() || it->second == nullptr)
        return;
    if (auto* spawner =
            static_cast<gameobjects::IObjectSpawner*>(it->second->queryInterface(gameobjects::IID_IObjectSpawner)))
        spawner->playEffectOnObjectSpawner();
}

void GameServer::notifyPlayer(int kind, int playerId)
{
    sarn::world::IPlayer* p = sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(playerId) : nullptr;
    if (VHPlayer* player = p ? getVHPlayer(p) : nullptr)
        triggerSpecialGameEvent(kind, player);
}

// The data must be a VHPlayer pointer, as notifyPlayer passes it: a cast from void* checks
// nothing. Kinds other than the refill sound and the hit indication are ignored.
void GameServer::triggerSpecialGameEvent(int kind, void* data)
{
    auto* player = static_cast<VHPlayer*>(data);
    if (player == nullptr || (kind != SGERefillSound && kind != SGEHitIndication))
        return;
    if (player == localHuman()) {
        // Only two kinds get this far, so the other branch is the refill sound, which needs a
        // soldier as the player's default vehicle.
        if (kind == SGEHitIndication) {
            player->m_specialEventTimer = 1.0f;
        } else if (gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(player->getDefaultVehicle())) {
            soldier->triggerRefillAmmoSound();
        }
        return;
    }
    IClientConnection* connection = getClient(player->getId());
    if (connection == nullptr)
        return;
    // The two kinds travel differently. The refill sound is an event, queued only for a connection
    // that is in the game; a hit is a mark on the connection's ghosts, set without that test.
    if (kind == SGERefillSound) {
        if (connection->getInGame())
            connection->getGameEvents().addEvent(SpecialGameEvent(SGERefillSound));
    } else if (IConnectionGhosts* ghosts = connection->getGhosts()) {
        ghosts->setHitIndication();
    }
}

} // namespace kelv::vh
