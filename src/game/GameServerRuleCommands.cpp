// The rules that only the console sets: tickets by team, the team ratios,
// the player list and the debug points of projectile collisions.
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "net/NetServer.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// Index 0 or 1 of team 1 or 2, or -1.
int teamIndex(sarn::u32 team)
{
    // Team 0 and anything above 2 give -1, so callers must test the result before indexing with
    // it.
    return team == 1 || team == 2 ? static_cast<int>(team) - 1 : -1;
}

// A count from a computed value, kept within the type's range.
sarn::u32 clampedCount(long double value)
{
    // Written as a negated test so that NaN gives 0 along with zero and negatives. From 4294967295
    // up the result stays at the type's maximum, as a cast out of range would be undefined.
    if (!(value > 0.0L))
        return 0;
    return value >= 4294967295.0L ? 0xFFFFFFFFu : static_cast<sarn::u32>(value);
}

} // namespace

void GameServer::setNumberOfTickets(sarn::u32 team, sarn::u32 tickets)
{
    const int i = teamIndex(team);
    // The stored count is an int, so anything above 2147483647 is cut to that rather than turning
    // negative.
    if (i >= 0)
        m_tickets[static_cast<std::size_t>(i)] = static_cast<int>(std::min<sarn::u32>(tickets, 0x7FFFFFFFu));
}

void GameServer::setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 ticketsPerPlayer)
{
    const int i = teamIndex(team);
    if (i < 0)
        return;
    const float own = m_teamRatio[static_cast<std::size_t>(i)];
    const float other = m_teamRatio[static_cast<std::size_t>(1 - i)];
    if (other == 0.0f) {
        sarn::Debug(sarn::c_DTWarning) << "game.setNumberOfTicketPerPlayer: team ratio 0, team " << team
                                       << " gets no tickets";
        setNumberOfTickets(team, 0);
        return;
    }
    const long double half = m_maxNrOfPlayers / 2;
    // With 32 players, ratios of 2 to 1 and 3 tickets a player, the stronger team gets 16 * 2 * 3
    // = 96 and the other 16 * 0.5 * 3 = 24.
    setNumberOfTickets(team, clampedCount(half * (static_cast<long double>(own) / other) * ticketsPerPlayer));
}

float GameServer::getTeamRatio(sarn::u32 team) const
{
    const int i = teamIndex(team);
    return i < 0 ? 0.0f : m_teamRatio[static_cast<std::size_t>(i)];
}

std::string GameServer::listPlayers()
{
    std::string text;
    if (!sarn::world::playerManager)
        return text;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        text += "Id:" + std::to_string(player->getId()) + " - " + player->getName();
        if (player->getIsRemote()) {
            text += " is remote ";
            std::string address;
            // The address is added only when the net server finds one for this id, so a remote
            // player's line may lack it.
            if (m_netServer && m_netServer->getConnectionIp(player->getId(), address))
                text += "ip: " + address;
        } else {
            text += " is local.";
        }
        if (player->getIsAIPlayer())
            text += " is an AI bot.";
        text += "\n";
    }
    return text;
}

void GameServer::clearDebugLines()
{
    m_rules.getContactRules().clearDebugPoints();
}

} // namespace kelv::vh
