#pragma once
// The materials an effect bundle template works on: a wheel's dust or spray
// runs while its spring touches one of them.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IEffectMaterials : public IBase {
public:
    virtual bool worksOnMaterial(int material) const = 0;

protected:
    ~IEffectMaterials() override = default;
};

} // namespace kelv::sarn::world
