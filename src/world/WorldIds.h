#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "net/NetIds.h"

namespace kelv::sarn::world {

constexpr u32 IID_IBundleTemplate = 50021;

constexpr u32 CID_EntryPointTemplate = 38007;

constexpr u32 IID_ICameraObject = 50023;

constexpr u32 IID_ICuller = 50005;
constexpr u32 CID_QuadTreeCuller = 50006;
constexpr u32 CID_BinTreeCuller = 50007;

constexpr u32 IID_IEntryPointObject = 50022;

constexpr u32 IID_IItemObject = 50332;

constexpr u32 IID_IObject = io::IID_IReplicatedObject;
constexpr u32 IID_ICompositeObject = io::IID_IReplicatedObject;
constexpr u32 IID_IPlayerObject = io::IID_IReplicatedObject;
constexpr u32 IID_IObjectComponent = 50043;

// Component ids of the fixed slots (each is the interface id it is found by).
constexpr u32 IID_IAIObject = 9990001;
constexpr u32 IID_IGeometry = 1227874558u;
constexpr u32 IID_IPhysicsNode = 50210;
constexpr u32 IID_IResponsePhysics = 50220;
constexpr u32 IID_ICollisionMesh = 3498475003u;
constexpr u32 IID_IPortalMesh = 3507340027u;
constexpr u32 CID_LodObjectTemplate = 38055;
constexpr u32 CID_DistCompareLodSelector = 38065;
constexpr u32 CID_PlayerControlObjectTemplate = 50370;

constexpr u32 IID_IObjectManager = 50010;
constexpr u32 IID_IObjectManagerForImpl = 50011;
constexpr u32 CID_ObjectManager = 50012;

constexpr u32 IID_IObjectTemplate = 50020;
constexpr u32 CID_ObjectTemplate = 37999;
constexpr u32 CID_BundleTemplate = 38001;
constexpr u32 CID_CameraTemplate = 38002;
constexpr u32 CID_EffectBundleTemplate = 38004;
using io::CID_RotationalBundleTemplate;
constexpr u32 CID_SimpleObjectTemplate = 38014;
using io::CID_ProjectileTemplate;

constexpr u32 IID_IPlayer = 50150;

constexpr u32 IID_IPlayerControlObject = io::IID_IReplicatedControl;

// What a player-controllable part with a parent attaches.
constexpr u32 CID_PlayerControlObjectNetworkable = 39007;

constexpr u32 IID_IPlayerControlObjectTemplate = 50372;

constexpr u32 IID_ISoundObject = 50090;

constexpr u32 IID_ISpawnPoint = 50300;

constexpr u32 IID_ISpawnPointManager = 50310;

constexpr u32 IID_IObjectDrawer = 50044;
constexpr u32 CID_ObjectDrawer = 50045;

constexpr u32 IID_IObjectPriorityCalculator = 50046;
constexpr u32 CID_ObjectPriorityCalculator = 50047;

constexpr u32 CID_Object = 50041;
constexpr u32 CID_CompositeObject = 50051;
constexpr u32 CID_PlayerObject = 50061;

constexpr u32 CID_RotationalBundleNetworkable = 39001;

constexpr u32 CID_LandingGearTemplate = 38062;

constexpr u32 CID_SpawnPointManager = 50311;

constexpr u32 CID_SpawnPointTemplate = 38026;

constexpr u32 CID_FreeCameraNetworkable = 39002;

constexpr u32 CID_FreeCameraTemplate = 38027;

constexpr u32 IID_IDeathCamera = 50026;

constexpr u32 IID_IPlayerManager = 50035;
constexpr u32 CID_PlayerManager = 50036;

constexpr u32 IID_IPlayerStanding = 50152;

constexpr u32 CID_Player = 50151;

// Components the portal manager attaches to the objects it tracks.
constexpr u32 IID_IPortalPassing = 0xeaa654fbu;
constexpr u32 IID_ISector = 0x7b0fc3fdu;
constexpr u32 IID_IPortalManager = 0xe140c2fbu;
constexpr u32 CID_PortalManager = 283933184u;

constexpr u32 IID_IObjectTemplateManager = 50030;
constexpr u32 CID_ObjectTemplateManager = 50031;

constexpr u32 CID_SimpleObjectNetworkable = 39000;
constexpr u32 CID_VHSoldierTemplate = 38035;

constexpr u32 CID_DistCompareLodSelector2 = 38066;
constexpr u32 IID_ILodSelector = 50402;
// Our own id for the selectors that keep a destroyed level (class 38066).
constexpr u32 IID_IDestroyedLodSelector = 50565;
constexpr u32 IID_IEffectBundleTemplate = 50025;
// Our own id for the materials an effect bundle template works on.
constexpr u32 IID_IEffectMaterials = 50462;
constexpr u32 IID_ILodObject = 50400;
// Our own ids for what the AI reads of a simple object's and an entry point's template.
constexpr u32 IID_ISimpleObjectTemplate = 50540;
constexpr u32 IID_IEntryPointTemplate = 50541;

} // namespace kelv::sarn::world

// The interfaces that the world declares for the subsystems above it, which
// implement them; each id keeps the namespace of its subsystem.
namespace kelv::vh {

constexpr sarn::u32 IID_IGame = 120000;
constexpr sarn::u32 IID_IGameServer = 120001;
// Our own id for this view of the game's player.
constexpr sarn::u32 IID_IVHPlayer = 50155;

} // namespace kelv::vh

namespace kelv::sarn::physics {

using world::IID_IPhysicsNode;
using world::IID_IResponsePhysics;
constexpr u32 IID_IPhysicsSystem = 50130;
constexpr u32 CID_BasicPhysicsSystem = 50131;
constexpr u32 IID_IPhysicsNodeManager = 50240;
constexpr u32 CID_PhysicsNodeManager = 50241;
constexpr u32 IID_IResponsePhysicsManager = 50270;
constexpr u32 CID_ResponsePhysicsManager = 50271;

} // namespace kelv::sarn::physics

namespace kelv::sarn::geom {

using world::IID_IGeometry;
using world::IID_IPortalMesh;
constexpr u32 IID_IGeometryTemplate = 0x17701FFFu;
constexpr u32 IID_IScaleable = 0xEBC881FAu;
constexpr u32 IID_IStandardMesh = 0x282B76FFu;
constexpr u32 IID_ITreeMesh = 0xA5C048FCu;
constexpr u32 IID_IResourcePriority = 1234373118u;
constexpr u32 IID_IPortalCollider = 0x8048a8fdu;
constexpr u32 IID_IVectorCollider = 0xB54616FCu;

} // namespace kelv::sarn::geom

namespace kelv::sarn::effects {

constexpr u32 IID_IDecalEmitter = 50500;

} // namespace kelv::sarn::effects

namespace kelv::sarn::rend {

constexpr u32 IID_IRenderView = 500030;

} // namespace kelv::sarn::rend

namespace kelv::vh::gameobjects {

// Our own id for this view of the soldier.
constexpr sarn::u32 IID_IVHSoldier = 50386;
constexpr sarn::u32 IID_IObjectSpawner = 50380;

} // namespace kelv::vh::gameobjects

namespace kelv::vh::rules {

constexpr sarn::u32 IID_IArmor = 50340;

} // namespace kelv::vh::rules

namespace kelv::vh::ai {

constexpr sarn::u32 IID_IWeapon = 9990004;

} // namespace kelv::vh::ai
