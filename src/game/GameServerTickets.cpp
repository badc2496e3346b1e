// The tickets of the teams, the round's medals, the players' statistics for
// the clients and the headline rules.
#include <algorithm>
#include <cmath>

#include "game/GameServer.h"
#include "game/GameServerRoundParts.h"
#include "game/VHPlayer.h"
#include "multiplayer/GamePlayEvents.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

using namespace rounds;

namespace {

// Ten entries an event, in template-id order; none for an empty table.
template <class Event>
void sendCounts(GameServer& server, std::uint8_t playerId, const TemplateCounts& counts)
{
    // For example, 23 counts go out as three events with lastIndex 9, 9 and 2. The outer test
    // guarantees at least one entry an event, so used - 1 does not fall below 0.
    auto it = counts.begin();
    while (it != counts.end()) {
        Event event;
        event.playerId = playerId;
        int used = 0;
        for (; it != counts.end() && used < PlayerStatsEvent::c_entries; ++it, ++used)
            event.entries[used] = {it->first, it->second};
        event.lastIndex = static_cast<std::uint8_t>(used - 1);
        server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
    }
}

} // namespace

float GameServer::ticketBase(int team) const
{
    const float ratio = m_gamePlayMode == GPM_OBJECTIVEMODE ? m_attackerTicketsMod : m_ticketRatio;
    return static_cast<float>(m_maxNrOfPlayers) * c_playerShare *
           (static_cast<float>(getNumberOfTickets(static_cast<sarn::u32>(team))) * ratio);
}

int GameServer::startingTickets(int team) const
{
    // The fraction is dropped, not rounded: a base of 93.75 starts with 93.
    return truncated(ticketBase(team));
}

float GameServer::ticketFraction(int team) const
{
    // A team that starts with nothing has nothing left to lose.
    const float base = ticketBase(team);
    // With a base of 400, 100 tickets left give 0.25. The result is not capped, so tickets above
    // the base give more than 1.
    return base > 0.0f ? static_cast<float>(ticketsOf(team)) / base : 0.0f;
}

float GameServer::getBleedTimer(int team) const
{
    return team == 1 || team == 2 ? m_bleedTimer[static_cast<std::size_t>(team - 1)] : 0.0f;
}

void GameServer::setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets)
{
    if (team == 1 || team == 2)
        setTickets(static_cast<int>(team), tickets);
}

void GameServer::setTicketLostAtEndPerMin(float ticketsPerMinute)
{
    const float scaled = static_cast<float>(m_maxNrOfPlayers) * c_playerShare * ticketsPerMinute;
    // Scaled with the maximum of players at the time of the call, so 32 players at 5 a minute
    // store 10. NaN, infinity and anything not above 0 store 0.
    m_ticketLostAtEndPerMin[0] = std::isfinite(scaled) && scaled > 0.0f ? scaled : 0.0f;
}

void GameServer::setGameInfo(std::uint32_t timeLimit, std::uint32_t scoreLimit, int, int maxNrOfPlayers)
{
    m_timeLimit = timeLimit;
    m_scoreLimit = scoreLimit;
    m_maxNrOfPlayers = maxNrOfPlayers;
    broadcastRules();
}

void GameServer::giveMedal()
{
    if (!m_minNrOfPlayersUsed || sarn::world::playerManager == nullptr)
        return;
    std::size_t place = 0;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayersSortedByScore()) {
        if (place == 3)
            break;
        if (VHPlayer* vh = getVHPlayer(player))
            ++vh->m_medals[place];
        // The place advances even when the entry has no VHPlayer, so such an entry uses up its
        // medal rather than passing it on.
        ++place;
    }
}

void GameServer::sendPlayerStats()
{
    for (VHPlayer* player : vhPlayers()) {
        const auto id = static_cast<std::uint8_t>(player->getId());
        const TemplateStats& stats = player->getRoundTemplateStats();
        sendCounts<StatsKillsEvent>(*this, id, stats.vehiclesDestroyed);
        sendCounts<StatsShotsEvent>(*this, id, stats.bulletsFired);
        sendCounts<StatsHitsEvent>(*this, id, stats.bulletsGivingDamage);
    }
}

} // namespace kelv::vh
