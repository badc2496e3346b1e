#pragma once
// Scoring: every score message with its log line and the score limit, the
// victim's answer to a team kill, and the round's medals.
#include <cstdint>

namespace kelv::vh {

class IRuleSession;
class VHPlayer;

class ScoreRules {
public:
    explicit ScoreRules(IRuleSession& session) : m_session(session) {}

    // Every scoring happening: logged, counted, announced, and in capture the
    // flag and team deathmatch checked against the score limit. The victim
    // may be null; weapon id and hit material are -1 for none.
    void handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int hitMaterial);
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

private:
    IRuleSession& m_session;
    std::uint32_t m_scoreLimit = 0;
};

} // namespace kelv::vh
