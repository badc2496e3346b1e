/*
 * Connects the networkables to the rest of the engine: it offers their classes to the class
 * factory and their settings to the console. Console commands reach their objects through small
 * getter functions, so a command acts on the manager or info that is current when the getter runs.
 * The info settings all go to the manager's active info, which makes createNewInfo the step that
 * has to come before them in a script. init registers the command list and prepares the
 * networkables' shared memory, and close takes the same list out again.
 */
#include "replication/NetworkablesModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "gameobjects/IControlPoint.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IKitObject.h"
#include "gameobjects/IObjective.h"
#include "net/NetworkManager.h"
#include "physics/IEngine.h"
#include "physics/ISpring.h"
#include "replication/ControlPointNetworkable.h"
#include "replication/EngineNetworkable.h"
#include "replication/FireArmsNetworkable.h"
#include "replication/FreeCameraNetworkable.h"
#include "replication/ItemNetworkable.h"
#include "replication/KitNetworkable.h"
#include "replication/NetworkableBase.h"
#include "replication/NetworkableInfoManager.h"
#include "replication/ObjectiveNetworkable.h"
#include "replication/PlayerControlObjectNetworkable.h"
#include "replication/PredictionModeText.h"
#include "replication/ProjectileNetworkable.h"
#include "replication/RotationalBundleNetworkable.h"
#include "replication/SimpleObjectNetworkable.h"
#include "replication/SoldierNetworkable.h"
#include "replication/SpringNetworkable.h"
#include "world/IPlayerControlObject.h"
#include "world/RotationalBundle.h"
#include "world/camera/FreeCamera.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

namespace {

// A function rather than a stored pointer, because the command list is built once while the global
// it reads may be set or replaced later.
io::NetworkManager* theNetworkManager() { return io::networkManager; }

NetworkableInfoManager* theInfoManager()
{
    // The global is held as an interface, and the commands need methods that only this
    // implementation has. The result is null both when there is no manager and when it is of
    // another class.
    return dynamic_cast<NetworkableInfoManager*>(io::networkableInfoManager);
}

NetworkableInfo* activeInfo()
{
    // Null has two causes here: no manager, or a manager without an active info, as after
    // createNewInfo was given a name already taken.
    NetworkableInfoManager* manager = theInfoManager();
    return manager ? manager->getActiveNetworkableInfo() : nullptr;
}

cmd::CommandList& commands()
{
    // The targets are static like the list built from them, so they last as long as the commands
    // that name them. Commands bound to the first two act on a manager.
    static const cmd::Target<io::NetworkManager> network{"networkManager", &theNetworkManager};
    static const cmd::Target<NetworkableInfoManager> manager{"networkableInfoManager", &theInfoManager};
    // Commands with this target carry no info name; they change what createNewInfo selected last.
    // For example, createNewInfo with a new name followed by setBasePriority 300 leaves that new
    // info with a priority of 255, the cap. Only enableSpringFix needs no target at all, since it
    // sets a global flag.
    static const cmd::Target<NetworkableInfo> active{"activeNetworkableInfo", &activeInfo};
    // Built on the first call, and the same object is returned from then on. deleteInfo goes
    // through a lambda because the method is overloaded for a name, an id and a pointer, and the
    // lambda picks the one for a name.
    static cmd::CommandList list{
        cmd::group("Game", fullAccess),
        cmd::property<"PredictionMode">(
            "globalPredictionMode", cmd::Dynamic, network,
            cmd::accessors(&io::NetworkManager::getGlobalPredictionMode, &io::NetworkManager::setGlobalPredictionMode)),
        cmd::group("NetworkableInfo", fullAccess),
        cmd::method<"void", "std::string">("createNewInfo", cmd::Dynamic, manager,
                                           &NetworkableInfoManager::createNewInfo),
        cmd::method<"void", "std::string">(
            "deleteInfo", cmd::Dynamic, manager,
            [](NetworkableInfoManager& m, const std::string& name) { m.deleteInfo(name); }),
        cmd::method<"void", "PredictionMode">("setPredictionMode", cmd::Dynamic, active,
                                              &NetworkableInfo::setPredictionMode),
        cmd::method<"void", "float">("setBasePriority", cmd::Dynamic, active, &NetworkableInfo::setBasePriority),
        cmd::method<"void", "bool">("setIsUnique", cmd::Dynamic, active, &NetworkableInfo::setIsUnique),
        cmd::method<"void", "bool">("setForceNetworkableId", cmd::Dynamic, active,
                                    &NetworkableInfo::setForceNetworkableId),
        cmd::property<"bool">("enableSpringFix", cmd::Static, cmd::always, cmd::field(&g_springNetworkableUseSpringFix)),
    };
    return list;
}

} // namespace

