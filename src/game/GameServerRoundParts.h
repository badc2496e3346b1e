#pragma once
// What the round's source files share: the players as a list
// that a step may change, and the team scores, null-safe without a score
// manager.
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/Game.h"
#include "game/VHPlayer.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::rounds {

// The ticket formulas count in sixteenths of the maximum of players.
constexpr float c_playerShare = 0.0625f;

inline sarn::world::TeamScore* teamScoreOf(int team)
{
    return sarn::world::scoreManager && (team == 1 || team == 2)
               ? sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team))
               : nullptr;
}

inline int ticketsOf(int team)
{
    const sarn::world::TeamScore* score = teamScoreOf(team);
    return score ? score->tickets : 0;
}

inline int scoreOf(int team)
{
    const sarn::world::TeamScore* score = teamScoreOf(team);
    return score ? score->score : 0;
}

inline void setTickets(int team, int tickets)
{
    if (sarn::world::TeamScore* score = teamScoreOf(team))
        score->setTickets(tickets);
}

// Toward zero, kept within the range of an int (NaN is 0).
inline int truncated(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int>(std::trunc(std::fmax(std::fmin(value, 2147483647.0), -2147483648.0)));
}

inline IEventLogger* eventLog()
{
    return gameSetup ? gameSetup->getEventLogger() : nullptr;
}

} // namespace kelv::vh::rounds
