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

constexpr sarn::u32 IID_IVHSpawnPoint = 50312;
// The player's two score records as the score manager writes them.
constexpr sarn::u32 IID_IScoredPlayer = 50559;

} // namespace kelv::vh::rules
