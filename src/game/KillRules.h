#pragma once
// Every death of a player: the score, a carried flag, the death camera, the
// soldier and its kit, the respawn countdown and the tickets.
#include "game/RuleCalls.h"

namespace kelv::vh {

class IRuleSession;
class ScoreRules;
class SpawnRules;
class TicketRules;
class VHPlayer;

class KillRules : public IKillCall {
public:
    // The respawn countdown follows the spawn waves and the team-kill penalty.
    // A death is scored through the score call; a soldier is finished off
    // through the damage call.
    KillRules(IRuleSession& session, TicketRules& tickets, const SpawnRules& spawns, const ScoreRules& score,
              IScoreCall& scoring, IDamageCall& damage)
        : m_session(session), m_tickets(tickets), m_spawns(spawns), m_score(score), m_scoring(scoring),
          m_damage(damage)
    {
    }

    // Kills a living player: scored, its flag dropped, its death camera on
    // the vehicle it died in, its respawn countdown started, the team's
    // tickets charged and the teams kept in balance.
    void killPlayer(VHPlayer* player, bool noMessage) override { killPlayer(player, noMessage, true); }
    // A player taken out of the session is not a death of the round's: without
    // `asDeath` it is neither scored nor charged to its team's tickets.
    void killPlayer(VHPlayer* player, bool noMessage, bool asDeath);
    // False without such a player; ignores the game status.
    bool killPlayer(int playerId);
    void suicide(int playerId);
    // Seconds until a player who dies now may spawn, 0 to 127; with spawn
    // waves it takes up the player's team-kill penalty.
    float respawnCountdown(VHPlayer* player) const;
    // The death view of a dead human's free camera, one tick on.
    static void updateDeathCamera(VHPlayer* player);

private:
    IRuleSession& m_session;
    TicketRules& m_tickets;
    const SpawnRules& m_spawns;
    const ScoreRules& m_score;
    IScoreCall& m_scoring;
    IDamageCall& m_damage;
};

} // namespace kelv::vh
