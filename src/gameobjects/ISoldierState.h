#pragma once
// The soldier as a bot reads it beyond its pose: where its eyes are in each
// pose, from which the bot judges what it can see over.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class ISoldierState : public sarn::IBase {
public:
    // The template's camera position of pose 0 standing, 1 crouching, 2 lying.
    virtual const sarn::Vec3& getPoseCameraPosition(int pose) const = 0;

protected:
    ~ISoldierState() override = default;
};

} // namespace kelv::vh::gameobjects
