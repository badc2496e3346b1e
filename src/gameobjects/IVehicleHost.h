#pragma once
// What a vehicle asks of the game server above it beyond damage (which goes
// to the armour host): killing or unseating a player, the combat area and
// the ground that hurts, and the vehicle a player steers from afar. The game
// server's IID_IGameServer face answers it; without a game server nothing is
// asked.
#include "base/IBase.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class IVehicleHost {
public:
    virtual void killOccupant(int playerId) = 0;
    // Out of the vehicle the player is in, as the game server does it.
    virtual void exitVehicleOf(sarn::world::IPlayer* player) = 0;
    // False when no combat area is set; else its rectangle.
    virtual bool getCombatArea(float& x, float& z, float& width, float& depth) const = 0;
    // The terrain material (its low byte) on which vehicles take damage.
    virtual int getHarmfulMaterial() const = 0;
    // The object id of the vehicle from which the player steers a launched
    // one, -1 when none.
    virtual int launchVehicleIdOf(sarn::world::IPlayer* player) const = 0;

protected:
    ~IVehicleHost() = default;
};

// The game server as vehicle host; null when no game server runs.
IVehicleHost* vehicleHost();

} // namespace kelv::vh::gameobjects
