#pragma once
// The game rules' spawn groups as the spawn step reaches them: a group
// belongs to a team and hands out one of its active spawn points.
#include <vector>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "rules/RuleIds.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::rules {

// What a spawn point's template says about the player spawned on it.
struct SpawnPointOptions {
    bool enterOnSpawn = false;
    bool aiEnterOnSpawn = false;
    bool spawnAsParaTroper = false;
};

// The spawn point object's own view of its template's options.
class IVHSpawnPoint : public sarn::IBase {
public:
    // Null when the point has no template.
    virtual const SpawnPointOptions* getSpawnPointOptions() const = 0;
    // The vehicle a player spawning here would enter; null for none.
    virtual sarn::world::IObject* getObjectToEnter(bool isAI, int team) const = 0;

protected:
    ~IVHSpawnPoint() override = default;
};

class IVHSpawnGroup {
public:
    virtual ~IVHSpawnGroup() = default;
    virtual int getTeam() const = 0;
    // Ignored while the group may not change team.
    virtual void setTeam(int team) = 0;
    virtual bool getEnableToChangeTeam() const = 0;
    // Enabled, allowed for humans or bots, and holding an active point.
    virtual bool getActive(bool isAI) const = 0;
    // One active point at random; null when there is none.
    virtual sarn::world::IObject* getSpawnPoint(bool isAI) = 0;
    // The centre of its points.
    virtual const sarn::Vec3& getPos() = 0;
    // Bots never spawn on a group kept for humans.
    virtual bool getOnlyForHuman() const = 0;
};

class IVHSpawnPointManager {
public:
    virtual ~IVHSpawnPointManager() = default;
    // Null for an unknown id.
    virtual IVHSpawnGroup* getSpawnGroup(int id) = 0;
    // The team's groups that hold points, ascending; the next call reuses it.
    virtual const std::vector<int>& getGroupListForTeam(int team) = 0;
    // The number of spawn groups team 1 or 2 owns now.
    virtual int getGroupsForTeam(int team) = 0;
    // Whether any group can still become the team's.
    virtual bool canTeamGetAnySpawnGroup(int team) = 0;
    // The object spawners registered under the id, in order; null for none.
    virtual const std::vector<sarn::world::IObject*>* getObjectSpawner(unsigned id) = 0;
};

// Null until the game rules install theirs.
inline IVHSpawnPointManager* vhSpawnPointManager = nullptr;
inline IVHSpawnPointManager* getVHSpawnPointManager() { return vhSpawnPointManager; }

} // namespace kelv::vh::rules
