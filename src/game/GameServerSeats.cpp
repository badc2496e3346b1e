// The smallest form of a player's change of control object, which the spawn
// and kill rules need: the player controls the object, and the clients in
// the game are told. The vehicle rules replace these with entry points,
// positions and exits.
#include "game/GameServer.h"
#include "game/RoundRuleValues.h"
#include "game/VHPlayer.h"
#include "multiplayer/PlayerEvents.h"
#include "net/INetworkable.h"

namespace kelv::vh {

using rulevalues::sendToGame;

namespace {

std::uint16_t networkIdOf(const sarn::world::IObject* object)
{
    const sarn::io::INetworkable* networkable = object ? object->getNetworkable() : nullptr;
    return networkable ? networkable->getNetworkableId() : 0;
}

} // namespace

bool GameServer::enterVehicle(VHPlayer* player, sarn::world::IPlayerObject* object, bool isDefault, bool)
{
    if (player == nullptr || object == nullptr)
        return false;
    if (isDefault)
        player->setDefaultVehicle(object);
    player->setVehicle(object, -1);
    const auto id = static_cast<std::uint8_t>(player->getId());
    const std::uint16_t vehicle = networkIdOf(object);
    if (isDefault)
        sendToGame(*this, SetDefaultVehicleEvent(id, vehicle));
    else
        sendToGame(*this, SetVehicleEvent(id, vehicle));
    return true;
}

void GameServer::exitVehicle(VHPlayer* player, bool isFake)
{
    if (player == nullptr || player->getVehicle() == player->getDefaultVehicle())
        return;
    player->setVehicle(player->getDefaultVehicle(), -1);
    sendToGame(*this, ExitVehicleEvent(static_cast<std::uint8_t>(player->getId()), isFake));
}

bool GameServer::toggleEntryPoint(VHPlayer* player, bool force)
{
    (void)player, (void)force;
    return false;
}

} // namespace kelv::vh
