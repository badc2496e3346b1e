#pragma once
// The effect bundle template's visibility radius, which the grid's frustum
// filter reads for effect bundles in place of their size.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IEffectBundleTemplate : public IBase {
public:
    // 501 unless set otherwise.
    virtual float getVisibilityRadius() const = 0;
};

} // namespace kelv::sarn::world
