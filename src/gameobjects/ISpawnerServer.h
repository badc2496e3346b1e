#pragma once
// What object spawners ask of the game server above them: making an object
// that every client is told of, taking a wreck away, the player limit that
// sets their delays, the round status, the trigger notice and the spawn
// effect. The game server installs itself; without one nothing spawns.
#include "base/math/Vector.h"
#include "io/Services.h"
#include "world/GameStatus.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects {

class ISpawnerServer {
public:
    // The rotation is yaw, pitch and roll in degrees; null when nothing was made.
    virtual sarn::world::IObject* spawnObject(const sarn::world::IObjectTemplate* t, sarn::Pos3 position,
                                              sarn::Vec3 rotation) = 0;
    virtual void destroyObject(sarn::world::IObject* object) = 0;
    virtual int getMaxNrOfPlayers() const = 0;
    virtual GameStatus getGameStatus() const = 0;
    virtual void triggerObjectSpawner(sarn::u32 spawnerId) = 0;
    virtual sarn::world::IObject* playEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                             sarn::Vec3 direction) = 0;

protected:
    ~ISpawnerServer() = default;
};

// Null until a game server exists; the process-wide context's entry.
inline constinit ISpawnerServer*& spawnerServer = sarn::io::Services::s_process.spawnerServer;

} // namespace kelv::vh::gameobjects
