/*
 * Stores the session's plain settings and gives one interface to those that live elsewhere. Calls
 * about spawn waves, team kills, the score limit and god mode go through getRules to the rules
 * object, so no second copy exists here that could differ from it. The remaining values are
 * protected fields, which the deriving server can write directly where no public setter is given.
 * Two of them are running counters: the rounds left and the pre-game countdown, both moved on by
 * calls from outside.
 */
#pragma once
// The session's settings that the console and the start-up set and the game
// server reads as they are: victory shares, the campaign, the views clients
// may take. Spawn waves, team kills, the score limit and god mode are the
// settings of the rules that use them. Setters that tell the clients or
// restart a countdown are the game server's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/IGameServer.h"
#include "game/SessionRules.h"

namespace kelv::vh {

// Abstract: a deriving class supplies the rules and whatever else IGameServer still asks for.
class SessionSettings : public IGameServer {
public:
    // The forwarding methods below depend on this, so they must not be called from a constructor
    // or destructor of this class, where the override is not in effect.
    virtual SessionRules& getRules() = 0;
    virtual const SessionRules& getRules() const = 0;
    SpawnRules& getSpawnRules() { return getRules().getSpawnRules(); }
    const SpawnRules& getSpawnRules() const { return getRules().getSpawnRules(); }
    ScoreRules& getScoreRules() { return getRules().getScoreRules(); }
    const ScoreRules& getScoreRules() const { return getRules().getScoreRules(); }

    // Sets the countdown to the next wave, while setSpawnWaveTime sets the length of a wave.
    void setTimeToNextWave(float seconds) override { getSpawnRules().setTimeToNextWave(seconds); }
    float getTimeToNextWave() const override { return getSpawnRules().getTimeToNextWave(); }
    // Restarts the running wave countdown too.
    void setSpawnWaveTime(float seconds) override { getSpawnRules().setSpawnWaveTime(seconds); }
    float getSpawnWaveTime() const override { return getSpawnRules().getSpawnWaveTime(); }
    void setSpawnWaves(bool on) override { getSpawnRules().setSpawnWaves(on); }
    bool getSpawnWaves() const override { return getSpawnRules().getSpawnWaves(); }
    void setSpawnDelay(float seconds) override { getSpawnRules().setSpawnDelay(seconds); }
    float getSpawnDelay() const override { return getSpawnRules().getSpawnDelay(); }
    // Kept by the score rules, where ServerAdmin reads and writes it too, so a change made by
    // either way is seen by both.
    void setSpawnDelayPenaltyForTK(float waves) override { getScoreRules().setSpawnDelayPenaltyForTK(waves); }
    float getSpawnDelayPenaltyForTK() const override { return getScoreRules().getSpawnDelayPenaltyForTK(); }
    void setNrOfTKToKick(float count) override { getScoreRules().setNrOfTKToKick(count); }
    float getNrOfTKToKick() const override { return getScoreRules().getNrOfTKToKick(); }
    void setBanPlayerOnTKKick(bool on) override { getScoreRules().setBanPlayerOnTKKick(on); }
    bool getBanPlayerOnTKKick() const override { return getScoreRules().getBanPlayerOnTKKick(); }
    void setTKPunishMode(bool on) override { getScoreRules().setTKPunishMode(on); }
    bool getTKPunishMode() const override { return getScoreRules().getTKPunishMode(); }
    void setScoreLimit(std::uint32_t limit) override { getScoreRules().setScoreLimit(limit); }
    std::uint32_t getScoreLimit() const override { return getScoreRules().getScoreLimit(); }
    // God mode belongs to the damage rules, not to the score rules like the settings above.
    void setGodMode(bool on) override { getRules().getDamageRules().setGodMode(on); }
    bool getGodMode() const override { return getRules().getDamageRules().getGodMode(); }
    void setSpawnPlayers(bool on) override { m_spawnPlayers = on; }
    bool getSpawnPlayers() const override { return m_spawnPlayers; }
    void setDebugDamage(bool on) override { m_debugDamage = on; }
    bool getDebugDamage() const override { return m_debugDamage; }
    void setForcePlayerToTeam(bool on) override { m_forcePlayerToTeam = on; }
    bool getForcePlayerToTeam() const override { return m_forcePlayerToTeam; }
    // Stored as given, with no check for zero or negative shares. This class has no getter for it;
    // a deriving class reads the field.
    void setTeamRatio(float team1, float team2) override { m_teamRatio = {team1, team2}; }
    // The countdown itself, not the configured delay: it shrinks with countDownToStart and reads 0
    // once it has run out.
    float getDelayBeforeStartingGame() const override { return m_delayBeforeStartingGame; }
    // A countdown already running is not touched; the new delay counts from the next
    // restartStartCountdown.
    void setRoundDelayBeforeStartingGame(float seconds) override { m_roundDelayBeforeStartingGame = seconds; }
    float getRoundDelayBeforeStartingGame() const override { return m_roundDelayBeforeStartingGame; }
    void setAutoBalanceTeam(bool on) override { m_autoBalanceTeam = on; }
    bool getAutoBalanceTeam() const override { return m_autoBalanceTeam; }
    void setUniqueSessionString(const std::string& text) override { m_uniqueSessionString = text; }
    const std::string& getUniqueSessionString() const override { return m_uniqueSessionString; }
    void setDamageForBeingOutSideWorld(float damage) override { m_damageForBeingOutSideWorld = damage; }
    float getDamageForBeingOutSideWorld() const override { return m_damageForBeingOutSideWorld; }
    // Also the rounds still to play, which the getter answers.
    void setNrOfRounds(std::int32_t rounds) override { m_nrOfRounds = m_roundsLeft = rounds; }
    // Answers what is left, not what was set: after setNrOfRounds(5) and two calls of
    // countRoundPlayed it gives 3.
    std::int32_t getNrOfRounds() const override { return m_roundsLeft; }
    // One round fewer to play, unless they are endless (-1).
    void countRoundPlayed()
    {
        // The test keeps -1 as it is; without it an endless session would count on to -2 and lose
        // its mark.
        if (m_roundsLeft != -1)
            --m_roundsLeft;
    }
    // Neither share is checked against the other or against a range, so the caller must keep the
    // major one above the minor one.
    void setMajorVictory(float share) override { m_majorVictory = share; }
    float getMajorVictory() const override { return m_majorVictory; }
    void setMinorVictory(float share) override { m_minorVictory = share; }
    float getMinorVictory() const override { return m_minorVictory; }
    void setCampaignScores(std::int32_t scores) override { m_campaignScores = scores; }
    std::int32_t getCampaignScores() const override { return m_campaignScores; }
    void setCampaignNr(std::uint32_t nr) override { m_campaignNr = nr; }
    std::uint32_t getCampaignNr() const override { return m_campaignNr; }
    // This and the two views below have no setter here; a deriving class changes the fields.
    bool getAllowNoseCam() const override { return m_allowNoseCam; }
    bool getExternalViews() const override { return m_externalViews; }
    bool getCrossHairCenterPoint() const override { return m_crossHairCenterPoint; }
    void setMissionNr(std::uint32_t nr) override { m_missionNr = nr; }
    std::uint32_t getMissionNr() const override { return m_missionNr; }
    // The end of the campaign and its progress can only be read from outside; the fields are left
    // to a deriving class.
    bool getEndCampaign() const override { return m_endCampaign; }
    float getCampaignProgress() const override { return m_campaignProgress; }
    void setAutoSpawnBots(bool on) override { m_autoSpawnBots = on; }
    bool getAutoSpawnBots() const override { return m_autoSpawnBots; }
    void setMaterialToGiveDamage(std::uint8_t material) override { m_materialToGiveDamage = material; }
    std::uint8_t getMaterialToGiveDamage() const override { return m_materialToGiveDamage; }
    // Read only in this class, so a port other than the default has to be written by a deriving
    // class.
    int getPort() const override { return m_port; }
    std::uint8_t getAssultTeam() const override { return m_assaultTeam; }
    void setDrawDebug(bool on) override { m_drawDebug = on; }
    bool getDrawDebug() const override { return m_drawDebug; }
    // Read only by startServer.
    void setNumReconnectSlots(int slots) override { m_numReconnectSlots = slots; }
    // Not an override, unlike its setter, so it has to be called through this class or one derived
    // from it.
    int getNumReconnectSlots() const { return m_numReconnectSlots; }
    // The pre-game countdown starts again from the round delay.
    void restartStartCountdown() { m_delayBeforeStartingGame = m_roundDelayBeforeStartingGame; }
    // The pre-game countdown a tick on, never below 0; what is left.
    float countDownToStart(float dt)
    {
        // Cut off at exactly 0, so a caller can compare with 0 to see the end: with 0.05 left and
        // a tick of 0.1 the result is 0, not -0.05.
        m_delayBeforeStartingGame = std::max(m_delayBeforeStartingGame - dt, 0.0f);
        return m_delayBeforeStartingGame;
    }
    void setGameModeTest(bool on) override { m_gameModeTest = on; }
    bool getGameModeTest() const override { return m_gameModeTest; }
    // 1 or 2; anything else is no assault team.
    void setAssultTeam(std::uint8_t team) { m_assaultTeam = team == 1 || team == 2 ? team : 0; }

protected:
    // Protected, so outside code cannot destroy the server through a pointer to this class.
    ~SessionSettings() override = default;

