#pragma once
// The objectives of objective mode as the round rules read them: the
// defending team and how far each team's root objective is done.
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
    // Null when the team has none.
    virtual IObjective* getRootObjective(int team) = 0;
    virtual void reset() = 0;
};

// Null unless the level runs objective mode.
inline IObjectiveManager* objectiveManager = nullptr;

} // namespace kelv::vh::gameobjects
