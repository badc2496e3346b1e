#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 CID_ProjectileNetworkable = 39008;

constexpr u32 CID_VHSoldierNetworkable = 39003;

} // namespace kelv::sarn::world
