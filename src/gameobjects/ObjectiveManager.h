#pragma once
// The registry of objective mode. On the server the objectives are world
// objects found through the spawners that made them: the manager names each
// team's root spawner and keeps the registered spawners by object id, looked
// up again at every use, so a destroyed spawner is simply no longer found.
// A client's objectives, which have no spawners, enter its list instead.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameobjects/IObjectiveManager.h"
#include "world/IObject.h"

namespace kelv::vh::gameobjects {

class Objective;

class ObjectiveManager : public IObjectiveManager {
public:
    // Whether objectives run on a client: the game object answers the
    // client interface. Never on a dedicated server.
    static bool is_client_side_manager();
    // A world object of that name, case ignored, whose template is an object
    // spawner's; null otherwise.
    static sarn::world::IObject* getObjectiveSpawnerFromName(const std::string& name);
    // The spawner's last spawned object when it still exists and is an
    // objective; null otherwise.
    static Objective* getObjectiveFromSpawner(sarn::world::IObject* spawner);
    // The spawner's last spawned object, whatever it is; null when none.
    static sarn::world::IObject* lastSpawnedBy(sarn::world::IObject* spawner);

    int getDefender() const override { return m_defender; }
    void setDefender(int team) override { m_defender = team; }
    bool getDefenderLoseTicketsOnDeath() const override { return m_defenderLoseTicketsOnDeath; }
    void setDefenderLoseTicketsOnDeath(bool on) override { m_defenderLoseTicketsOnDeath = on; }
    bool getAttackerLoseTicketsOnDeath() const override { return m_attackerLoseTicketsOnDeath; }
    void setAttackerLoseTicketsOnDeath(bool on) override { m_attackerLoseTicketsOnDeath = on; }
    void registerObjectSpawner(const std::string& name) override;
    void setRootObjectSpawner(int team, const std::string& name) override;
    IObjective* getRootObjective(int team) override;
    void addObjective(IObjective* objective) override { m_objectives.push_back(objective); }
    void removeObjective(IObjective* objective) override;
    void reset() override { m_objectives.clear(); }

    // The client's list, or on the server the objective of every registered
    // spawner in name order, skipping those without one.
    void getAllObjectives(std::vector<IObjective*>& out);

private:
    // The registered spawner's objective; finds the spawner by name until it
    // exists, then keeps its id.
    Objective* objectiveOfRegistered(std::optional<sarn::u32>& spawnerId, const std::string& name);

    std::vector<IObjective*> m_objectives;
    // Names compare exactly here, unlike the world's name lookup.
    std::map<unsigned, std::string> m_rootSpawners;
    std::map<std::string, std::optional<sarn::u32>> m_spawners;
    int m_defender = 0;
    bool m_defenderLoseTicketsOnDeath = false;
    bool m_attackerLoseTicketsOnDeath = true;
};

} // namespace kelv::vh::gameobjects
