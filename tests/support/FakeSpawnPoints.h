#pragma once
// Spawn groups the test fills in, and the manager that hands them out by id
// and answers, per team, how many groups it owns and whether it can get one.
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "rules/IVHSpawnPointManager.h"

namespace vhtest {

class FakeSpawnGroup : public kelv::vh::rules::IVHSpawnGroup {
public:
    int getTeam() const override { return team; }
    void setTeam(int t) override
    {
        if (enableToChangeTeam)
            team = t;
    }
    bool getEnableToChangeTeam() const override { return enableToChangeTeam; }
    bool getActive(bool isAI) const override { return isAI ? activeForAI : active; }
    kelv::sarn::world::IObject* getSpawnPoint(bool) override { return point; }
    const kelv::sarn::Vec3& getPos() override { return position; }
    bool getOnlyForHuman() const override { return onlyForHuman; }

    int team = 1;
    bool active = true;
    bool activeForAI = true;
    bool enableToChangeTeam = true;
    bool onlyForHuman = false;
    kelv::sarn::Vec3 position{0.0f, 0.0f, 0.0f};
    kelv::sarn::world::IObject* point = nullptr;
};

class FakeSpawnPoints : public kelv::vh::rules::IVHSpawnPointManager {
public:
    kelv::vh::rules::IVHSpawnGroup* getSpawnGroup(int id) override
    {
        const auto it = groups.find(id);
        return it == groups.end() ? nullptr : &it->second;
    }
    const std::vector<int>& getGroupListForTeam(int team) override
    {
        listed.clear();
        for (const auto& [id, group] : groups)
            if (group.team == team)
                listed.push_back(id);
        return listed;
    }
    // Only teams 1 and 2 own groups: any other team is a fault of the caller.
    int getGroupsForTeam(int team) override { return groupsForTeam.at(static_cast<std::size_t>(team - 1)); }
    bool canTeamGetAnySpawnGroup(int team) override { return canGet.at(static_cast<std::size_t>(team - 1)); }
    const std::vector<kelv::sarn::world::IObject*>* getObjectSpawner(unsigned id) override
    {
        const auto it = spawners.find(id);
        return it == spawners.end() ? nullptr : &it->second;
    }

    std::map<int, FakeSpawnGroup> groups;
    std::array<int, 2> groupsForTeam{1, 1};
    std::array<bool, 2> canGet{true, true};
    std::map<unsigned, std::vector<kelv::sarn::world::IObject*>> spawners;
    std::vector<int> listed;
};

} // namespace vhtest
