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
constexpr sarn::u32 CID_FireArmsBundleTemplate = 38041;
// Our own id for the game's side that tells a player of a special event.
constexpr sarn::u32 IID_IPlayerNotices = 50475;

constexpr sarn::u32 CID_ItemTemplate = 38034;
constexpr sarn::u32 IID_IItemTemplate = 50330;
constexpr sarn::u32 CID_ItemNetworkable = 39005;

// Our own id for this view of the item.
constexpr sarn::u32 IID_IItem = 50463;

constexpr sarn::u32 CID_VHSoldierNetworkable = 39003;

constexpr sarn::u32 CID_FlagTemplate = 38042;
constexpr sarn::u32 CID_FlagBaseTemplate = 38050;
constexpr sarn::u32 CID_ControlPointTemplate = 38053;
constexpr sarn::u32 CID_AreaObjectTemplate = 38067;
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
constexpr sarn::u32 CID_ObjectiveTemplate = 38069;
constexpr sarn::u32 CID_ObjectiveClass = 38068;
constexpr sarn::u32 CID_CompositeObjectiveTemplate = 38077;
constexpr sarn::u32 CID_DestroyTargetObjectiveTemplate = 38070;
constexpr sarn::u32 CID_DestroyTargetObjective = 38071;
constexpr sarn::u32 CID_ANDCompositeObjectiveTemplate = 38072;
constexpr sarn::u32 CID_ANDCompositeObjective = 38073;
constexpr sarn::u32 CID_TimerObjectiveTemplate = 38075;
// Answered only by a client's game object; the server's never does.
constexpr sarn::u32 IID_IGameClient = 120002;
// Our own id for what objectives ask of the game.
constexpr sarn::u32 IID_IObjectiveGame = 50521;

constexpr sarn::u32 CID_ProjectileNetworkable = 39008;

// Our own id for this view of the projectile.
constexpr sarn::u32 IID_IProjectile = 50387;

// Our own id for this view of the supply depot.
constexpr sarn::u32 IID_ISupplyDepot = 50393;
constexpr sarn::u32 CID_SupplyDepotTemplate = 38052;
constexpr sarn::u32 CID_SonarObjectTemplate = 50377;
// Our own id for a weapon as a supply depot refills it.
constexpr sarn::u32 IID_IAmmoRefill = 50505;
constexpr sarn::u32 CID_ObstacleTemplate = 38063;
// Our own id for the obstacle template as a soldier asks it.
constexpr sarn::u32 IID_IObstacleTemplate = 50469;

constexpr sarn::u32 CID_AnimatedBundleTemplate = 38044;

constexpr sarn::u32 CID_SeatObjectTemplate = 50374;
constexpr sarn::u32 IID_ISeatObject = 50376;
constexpr sarn::u32 CID_VHSpawnPointTemplate = 38045;
// Our own id for what a spawned vehicle reads of its spawner's template.
constexpr sarn::u32 IID_IVehicleSpawnerTemplate = 50495;
// Our own id for a seat template's look limits as the seated soldier asks them.
constexpr sarn::u32 IID_ISeatLookLimits = 50490;
// Our own id for the AI object of a vehicle or soldier as a position asks it.
constexpr sarn::u32 IID_IVehicleAI = 50535;
// Our own id for the switch of a spawn point a vehicle carries.
constexpr sarn::u32 IID_ISpawnPointSwitch = 50536;
// Our own id for the player's camera as a position hands it over.
constexpr sarn::u32 IID_IPlayerCamera = 50537;
// Our own ids for what the AI reads of a soldier, a position and a firearm.
constexpr sarn::u32 IID_ISoldierState = 50542;
constexpr sarn::u32 IID_IActiveCamera = 50543;
constexpr sarn::u32 IID_IFireArmsState = 50544;

} // namespace kelv::vh::gameobjects