    // The same default as serverPort in ServerSettings; the two are separate values and should be
    // changed together.
    int m_port = 14567;
    float m_delayBeforeStartingGame = 0.0f;
    // Both delays start at 0, so a restart before any round delay is set leaves nothing to count
    // down.
    float m_roundDelayBeforeStartingGame = 0.0f;
    bool m_autoBalanceTeam = false;
    bool m_spawnPlayers = true;
    bool m_debugDamage = false;
    bool m_forcePlayerToTeam = false;
    // Index 0 is team 1 and index 1 is team 2; the default weighs them equally.
    std::array<float, 2> m_teamRatio{1.0f, 1.0f};
    std::string m_uniqueSessionString;
    float m_damageForBeingOutSideWorld = 5.0f;
    float m_minorVictory = 0.4f;
    float m_majorVictory = 0.8f;
    // Starts at the largest unsigned value, so 0 remains usable as a mission number.
    std::uint32_t m_missionNr = 0xFFFFFFFFu;
    bool m_endCampaign = false;
    bool m_autoSpawnBots = true;
    bool m_externalViews = true;
    bool m_allowNoseCam = true;
    bool m_crossHairCenterPoint = true;
    // Holds 0, 1 or 2 when set through setAssultTeam, where 0 stands for no assault team.
    std::uint8_t m_assaultTeam = 0;
    std::uint8_t m_materialToGiveDamage = 7;
    bool m_drawDebug = false;
    int m_numReconnectSlots = 0;
    bool m_gameModeTest = false;
    // Keeps the number that was set, while m_roundsLeft counts down from it; setNrOfRounds writes
    // both so that they start out equal.
    std::int32_t m_nrOfRounds = 0;
    std::int32_t m_roundsLeft = 0;
    std::int32_t m_campaignScores = 0;
    std::uint32_t m_campaignNr = 0;
    float m_campaignProgress = 0.0f;
};

} // namespace kelv::vh
