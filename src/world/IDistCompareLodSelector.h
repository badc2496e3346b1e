#pragma once
// The distance-compare level-of-detail selector, whose compare value the
// cameras set: 1 shows a local player's vehicle from inside, 0 from outside.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IDistCompareLodSelector : public IBase {
public:
    virtual void setLodSelectorCompareValue(float value) = 0;

protected:
    ~IDistCompareLodSelector() override = default;
};

} // namespace kelv::sarn::world
