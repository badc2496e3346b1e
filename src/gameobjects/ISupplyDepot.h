#pragma once
// A supply depot as a new round finds it: back to the level's starting state.
#include "base/IBase.h"

namespace kelv::vh::gameobjects {

// Our own id for this view of the supply depot.
constexpr sarn::u32 IID_ISupplyDepot = 50393;

class ISupplyDepot : public sarn::IBase {
public:
    virtual void reset() = 0;

protected:
    ~ISupplyDepot() override = default;
};

} // namespace kelv::vh::gameobjects
