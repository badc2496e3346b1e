#pragma once
// The spawn-point manager of the game rules as object spawners reach it: a
// spawner with a positive group id is listed under that id, so that a
// control point naming the id finds it. The rules install theirs; without
// one no spawner is listed.
namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::gameobjects {

class ISpawnerGroups {
public:
    virtual void addObjectSpawner(int groupId, sarn::world::IObject* spawner) = 0;
    // From the list of the spawner's current group; nothing when it is in none.
    virtual void removeObjectSpawner(sarn::world::IObject* spawner) = 0;

protected:
    ~ISpawnerGroups() = default;
};

inline ISpawnerGroups* spawnerGroups = nullptr;

} // namespace kelv::vh::gameobjects
