#pragma once
// The selectors with a level of their own for a destroyed object, which the
// armour switches on at destruction and off again when the object is mended.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IDestroyedLodSelector : public IBase {
public:
    virtual void setUseDestroyedLod(bool on) = 0;
    virtual bool getUseDestroyedLod() const = 0;

protected:
    ~IDestroyedLodSelector() override = default;
};

} // namespace kelv::sarn::world
