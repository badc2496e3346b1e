#pragma once
// What the players' part of the simulation step needs of the session: the
// client of a player, the game's current input index, the commands among a
// player's input, and the update, physics and collision passes of a player's
// control object and its own parts.
#include "io/Input.h"
#include "world/IObject.h"

namespace kelv::vh {

class IClientConnection;
class VHPlayer;

class IPlayerStepHost {
public:
    virtual ~IPlayerStepHost() = default;
    // Null for no connection of that id: bots and local players.
    virtual IClientConnection* getClient(int id) const = 0;
    virtual void setCurrentInputIndex(int index) = 0;
    virtual void checkPlayerTriggers(VHPlayer* player, const sarn::io::PlayerInput& input) = 0;
    virtual void performHandleUpdate(float dt, sarn::world::IPlayerObject* object) = 0;
    virtual void performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object) = 0;
    virtual void performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object) = 0;
    // The death view of a dead human's free camera, one tick on.
    virtual void updateDeathCamera(VHPlayer* player) = 0;
};

} // namespace kelv::vh
