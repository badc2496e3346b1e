#pragma once
// The objectives of objective mode as the round and kill rules read them:
// the defending team, which side pays tickets for its deaths, and how far
// each team's root objective is done.
namespace kelv::vh::gameobjects {

class IObjective {
public:
    virtual ~IObjective() = default;
    // Normally 0 to 1.
    virtual float getCompletion() const = 0;
};

class IObjectiveManager {
public:
    virtual ~IObjectiveManager() = default;
    // The team its script named with setDefender; 0 none.
    virtual int getDefender() const = 0;
    virtual bool getDefenderLoseTicketsOnDeath() const = 0;
    virtual bool getAttackerLoseTicketsOnDeath() const = 0;
    // Null when the team has none.
    virtual IObjective* getRootObjective(int team) = 0;
    virtual void reset() = 0;
};

// Null until the game-mode objects install theirs.
inline IObjectiveManager* objectiveManager = nullptr;

} // namespace kelv::vh::gameobjects
