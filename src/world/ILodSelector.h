#pragma once
// A level-of-detail selector: which child of a level-of-detail object is the
// current one. Vehicles, engines and cameras set the compare value of the
// kinds that use one; the others ignore it.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class ILodObject;

class ILodSelector : public IPersist {
public:
    // An index into the object's levels, 0 the most detailed.
    virtual u32 getLodLevel(const ILodObject* lod) const = 0;
    virtual void setLodSelectorCompareValue(float value) = 0;
    virtual float getLodSelectorCompareValue() const = 0;

protected:
    ~ILodSelector() override = default;
};

} // namespace kelv::sarn::world
