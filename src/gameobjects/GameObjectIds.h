#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::vh::gameobjects {

constexpr sarn::u32 CID_ControlPointNetworkable = 39010;

// Our own id for this view of the control point.
constexpr sarn::u32 IID_IControlPoint = 50392;

constexpr sarn::u32 CID_FireArmsNetworkable = 39009;
constexpr sarn::u32 CID_FireArmsTemplate = 38036;
using sarn::io::CID_ProjectileTemplate;

// Our own id for the game's side that makes a weapon's projectiles.
constexpr sarn::u32 IID_IProjectileSpawner = 50470;
// Our own id for what a weapon reads of its projectile's template.
constexpr sarn::u32 IID_IProjectileTemplate = 50468;

// Our own id for this view of the firearm.
constexpr sarn::u32 IID_IFireArms = 50464;

// Our own id for the selected weapon as its soldier asks it.
constexpr sarn::u32 IID_IHeldFireArms = 50466;
// The template class of weapons carried in the hands.
constexpr sarn::u32 CID_HandFireArmsTemplate = 38039;

constexpr sarn::u32 CID_ItemNetworkable = 39005;

// Our own id for this view of the item.
constexpr sarn::u32 IID_IItem = 50463;

constexpr sarn::u32 CID_VHSoldierNetworkable = 39003;

constexpr sarn::u32 CID_FlagTemplate = 38042;
constexpr sarn::u32 IID_IItemContainerObject = 50333;
constexpr sarn::u32 IID_IItemContainerTemplate = 50331;
constexpr sarn::u32 IID_IAnimatedBundle = 50334;

constexpr sarn::u32 CID_KitTemplate = 38038;
constexpr sarn::u32 CID_ObjectSpawnerTemplate = 38049;
constexpr sarn::u32 CID_KitNetworkable = 39006;

// Our own id for this view of the kit.
constexpr sarn::u32 IID_IKitObject = 50390;

constexpr sarn::u32 CID_KitPartTemplate = 38051;
constexpr sarn::u32 CID_ActiveKitPartTemplate = 38076;
// Our own id for a kit part as the soldier that wears it asks it.
constexpr sarn::u32 IID_IKitPart = 50467;

constexpr sarn::u32 CID_ObjectiveNetworkable = 39012;

// Our own id for this view of the objective.
constexpr sarn::u32 IID_IObjective = 50465;

constexpr sarn::u32 CID_ProjectileNetworkable = 39008;

// Our own id for this view of the projectile.
constexpr sarn::u32 IID_IProjectile = 50387;

// Our own id for this view of the supply depot.
constexpr sarn::u32 IID_ISupplyDepot = 50393;
constexpr sarn::u32 CID_ObstacleTemplate = 38063;
// Our own id for the obstacle template as a soldier asks it.
constexpr sarn::u32 IID_IObstacleTemplate = 50469;

constexpr sarn::u32 CID_AnimatedBundleTemplate = 38044;

// Our own id for a seat template's look limits as the seated soldier asks them.
constexpr sarn::u32 IID_ISeatLookLimits = 50490;

} // namespace kelv::vh::gameobjects
