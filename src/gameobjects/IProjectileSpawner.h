#pragma once
// The game's side that makes the replicated projectiles a weapon keeps in its
// pool: count objects of the template, each created, initialised and
// announced to the clients. The game object answers it on a server; the pool
// goes back through the game's destroyObject.
#include <vector>

#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects {

class IProjectileSpawner : public sarn::IBase {
public:
    // Empty when none could be made; the list is the game's, valid until the next call.
    virtual std::vector<sarn::world::IObject*>& spawnMultipleObjects(const sarn::world::IObjectTemplate* t,
                                                                     int count) = 0;

protected:
    ~IProjectileSpawner() override = default;
};

} // namespace kelv::vh::gameobjects