std::list<ConsoleObject*>& ObjTemplNetworkModule::commandList() { return commands().list(); }

void ObjTemplNetworkModule::getClassList(std::vector<ClassRegInfo>& list)
{
    // Rows are appended, so what the caller already has in the list stays. Each row ties a class
    // id to a name and to the function that creates an instance; a new networkable class needs a
    // row of its own here to be offered this way. The info manager comes from the same list as the
    // networkables.
    list.push_back({io::CID_NetworkableInfoManager, "kelv.sarn.world.NetworkableInfoManager.Standard",
                    &ClassFactory<NetworkableInfoManager>::create});
    list.push_back({CID_SimpleObjectNetworkable, "kelv.sarn.world.Networkable.SimpleObject",
                    &ClassFactory<SimpleObjectNetworkable>::create});
    list.push_back({CID_RotationalBundleNetworkable, "kelv.sarn.world.Networkable.RotationalBundle",
                    &ClassFactory<RotationalBundleNetworkable>::create});
    list.push_back({CID_FreeCameraNetworkable, "kelv.sarn.world.Networkable.FreeCamera",
                    &ClassFactory<FreeCameraNetworkable>::create});
    list.push_back({physics::CID_SpringNetworkable, "kelv.sarn.world.Networkable.Spring",
                    &ClassFactory<SpringNetworkable>::create});
    list.push_back({vh::gameobjects::CID_ItemNetworkable, "kelv.sarn.world.Networkable.Item",
                    &ClassFactory<ItemNetworkable>::create});
    list.push_back({CID_VHSoldierNetworkable, "kelv.sarn.world.Networkable.VHSoldier",
                    &ClassFactory<VHSoldierNetworkable>::create});
    list.push_back({CID_PlayerControlObjectNetworkable, "kelv.sarn.world.Networkable.PlayerControlObject",
                    &ClassFactory<PlayerControlObjectNetworkable>::create});
    list.push_back({vh::gameobjects::CID_KitNetworkable, "kelv.sarn.world.Networkable.Kit",
                    &ClassFactory<KitNetworkable>::create});
    list.push_back({CID_ProjectileNetworkable, "kelv.sarn.world.Networkable.Projectile",
                    &ClassFactory<ProjectileNetworkable>::create});
    list.push_back({vh::gameobjects::CID_FireArmsNetworkable, "kelv.sarn.world.Networkable.FireArms",
                    &ClassFactory<FireArmsNetworkable>::create});
    list.push_back({vh::gameobjects::CID_ControlPointNetworkable, "kelv.sarn.world.Networkable.ControlPoint",
                    &ClassFactory<ControlPointNetworkable>::create});
    list.push_back({physics::CID_EngineNetworkable, "kelv.sarn.world.Networkable.Engine",
                    &ClassFactory<EngineNetworkable>::create});
    list.push_back({vh::gameobjects::CID_ObjectiveNetworkable, "kelv.sarn.world.Networkable.Objective",
                    &ClassFactory<ObjectiveNetworkable>::create});
}

bool ObjTemplNetworkModule::init()
{
    // The descriptors live as long as the process: registered once.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commandList());
    (void)registered;
    // Unlike the registration above, this runs on every call of init.
    NetworkableBase::initMemory();
    return true;
}

bool ObjTemplNetworkModule::close()
{
    // This is the very list that init registered, not a copy, because commands() keeps a single
    // static one.
    mainConsoleObjects.unregisterConsoleObjects(commandList());
    return true;
}

} // namespace kelv::sarn::world
