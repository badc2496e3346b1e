#pragma once
// The services that the world, the game and the transport work with, handed
// to their constructors so that each test builds its own. The process-wide
// context's entries are the storage of the globals of the same names: setting
// a global is seen through it, and the other way round. A null entry stands
// for a service that is not there.
namespace kelv::network {
class ISocketManager;
}

namespace kelv::sarn::collision {
class ITerrain;
}

namespace kelv::sarn::physics {
class IPhysicsSystem;
class IPhysicsNodeManager;
class IResponsePhysicsManager;
} // namespace kelv::sarn::physics

namespace kelv::sarn::world {
class IObjectManager;
class IScoreManager;
class ISpawnPointManager;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {
class IAIMain;
class IAICollisionHandler;
class IAIGamePlayers;
class IAIGameCommands;
class IAIGameView;
class IAILODManager;
class IAIRadio;
class IAIPerception;
class IAISettings;
class IBotActions;
class IBotManager;
class IBotPlacementManager;
class IBotSpawner;
} // namespace kelv::vh::ai

namespace kelv::vh::gameobjects {
class ISpawnerServer;
}

namespace kelv::vh::listing {
class IHostMatchmaking;
}

namespace kelv::vh::rules {
class IMaterialManager;
}

namespace kelv::sarn::io {

class IClock;
class IFileManager;

struct Services {
    IClock* clock = nullptr;
    kelv::network::ISocketManager* socketManager = nullptr;
    IFileManager* fileManager = nullptr;
    world::IObjectManager* objectManager = nullptr;
    physics::IPhysicsSystem* physicsSystem = nullptr;
    physics::IPhysicsNodeManager* physicsNodeManager = nullptr;
    physics::IResponsePhysicsManager* responseManager = nullptr;
    collision::ITerrain* terrain = nullptr;
    world::IScoreManager* scoreManager = nullptr;
    world::ISpawnPointManager* spawnPointManager = nullptr;
    vh::rules::IMaterialManager* materialManager = nullptr;
    vh::ai::IAIMain* ai = nullptr;
    // The AI's faces that the game's rules tell and ask; null while no AI runs.
    vh::ai::IBotManager* botManager = nullptr;
    vh::ai::IAISettings* aiSettings = nullptr;
    vh::ai::IBotPlacementManager* botPlacement = nullptr;
    vh::ai::IBotSpawner* botSpawner = nullptr;
    vh::ai::IAICollisionHandler* aiCollisionHandler = nullptr;
    vh::ai::IAILODManager* aiLODManager = nullptr;
    vh::ai::IAIRadio* aiRadio = nullptr;
    // The game's faces that the AI perceives, reads and acts through; null
    // without a game.
    vh::ai::IAIPerception* aiPerception = nullptr;
    vh::ai::IAIGameView* aiGameView = nullptr;
    vh::ai::IAIGamePlayers* aiPlayers = nullptr;
    vh::ai::IBotActions* botActions = nullptr;
    vh::ai::IAIGameCommands* aiCommands = nullptr;
    vh::listing::IHostMatchmaking* listing = nullptr;
    // What effects spawn their objects through; null without a game server.
    vh::gameobjects::ISpawnerServer* spawnerServer = nullptr;

    // The default context: the system clock and the globals.
    static const Services& process() { return s_process; }
    // The context that objects made through the class registry are handed:
    // the process-wide one unless a ScopedServices is in force.
    static const Services& current();

    // The storage behind the globals; only their definitions bind to it.
    static Services s_process;
};

// Puts a context in force for the class registry for its lifetime; scopes
// nest. The context must outlive what is made with it.
class ScopedServices {
public:
    explicit ScopedServices(const Services& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    const Services* m_previous;
};

} // namespace kelv::sarn::io
