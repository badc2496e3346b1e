#pragma once
// The round by status: pre-game with its countdown and bots, playing with
// spawning, spawn waves, ticket bleed, out-of-area damage and the victory
// check, and end game with the statistics, a pause and the next round or map.

namespace kelv::vh {

class GameServer;
class TicketRules;

class RoundPhases {
public:
    explicit RoundPhases(GameServer& server) : m_server(server) {}

    // The step of the round's status this tick; each status runs its
    // first-tick step once a round.
    void update(float dt);
    // Pre-game again: every first-tick step runs anew and the countdown of
    // the end game starts over.
    void reset();

    // The wait at the end of a round, which also restarts its countdown.
    void setTimeBeforeRestartMap(float seconds) { m_timeBeforeRestartMap = m_restartMapCountdown = seconds; }
    float getRestartMapCountdown() const { return m_restartMapCountdown; }
    // The end game of a restart changes the map whatever rounds are left.
    void requestRestart() { m_restartRequested = true; }
    bool getRestartRequested() const { return m_restartRequested; }
    // Every player's vehicles destroyed, bullets fired and bullets that hit, ten entries an event.
    void sendPlayerStats();
    // Kills the living, parks the humans' cameras, removes free vehicles and kits.
    void clearWorld();
    // The same map for the next round: its objectives, points, depots,
    // spawners, scores and tickets start over and the clients reset their ghosts.
    void restartMap();
    // Pre-game again with fresh countdowns and first-tick steps, the world clock at 0.
    void resetTimers();
    // Only while the minimum of players is in use.
    void giveMedal();

private:
    void fillWithBots(bool placement);
    void firstPreGame();
    void preGame(float dt);
    void firstPlaying();
    void playing(float dt);
    void firstEndGame();
    void endGame(float dt);
    void spawnPass();
    void killPlayersOfDestroyedVehicles();
    void damagePlayersOutsideArea(float dt);
    void bleedTickets(float dt);
    void checkVictory();
    void prepareMapChange();
    void changeMap();
    // The rounds to play on this map are used up (-1 plays for ever).
    bool lastRound() const;
    // A spawn wave and the wait to the next, in seconds.
    double waveCycle() const;
    TicketRules& tickets() const;

    GameServer& m_server;
    bool m_firstPreGame = true;
    bool m_firstPlaying = true;
    bool m_firstEndGame = true;
    bool m_restartRequested = false;
    // Automatic spawning runs a pass every third playing tick.
    int m_spawnPassDelay = 2;
    float m_timeBeforeRestartMap = 10.0f;
    float m_restartMapCountdown = 10.0f;
};

} // namespace kelv::vh
