#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"
#include "multiplayer/MultiplayerIds.h"
#include "world/WorldIds.h"

namespace kelv::vh {

using gameobjects::CID_FlagTemplate;
using gameobjects::CID_KitTemplate;
using gameobjects::CID_ObjectSpawnerTemplate;
using gameobjects::CID_ObjectiveTemplate;
using gameobjects::CID_SeatObjectTemplate;
using sarn::world::CID_VHSoldierTemplate;

constexpr sarn::u32 CID_Game = 121001;

constexpr sarn::u32 CID_GameServer = 121002;

constexpr sarn::u32 IID_IGameAdmin = 120010;
constexpr sarn::u32 IID_ISessionAdmin = 120011;

// Our own id for this view of a networkable.
constexpr sarn::u32 IID_IScopedNetworkable = 50391;

constexpr sarn::u32 CID_VHPlayer = 50154;

} // namespace kelv::vh
