#pragma once
// Scoring: every score message with its log line and the score limit, the
// victim's answer to a team kill with the team-kill settings, and the
// round's medals.
#include <cstdint>

#include "game/RuleCalls.h"

namespace kelv::vh {

class IRuleSession;
class VHPlayer;

class ScoreRules : public IScoreCall {
public:
    explicit ScoreRules(IRuleSession& session) : m_session(session) {}

    // Every scoring happening: logged, counted, announced, and in capture the
    // flag and team deathmatch checked against the score limit. The victim
    // may be null; weapon id and hit material are -1 for none.
    void handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int hitMaterial) override;
    // The victim's answer to its pending team kill; each works only in its
    // own team-kill punish mode.
    void TKForgive(int victimId);
    void TKPunish(int victimId);
    // For the local human player, when there is one.
    void TKForgive();
    void TKPunish();
    void answerTeamKill(int victimId, bool punish);
    // One more first, second and third place medal for the best three by score.
    static void giveMedal();

    void setScoreLimit(std::uint32_t limit) { m_scoreLimit = limit; }
    std::uint32_t getScoreLimit() const { return m_scoreLimit; }

    // Team kills: the spawn penalty in waves per punished kill, the count
    // that kicks (0 for never) and whether that kick bans, and whether a
    // victim's punishment or forgiveness decides.
    void setSpawnDelayPenaltyForTK(float waves) { m_spawnDelayPenaltyForTK = waves; }
    float getSpawnDelayPenaltyForTK() const { return m_spawnDelayPenaltyForTK; }
    // A negative count is 0, which turns team-kill kicks off.
    void setNrOfTKToKick(float count) { m_nrOfTKToKick = count < 0.0f ? 0.0f : count; }
    float getNrOfTKToKick() const { return m_nrOfTKToKick; }
    void setBanPlayerOnTKKick(bool on) { m_banPlayerOnTKKick = on; }
    bool getBanPlayerOnTKKick() const { return m_banPlayerOnTKKick; }
    void setTKPunishMode(bool on) { m_TKPunishMode = on; }
    bool getTKPunishMode() const { return m_TKPunishMode; }
    // The player's team kills reached the count that kicks.
    bool reachedTKToKick(int teamKills) const
    {
        return m_nrOfTKToKick != 0.0f && static_cast<float>(teamKills) >= m_nrOfTKToKick;
    }

private:
    IRuleSession& m_session;
    std::uint32_t m_scoreLimit = 0;
    float m_spawnDelayPenaltyForTK = 1.0f;
    float m_nrOfTKToKick = 5.0f;
    bool m_banPlayerOnTKKick = false;
    bool m_TKPunishMode = false;
};

} // namespace kelv::vh
