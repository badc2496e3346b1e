#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::vh {

constexpr sarn::u32 IID_IStreamManager = 120004;

} // namespace kelv::vh

namespace kelv::sarn::world {

constexpr u32 CID_ProjectileNetworkable = 39008;

constexpr u32 CID_VHSoldierNetworkable = 39003;

} // namespace kelv::sarn::world
