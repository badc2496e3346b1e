#pragma once
// The registry of objective mode as the scripts fill it and the round and
// kill rules read it: the defending team, which side pays tickets for its
// deaths, each team's root objective, and the spawners that make objectives.
#include <string>

#include "gameobjects/IObjective.h"

namespace kelv::vh::gameobjects {

class IObjectiveManager {
public:
    virtual ~IObjectiveManager() = default;
    // The team its script named with setDefender; 0 none.
    virtual int getDefender() const = 0;
    virtual void setDefender(int team) = 0;
    virtual bool getDefenderLoseTicketsOnDeath() const = 0;
    virtual void setDefenderLoseTicketsOnDeath(bool on) = 0;
    virtual bool getAttackerLoseTicketsOnDeath() const = 0;
    virtual void setAttackerLoseTicketsOnDeath(bool on) = 0;
    // A name given again keeps its entry.
    virtual void registerObjectSpawner(const std::string& name) = 0;
    // The first name given for a team stays.
    virtual void setRootObjectSpawner(int team, const std::string& name) = 0;
    // Null when the team has none.
    virtual IObjective* getRootObjective(int team) = 0;
    // The list a client's objectives enter; a server's stays empty.
    virtual void addObjective(IObjective* objective) = 0;
    virtual void removeObjective(IObjective* objective) = 0;
    // Empties that list only.
    virtual void reset() = 0;
};

// Null until objective mode installs its manager.
inline IObjectiveManager* objectiveManager = nullptr;

} // namespace kelv::vh::gameobjects
