/*
 * Applies changes to the game's limits and view rules and passes them on to the clients. The
 * setters for the time limit and the view options store their value first and then call
 * broadcastRules, which builds one event from the server's current state, so a change of one rule
 * sends the whole set. The player limit is kept twice, as configured and as scaled by the team
 * percentage, and the scaled one is what the net server and the bots are held to.
 */
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/GameServer.h"
#include "net/NetServer.h"

namespace kelv::vh {

namespace {

constexpr int c_maxPlayersCap = 64;
constexpr float c_longestRestartWait = 30.0f;
constexpr float c_shortestRestartWait = 1.0f;

// Whole seconds toward zero, kept within what the event's field holds.
std::uint32_t wholeSeconds(double seconds)
{
    // NaN fails this test and gives 0, as negatives do; 59.9 becomes 59.
    if (!(seconds > 0.0))
        return 0;
    return seconds >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(seconds);
}

int scaledPlayers(int players, float percentage)
{
    const double scaled = std::trunc(static_cast<double>(players) * static_cast<double>(percentage));
    return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(c_maxPlayersCap)));
}

} // namespace

GameRulesEvent GameServer::makeRulesEvent() const
{
    return GameRulesEvent(getExternalViews(), getAllowNoseCam(), m_rules.getDamageRules().getSoldierFFRatio(),
                          m_rules.getTicketRules().getTicketRatio(), getTimeLimit(),
                          wholeSeconds(m_simulation.getWorldTime()), getCrossHairCenterPoint());
}

void GameServer::broadcastRules()
{
    const GameRulesEvent event = makeRulesEvent();
    sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
}

void GameServer::setTimeLimit(std::uint32_t limit)
{
    m_timeLimit = limit;
    broadcastRules();
}

void GameServer::setAllowNoseCam(bool on)
{
    m_allowNoseCam = on;
    broadcastRules();
}

void GameServer::setExternalViews(bool on)
{
    m_externalViews = on;
    broadcastRules();
}

void GameServer::setCrossHairCenterPoint(bool on)
{
    m_crossHairCenterPoint = on;
    broadcastRules();
}

void GameServer::setMaxNrOfPlayers(int n)
{
    m_configuredMaxNrOfPlayers = n;
    m_maxNrOfPlayers = scaledPlayers(n, m_teamPercentage);
    if (m_netServer)
        m_netServer->setMaxNumberOfConnections(static_cast<unsigned>(m_maxNrOfPlayers));
    // A lower limit holds for the bots at once; humans beyond it stay.
    botsGiveWay();
}

void GameServer::setTeamPercentage(float percentage)
{
    // NaN, infinity, zero and negatives are refused before anything is stored, so the old
    // percentage stays in force.
    if (!std::isfinite(percentage) || percentage <= 0.0f) {
        sarn::Debug(sarn::c_DTWarning) << "Team percentage " << percentage << " refused";
        return;
    }
    m_teamPercentage = percentage;
    // From what was configured, so that a second call does not compound.
    setMaxNrOfPlayers(m_configuredMaxNrOfPlayers);
}

void GameServer::setDelayBeforeStartingGame(float seconds)
{
    // This is the working delay; resetTimers refills it from the second copy.
    m_delayBeforeStartingGame = seconds;
    m_roundDelayBeforeStartingGame = seconds;
}

void GameServer::setMinNrOfPlayers(std::uint32_t n)
{
    m_minNrOfPlayers = static_cast<int>(std::min<std::uint32_t>(n, 0x7FFFFFFFu));
}

void GameServer::setTimeBeforeRestartMap(float seconds)
{
    // Not below 30 (NaN too) is 30; then below 1 is 1.
    float wait = seconds < c_longestRestartWait ? seconds : c_longestRestartWait;
    // So 0.2 becomes 1, 12 stays 12 and 45 becomes 30.
    if (wait < c_shortestRestartWait)
        wait = c_shortestRestartWait;
    m_round.setTimeBeforeRestartMap(wait);
}

void GameServer::setGameInfo(std::uint32_t timeLimit, std::uint32_t scoreLimit, int, int maxNrOfPlayers)
{
    m_timeLimit = timeLimit;
    m_rules.getScoreRules().setScoreLimit(scoreLimit);
    m_maxNrOfPlayers = maxNrOfPlayers;
    broadcastRules();
}

} // namespace kelv::vh
