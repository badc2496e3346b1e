#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::sarn::effects {

constexpr u32 IID_IDecalEmitter = 50500;

} // namespace kelv::sarn::effects

namespace kelv::sarn::world {

// Our own id for this view of the selector (its class id is 38065).
constexpr u32 IID_IDistCompareLodSelector = 50401;

constexpr u32 IID_IEffectBundleTemplate = 50025;

constexpr u32 IID_ILodObject = 50400;

} // namespace kelv::sarn::world
