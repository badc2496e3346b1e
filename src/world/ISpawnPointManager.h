#pragma once
// The registry of spawn points by id. It holds plain pointers: a point is
// removed before it is destroyed.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class ISpawnPoint;

class ISpawnPointManager : public IBase {
public:
    // Replaces a point stored under the same id; false for null or a non-object.
    virtual bool add(ISpawnPoint* point) = 0;
    // The removed point; null when its id holds another point or nothing.
    virtual ISpawnPoint* remove(const ISpawnPoint* point) = 0;
    virtual void removeAll() = 0;

protected:
    ~ISpawnPointManager() override = default;
};

// The process-wide manager; the game installs its own at start-up.
extern ISpawnPointManager*& spawnPointManager;

} // namespace kelv::sarn::world
