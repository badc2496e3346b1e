#pragma once
// The physics switch soldiers use on the items they take: the game's own
// walks over the object tree.
#include "gameobjects/IItemPhysics.h"

namespace kelv::vh {

class ItemPhysics : public gameobjects::IItemPhysics {
public:
    bool isPhysicsDisabled(sarn::world::IPlayerObject* object) override;
    void disablePhysics(sarn::world::IPlayerObject* object, bool all) override;
};

} // namespace kelv::vh
