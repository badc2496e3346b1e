#pragma once
// A supply depot as a new round finds it: back to the level's starting state.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class ISupplyDepot : public sarn::IBase {
public:
    virtual void reset() = 0;

protected:
    ~ISupplyDepot() override = default;
};

} // namespace kelv::vh::gameobjects
