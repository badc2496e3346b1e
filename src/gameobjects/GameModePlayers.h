#pragma once
// What control points and flags read of the players: the game's own fields
// (alive, team, carrying a flag), the object a player controls and how far
// it lies from a place, and whether the game runs a server and plays.
#include "base/math/Vector.h"
#include "world/player/IPlayerManager.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects::gamemode {

// The game object answers the game server's interface.
bool isServer();
// And its round is being played.
bool serverIsPlaying();
// False for a player that is not one of the game's.
bool isAlive(sarn::world::IPlayer* player);
// 0 for a player without a team.
int teamOf(sarn::world::IPlayer* player);
bool hasFlag(sarn::world::IPlayer* player);
void setHasFlag(sarn::world::IPlayer* player, bool on);
// Null when the player controls nothing.
sarn::world::IObject* controlledObject(sarn::world::IPlayer* player);
// The controlled object is a soldier, not a vehicle position.
bool isOnFoot(sarn::world::IPlayer* player);
// From the controlled object to the place; false when the player controls nothing.
bool distanceTo(sarn::world::IPlayer* player, const sarn::Pos3& place, float& distance);

// The nearest soldier on foot strictly within the radius that accept takes;
// the first in list order on equal distances; null when none.
template <class Accept>
sarn::world::IPlayer* nearestOnFoot(const sarn::Pos3& place, float radius, Accept accept)
{
    sarn::world::IPlayer* best = nullptr;
    float bestDistance = radius;
    if (sarn::world::playerManager == nullptr)
        return nullptr;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        float distance = 0.0f;
        if (!isOnFoot(player) || !distanceTo(player, place, distance) || distance >= bestDistance || !accept(player))
            continue;
        best = player;
        bestDistance = distance;
    }
    return best;
}

} // namespace kelv::vh::gameobjects::gamemode
