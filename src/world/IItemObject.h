#pragma once
// An object that a player can pick up and drop (a kit part, a flag): the
// game forwards the pick-up and the drop to it.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;
class IPlayer;

class IItemObject : public IBase {
public:
    virtual void handlePickup(IPlayer* player, IObject* holder) = 0;
    virtual void handleDrop(IPlayer* player, IObject* holder) = 0;
    // Only a container of the same type picks it up from the ground.
    virtual int getItemType() const = 0;

protected:
    ~IItemObject() override = default;
};

} // namespace kelv::sarn::world
