#pragma once
// The distance-compare level-of-detail selector, whose compare value the
// cameras set: 1 shows a local player's vehicle from inside, 0 from outside.
#include "base/IBase.h"

namespace kelv::sarn::world {

// Our own id for this view of the selector (its class id is 38065).
constexpr u32 IID_IDistCompareLodSelector = 50401;

class IDistCompareLodSelector : public IBase {
public:
    virtual void setLodSelectorCompareValue(float value) = 0;

protected:
    ~IDistCompareLodSelector() override = default;
};

} // namespace kelv::sarn::world
