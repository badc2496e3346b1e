#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::vh::rules {

constexpr sarn::u32 CID_Armor = 50341;
constexpr sarn::u32 IID_IMaterialManager = 50350;
constexpr sarn::u32 CID_MaterialManager = 50351;
constexpr sarn::u32 IID_IScoreManager = 50360;
constexpr sarn::u32 CID_ScoreManager = 50361;

// The team spawn point manager, made by class id at start-up.
constexpr sarn::u32 CID_VHSpawnPointManager = 50312;
constexpr sarn::u32 IID_IVHSpawnPoint = 50573;
// Our own id for the players that count the vehicles they destroy.
constexpr sarn::u32 IID_IVehicleDestroyedCredit = 50566;
// The player's two score records as the score manager writes them.
constexpr sarn::u32 IID_IScoredPlayer = 50559;

} // namespace kelv::vh::rules
