#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {

constexpr u32 CID_ProjectileNetworkable = 39008;

// Defined with the soldier.
using vh::gameobjects::CID_VHSoldierNetworkable;

} // namespace kelv::sarn::world
