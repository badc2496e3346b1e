/*
 * Builds the fixed list of engine modules that Setup walks: initModules registers them all, then
 * calls init on each from first to last, and closeModules calls close from last to first. An
 * entry's place therefore sets both what is already there when its init runs and what is still
 * there when it closes.
 */
#include "server/ModuleList.h"

#include "ai/commands/AIModule.h"
#include "animation/AnimModule.h"
#include "base/math/MathModule.h"
#include "collision/CollisionModule.h"
#include "collision/PatchTerrainModule.h"
#include "console/objects/Module.h"
#include "effects/ObjTemplFxModule.h"
#include "effects/ObjTemplLodModule.h"
#include "game/commands/Module.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/GeometryModule.h"
#include "io/FileModule.h"
#include "io/ResourceModule.h"
#include "iocommands/Module.h"
#include "net/NetworkModule.h"
#include "net/ProtocolModule.h"
#include "physics/ObjTemplVehicleModule.h"
#include "physics/PhysicsModule.h"
#include "replication/NetworkablesModule.h"
#include "rules/ScoreSystemModule.h"
#include "rules/VHMaterialSystemModule.h"
#include "rules/VHSpawnSystemModule.h"
#include "tools/ObjectModule.h"
#include "tools/RenderModule.h"
#include "tools/ToolModule.h"
#include "world/ObjectModule.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/player/PlayerModule.h"
#include "world/portal/PortalModule.h"

namespace kelv::vh {

// Each call makes new modules, and the caller owns the one reference each starts with;
// Setup::closeModules releases it after the registry has been told to let go of its own. Setup
// does not look modules up by name, it uses the name for the start and close lines in the log.
std::vector<ModuleEntry> createModules()
{
    // A module goes after those it needs at init and before those whose objects need it while they
    // go: PhysicsModule stands before ObjectModule, so it starts first and closes later.
    // VHSpawnSystemModule stands last because its init claims the "SpawnPoint" template kind from
    // the engine, and it does so only if the template manager is there by then.
    return {
        {"GameModule", new Module},
        {"MathModule", new sarn::MathModule},
        {"FileModule", new sarn::io::FileModule},
        {"IOModule", new sarn::io::Module},
        {"ConsoleObjectsModule", new sarn::console::Module},
        {"NetworkModule", new sarn::io::NetworkModule},
        {"ProtocolModule", new sarn::io::ProtocolModule},
        {"ResourceModule", new sarn::io::ResourceModule},
        {"WorldModule", new sarn::world::Module},
        // Before the object module: the mod's start script may already place
        // objects, which take their physics components from its pools.
        {"PhysicsModule", new sarn::physics::PhysicsModule},
        // Before the object module, whose objects hold their geometry.
        {"GeometryModule", new sarn::geom::GeometryModule},
        {"GeometryBaseModule", new sarn::geom::GeometryBaseModule},
        {"CollisionModule", new sarn::collision::CollisionModule},
        {"PatchTerrainModule", new sarn::collision::PatchTerrainModule},
        {"AnimModule", new anim::AnimModule},
        // Before the object module, so its pool outlives every object.
        {"VHMaterialSystemModule", new rules::VHMaterialSystemModule},
        {"ScoreSystemModule", new rules::ScoreSystemModule},
        {"ObjectModule", new sarn::world::ObjectModule},
        {"PlayerModule", new sarn::world::PlayerModule},
        {"PortalModule", new sarn::world::PortalModule},
        {"ObjTemplBaseModule", new sarn::world::ObjTemplBaseModule},
        {"ObjTemplVehicleModule", new sarn::physics::ObjTemplVehicleModule},
        {"ObjTemplVHModule", new gameobjects::ObjTemplVHModule},
        {"ObjTemplFxModule", new sarn::world::ObjTemplFxModule},
        {"ObjTemplLodModule", new sarn::world::ObjTemplLodModule},
        {"ObjTemplNetworkModule", new sarn::world::ObjTemplNetworkModule},
        {"ToolObjectModule", new sarn::tool::ObjectModule},
        {"ToolModule", new sarn::tool::Module},
        {"RenderModule", new sarn::rend::Module},
        {"RenderMiscModule", new sarn::rend::MiscModule},
        {"AIModule", new ai::Module},
        {"VHSpawnSystemModule", new rules::VHSpawnSystemModule},
    };
}

} // namespace kelv::vh
