#pragma once
// What objectives and their awards ask of the game object beyond IGame: the
// server setting a timer's limit is a share of, the score events of
// players, and the round's result with the end of the round.
#include <cstdint>

#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"
#include "world/GameStatus.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class IObjectiveGame : public sarn::IBase {
public:
    // In percent; read at every use, so a changed setting counts at once.
    virtual int getObjectiveAttackerTicketsMod() const = 0;
    // A score message kind of the rules for the player and its team.
    virtual void objectiveScore(sarn::world::IPlayer* player, int kind) = 0;
    // The team that won (0 a draw) and how: 3 a major victory.
    virtual void setRoundResult(std::uint8_t winner, std::uint8_t victoryType) = 0;
    virtual void setGameStatus(GameStatus status) = 0;

protected:
    ~IObjectiveGame() override = default;
};

// The game object's face, null without a game or where it has none.
IObjectiveGame* objectiveGame();

} // namespace kelv::vh::gameobjects
