#pragma once
// The objective mode's manager as the kill rules read it: which team defends
// and which side pays tickets for its deaths.
namespace kelv::vh::gameobjects {

class IObjectiveManager {
public:
    virtual ~IObjectiveManager() = default;
    virtual int getDefender() const = 0;
    virtual bool getDefenderLoseTicketsOnDeath() const = 0;
    virtual bool getAttackerLoseTicketsOnDeath() const = 0;
};

// Null until the game-mode objects install theirs.
inline IObjectiveManager* objectiveManager = nullptr;

} // namespace kelv::vh::gameobjects
