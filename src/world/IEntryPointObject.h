#pragma once
// A place where a player gets into an object that players control.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IPlayer;

class IEntryPointObject : public IBase {
public:
    // May set the player's input id through inputId; false refuses the player.
    virtual bool enter(IPlayer* player, int& inputId) = 0;
    // False refuses to let the player go.
    virtual bool exit(IPlayer* player) = 0;
    // The occupant, null when none.
    virtual IPlayer* getPlayer() = 0;

protected:
    ~IEntryPointObject() override = default;
};

// The entry point the player is bound to: the one in its vehicle's hierarchy
// that carries its input id; null without a vehicle.
IEntryPointObject* getCurrentEntryPoint(IPlayer* player);

// The entry point nearest to position among the grid's objects within radius,
// never the player's current one; null when none lies nearer than about 316.
IEntryPointObject* findEntryPoint(IPlayer* player, const Pos3& position, float radius);

// Moves the player to target, or, when target is where the player already is,
// to the nearest other entry point around the vehicle.
void togglePlayerEntryPoint(IPlayer* player, IEntryPointObject* target, float radius);

} // namespace kelv::sarn::world
