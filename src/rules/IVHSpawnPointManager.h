#pragma once
// The spawn groups of the teams as the round rules ask them: a team that
// holds none and cannot win one back bleeds tickets faster.
namespace kelv::vh::rules {

class IVHSpawnPointManager {
public:
    virtual ~IVHSpawnPointManager() = default;
    // The number of spawn groups team 1 or 2 owns now.
    virtual int getGroupsForTeam(int team) = 0;
    // Whether any group can still become the team's.
    virtual bool canTeamGetAnySpawnGroup(int team) = 0;
};

// Null until the game rules install theirs.
inline IVHSpawnPointManager* vhSpawnPointManager = nullptr;

inline IVHSpawnPointManager* getVHSpawnPointManager()
{
    return vhSpawnPointManager;
}

} // namespace kelv::vh::rules
