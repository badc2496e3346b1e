#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::vh::rules {

constexpr sarn::u32 CID_Armor = 50341;

// The team spawn point manager, made by class id at start-up.
constexpr sarn::u32 CID_VHSpawnPointManager = 50312;
constexpr sarn::u32 IID_IVHSpawnPoint = 50573;
// Our own id for the players that count the vehicles they destroy.
constexpr sarn::u32 IID_IVehicleDestroyedCredit = 50566;

} // namespace kelv::vh::rules
