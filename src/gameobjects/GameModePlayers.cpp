/*
 * Answers questions about players and the running game by asking for the matching interface and
 * reading one value through it. A missing interface or object gives a plain default: false, 0 or
 * null. The place tests build on controlledObject, so a player who controls nothing is neither on
 * foot nor at a distance.
 */
#include "gameobjects/GameModePlayers.h"

#include <cmath>

#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayer.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::gameobjects::gamemode {

using sarn::world::IObject;
using sarn::world::IPlayer;

bool isServer()
{
    return game != nullptr && game->queryInterface(IID_IGameServer) != nullptr;
}

// The server check comes first and also covers a null game, so the second query can use the
// pointer directly.
bool serverIsPlaying()
{
    if (!isServer())
        return false;
    const auto* g = static_cast<IGame*>(game->queryInterface(IID_IGame));
    return g != nullptr && g->getGameStatus() == GameStatus::Playing;
}

bool isAlive(IPlayer* player)
{
    const IVHPlayer* p = getVHPlayerFace(player);
    return p != nullptr && p->getIsAlive();
}

int teamOf(IPlayer* player)
{
    const auto* standing = player != nullptr ? static_cast<sarn::world::IPlayerStanding*>(
                                                   player->queryInterface(sarn::world::IID_IPlayerStanding))
                                             : nullptr;
    return standing != nullptr ? standing->getTeam() : 0;
}

bool hasFlag(IPlayer* player)
{
    const IVHPlayer* p = getVHPlayerFace(player);
    return p != nullptr && p->getHasFlag();
}

void setHasFlag(IPlayer* player, bool on)
{
    if (IVHPlayer* p = getVHPlayerFace(player))
        p->setHasFlag(on);
}

IObject* controlledObject(IPlayer* player)
{
    return player != nullptr ? player->getVehicle() : nullptr;
}

// Compares the exact template class id, so an object without a template does not count as a
// soldier.
bool isOnFoot(IPlayer* player)
{
    const IObject* o = controlledObject(player);
    return o != nullptr && o->m_template != nullptr &&
           o->m_template->getClassID() == sarn::world::CID_VHSoldierTemplate;
}

// The distance is written only when the result is true. Height counts as well: offsets of 2, 3 and
// 6 give 7.
bool distanceTo(IPlayer* player, const sarn::Pos3& place, float& distance)
{
    const IObject* o = controlledObject(player);
    if (o == nullptr)
        return false;
    const sarn::Pos3& at = o->getAbsolutePosition();
    const float dx = at.x - place.x;
    const float dy = at.y - place.y;
    const float dz = at.z - place.z;
    distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return true;
}

} // namespace kelv::vh::gameobjects::gamemode
