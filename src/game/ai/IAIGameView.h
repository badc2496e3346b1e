#pragma once
// What the AI sees of the game, read only: the round, the level, the teams
// and their tickets, the control points and objective mode's objectives.
#include <string>
#include <vector>

#include "world/GameStatus.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects {
class IObjective;
}

namespace kelv::vh::ai {

class IAIGameView {
public:
    virtual ~IAIGameView() = default;
    virtual GameStatus getGameStatus() const = 0;
    // The game-play mode's number; 4 is cooperative.
    virtual int getGamePlayMode() const = 0;
    virtual bool getIsAiLevel() const = 0;
    // The running level's folder, ending with "/"; empty when none runs.
    virtual const std::string& getGameLevelPath() const = 0;
    // Teams 1 and 2; 0 for any other.
    virtual int getNumberOfTickets(int team) const = 0;
    // The players of the team, in the player list's order.
    virtual std::vector<const sarn::world::IPlayer*> getTeamPlayers(int team) const = 0;
    // The level's control points, in the order they were registered.
    virtual std::vector<const sarn::world::IObject*> getControlPoints() const = 0;
    // The team's root objective in objective mode; null otherwise.
    virtual const gameobjects::IObjective* getRootObjective(int team) const = 0;
    // The ground material that hurts whoever stands on it.
    virtual int getMaterialToGiveDamage() const = 0;
};

} // namespace kelv::vh::ai
