#pragma once
// The objective manager: the defender, who loses tickets on a death and each
// team's root objective are fields the test sets; registrations and the
// client list are kept as given.
#include <map>
#include <string>
#include <vector>

#include "gameobjects/IObjectiveManager.h"

namespace vhtest {

class FakeObjectiveManager : public kelv::vh::gameobjects::IObjectiveManager {
public:
    using IObjective = kelv::vh::gameobjects::IObjective;

    int getDefender() const override { return defender; }
    void setDefender(int team) override { defender = team; }
    bool getDefenderLoseTicketsOnDeath() const override { return defenderLoses; }
    void setDefenderLoseTicketsOnDeath(bool on) override { defenderLoses = on; }
    bool getAttackerLoseTicketsOnDeath() const override { return attackerLoses; }
    void setAttackerLoseTicketsOnDeath(bool on) override { attackerLoses = on; }
    void registerObjectSpawner(const std::string& name) override { registered.push_back(name); }
    void setRootObjectSpawner(int team, const std::string& name) override { rootNames.emplace(team, name); }
    IObjective* getRootObjective(int team) override
    {
        auto it = roots.find(team);
        return it == roots.end() ? nullptr : it->second;
    }
    void addObjective(IObjective* objective) override { objectives.push_back(objective); }
    void removeObjective(IObjective* objective) override { std::erase(objectives, objective); }
    void reset() override { ++resets; }

    int defender = 1;
    bool defenderLoses = false;
    bool attackerLoses = false;
    std::vector<std::string> registered;
    std::map<int, std::string> rootNames;
    std::map<int, IObjective*> roots;
    std::vector<IObjective*> objectives;
    int resets = 0;
};

} // namespace vhtest
