#pragma once
// A place in a vehicle position where the occupant's soldier sits.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class ISeatObject : public sarn::IBase {
public:
    // Puts the player's current object into the seat.
    virtual void enter(sarn::world::IPlayer* player) = 0;
    // Takes the seated object out.
    virtual void exit() = 0;
    virtual int getSeatFlags() const = 0;

protected:
    ~ISeatObject() override = default;
};

} // namespace kelv::vh::gameobjects
