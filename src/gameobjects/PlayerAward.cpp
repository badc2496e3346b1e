/*
 * Turns an award or a penalty into one objectiveScore call per valid player id, with the message
 * kind as the only difference between the two.
 */
#include "gameobjects/PlayerAward.h"

#include "gameobjects/IObjectiveGame.h"
#include "gameobjects/ObjectiveManager.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::gameobjects {

namespace {

// Score message kinds of the rules.
constexpr int c_objective = 8;
constexpr int c_objectiveTeamKill = 9;

} // namespace

void PlayerAward::give(int* ids, int count, Objective*)
{
    score(ids, count, c_objective);
}

void PlayerAward::givePenalty(int* ids, int count, Objective*)
{
    score(ids, count, c_objectiveTeamKill);
}

void PlayerAward::score(int* ids, int count, int kind)
{
    IObjectiveGame* face = objectiveGame();
    // Scores are given on the server only; without a player manager or objective game the whole
    // call does nothing.
    if (ObjectiveManager::is_client_side_manager() || ids == nullptr || sarn::world::playerManager == nullptr ||
        face == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        sarn::world::IPlayer* player = sarn::world::playerManager->getPlayerFromId(ids[i]);
        // An id without a VH player is skipped and the loop goes on.
        if (getVHPlayerFace(player) != nullptr)
            face->objectiveScore(player, kind);
    }
}

} // namespace kelv::vh::gameobjects
