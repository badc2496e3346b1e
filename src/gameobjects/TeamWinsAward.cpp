/*
 * Ends the round with a major victory for the first id in the array, cut to its low byte;
 * client-side managers and a null array change nothing.
 */
#include "gameobjects/TeamWinsAward.h"

#include "gameobjects/IObjectiveGame.h"
#include "gameobjects/ObjectiveManager.h"

namespace kelv::vh::gameobjects {

namespace {

constexpr std::uint8_t c_majorVictory = 3;

} // namespace

void TeamWinsAward::give(int* ids, int, Objective*)
{
    if (ObjectiveManager::is_client_side_manager() || ids == nullptr)
        return;
    if (IObjectiveGame* face = objectiveGame()) {
        // The result is set before the status turns to EndGame.
        face->setRoundResult(static_cast<std::uint8_t>(ids[0] & 0xff), c_majorVictory);
        face->setGameStatus(GameStatus::EndGame);
    }
}

} // namespace kelv::vh::gameobjects
