/*
 * Works out how many tickets a team starts with and takes them away for deaths and over time.
 * Starting counts and loss rates scale with the maximum number of players. Loss over time runs as
 * one countdown per team, which bleed shortens and turns into lost tickets once it falls below
 * zero. In objective mode deaths are charged to a kept count, which restoreNormalTicketCounts
 * writes back.
 */
#include "game/TicketRules.h"

#include <algorithm>
#include <cmath>

#include "game/GameServerRoundParts.h"
#include "game/IRuleSession.h"
#include "game/VHPlayer.h"
#include "gameobjects/IObjectiveManager.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"

namespace kelv::vh {

using namespace rounds;

namespace {

constexpr float c_fullArea = 100.0f;

// Holds for teams 1 and 2 only; 0 would wrap to a huge index. bleed passes its team on unchecked,
// so its caller has to keep to these two.
std::size_t teamIndex(int team) { return static_cast<std::size_t>(team - 1); }

} // namespace

float TicketRules::ticketBase(int team) const
{
    const float ratio = m_session.getGamePlayMode() == GPM_OBJECTIVEMODE ? m_attackerTicketsMod : m_ticketRatio;
    return static_cast<float>(m_session.getMaxNrOfPlayers()) * c_playerShare *
           (static_cast<float>(m_session.getNumberOfTickets(static_cast<sarn::u32>(team))) * ratio);
}

int TicketRules::startingTickets(int team) const
{
    return truncated(ticketBase(team));
}

float TicketRules::ticketFraction(int team) const
{
    // A team that starts with nothing has nothing left to lose.
    const float base = ticketBase(team);
    // The base is not cut to a whole number here, so a team with its starting tickets can be just
    // below 1: a base of 62.5 starts with 62 and gives 0.992.
    return base > 0.0f ? static_cast<float>(ticketsOf(team)) / base : 0.0f;
}

float TicketRules::getBleedTimer(int team) const
{
    return team == 1 || team == 2 ? m_bleedTimer[teamIndex(team)] : 0.0f;
}

void TicketRules::setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets)
{
    if (team == 1 || team == 2)
        setTickets(static_cast<int>(team), tickets);
}

void TicketRules::setTicketLostAtEndPerMin(float ticketsPerMinute)
{
    const float scaled = static_cast<float>(m_session.getMaxNrOfPlayers()) * c_playerShare * ticketsPerMinute;
    m_ticketLostAtEndPerMin = std::isfinite(scaled) && scaled > 0.0f ? scaled : 0.0f;
}

void TicketRules::setTicketLostPerMin(sarn::u32 team, float ticketsPerMinute)
{
    if (team != 1 && team != 2)
        return;
    const std::size_t at = teamIndex(static_cast<int>(team));
    const float scaled = static_cast<float>(m_session.getMaxNrOfPlayers()) * c_playerShare * ticketsPerMinute;
    m_ticketLostPerMin[at] = ticketsPerMinute;
    m_scaledTicketLostPerMin[at] = scaled;
    // Anything but a positive finite loss would count the countdown down
    // forever or by no amount: no loss.
    m_ticketLostInterval[at] =
        std::isfinite(scaled) && scaled > 0.0f ? 60.0f / scaled : std::numeric_limits<float>::infinity();
    // Restarts the running countdown: a scaled loss of 30 a minute gives 2 seconds, and no loss
    // gives infinity, which no subtraction of dt brings below zero.
    m_bleedTimer[at] = m_ticketLostInterval[at];
}

float TicketRules::getTicketLostInterval(sarn::u32 team) const
{
    return team == 1 || team == 2 ? m_ticketLostInterval[teamIndex(static_cast<int>(team))]
                                  : std::numeric_limits<float>::infinity();
}

void TicketRules::chargeForDeath(VHPlayer* player)
{
    const int team = player->getTeam();
    const GamePlayMode mode = m_session.getGamePlayMode();
    if (mode == GPM_CQ || mode == GPM_COOP) {
        sarn::world::TeamScore* score =
            sarn::world::scoreManager ? sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team))
                                      : nullptr;
        if (score == nullptr)
            return;
        const bool single = gameSetup && gameSetup->getGameMode() == 0;
        // Only a human in game mode 0 pays m_ticketLosePerDeath; all others pay one ticket. The
        // subtraction is done in 64 bits and clamped, so it cannot overflow.
        if (!single || player->getIsAIPlayer())
            score->subTicket(1);
        else
            score->setTickets(static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{score->tickets} - m_ticketLosePerDeath, INT32_MIN, INT32_MAX)));
    } else if (mode == GPM_OBJECTIVEMODE && (team == 1 || team == 2)) {
        const gameobjects::IObjectiveManager* objectives = gameobjects::objectiveManager;
        if (objectives == nullptr)
            return;
        const bool defender = team == objectives->getDefender();
        // Each side has its own switch, and a team that is not the defender counts as the
        // attacker.
        if (defender ? objectives->getDefenderLoseTicketsOnDeath() : objectives->getAttackerLoseTicketsOnDeath()) {
            // The running count the playing tick restores, not the base of the formula.
            int& tickets = m_normalTicketCount[teamIndex(team)];
            tickets = static_cast<int>(
                std::clamp<std::int64_t>(std::int64_t{tickets} - m_ticketLosePerDeath, INT32_MIN, INT32_MAX));
        }
    }
}

void TicketRules::bleed(int team, float dt, bool noGroup, bool desperate, float enemyHeldArea)
{
    const std::size_t at = teamIndex(team);
    float& timer = m_bleedTimer[at];
    if (noGroup && desperate) {
        timer -= dt;
    } else if (enemyHeldArea <= 99.0f) {
        // At 99 or less the countdown starts over, so time already run towards the next loss is
        // forgotten.
        timer = getTicketLostInterval(static_cast<sarn::u32>(team));
        return;
    } else {
        timer -= desperate ? dt : enemyHeldArea * dt / c_fullArea;
    }
    if (!(timer < 0.0f))
        return;
    const float rate = noGroup && desperate ? m_ticketLostAtEndPerMin : m_scaledTicketLostPerMin[at];
    // A rate that is not a positive number loses nothing.
    if (!(std::isfinite(rate) && rate > 0.0f)) {
        // Held at 0 rather than left to sink, so no debt of tickets builds up while the rate is
        // zero.
        timer = 0.0f;
        return;
    }
    const double interval = 60.0 / rate;
    // One loss for passing zero and one more for each whole interval beyond it: with an interval
    // of 2 seconds and the timer at -5, 2.5 is cut to 2, 3 tickets go and the timer returns to 1.
    const int lost = truncated(-timer / interval) + 1;
    if (sarn::world::TeamScore* score = teamScoreOf(team))
        score->subTicket(lost);
    timer = static_cast<float>(timer + lost * interval);
}

void TicketRules::keepNormalTicketCounts()
{
    // Has to run before restoreNormalTicketCounts, which overwrites the score with these counts. A
    // change made only to the score in between is lost.
    m_normalTicketCount = {ticketsOf(1), ticketsOf(2)};
}

void TicketRules::restoreNormalTicketCounts()
{
    setTickets(1, m_normalTicketCount[0]);
    setTickets(2, m_normalTicketCount[1]);
}

} // namespace kelv::vh
