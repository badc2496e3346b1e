#pragma once
// The session's settings that the console and the start-up set and the game
// server reads as they are: spawning and its waves, team kills, victory
// shares, the campaign, the views clients may take. Setters that tell the
// clients or restart a countdown are the game server's.
#include <array>
#include <cstdint>
#include <string>

#include "game/IGameServer.h"

namespace kelv::vh {

class SessionSettings : public IGameServer {
public:
    void setSpawnPlayers(bool on) override { m_spawnPlayers = on; }
    bool getSpawnPlayers() const override { return m_spawnPlayers; }
    void setTimeToNextWave(float seconds) override { m_timeToNextWave = seconds; }
    void setSpawnWaves(bool on) override { m_spawnWaves = on; }
    void setSpawnDelay(float seconds) override { m_spawnDelay = seconds; }
    void setDebugDamage(bool on) override { m_debugDamage = on; }
    bool getDebugDamage() const override { return m_debugDamage; }
    void setForcePlayerToTeam(bool on) override { m_forcePlayerToTeam = on; }
    bool getForcePlayerToTeam() const override { return m_forcePlayerToTeam; }
    void setTeamRatio(float team1, float team2) override { m_teamRatio = {team1, team2}; }
    float getDelayBeforeStartingGame() const override { return m_delayBeforeStartingGame; }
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
    std::int32_t getNrOfRounds() const override { return m_roundsLeft; }
    void setMajorVictory(float share) override { m_majorVictory = share; }
    float getMajorVictory() const override { return m_majorVictory; }
    void setMinorVictory(float share) override { m_minorVictory = share; }
    float getMinorVictory() const override { return m_minorVictory; }
    void setCampaignScores(std::int32_t scores) override { m_campaignScores = scores; }
    std::int32_t getCampaignScores() const override { return m_campaignScores; }
    void setCampaignNr(std::uint32_t nr) override { m_campaignNr = nr; }
    std::uint32_t getCampaignNr() const override { return m_campaignNr; }
    bool getAllowNoseCam() const override { return m_allowNoseCam; }
    bool getExternalViews() const override { return m_externalViews; }
    bool getCrossHairCenterPoint() const override { return m_crossHairCenterPoint; }
    void setMissionNr(std::uint32_t nr) override { m_missionNr = nr; }
    std::uint32_t getMissionNr() const override { return m_missionNr; }
    bool getEndCampaign() const override { return m_endCampaign; }
    float getCampaignProgress() const override { return m_campaignProgress; }
    void setAutoSpawnBots(bool on) override { m_autoSpawnBots = on; }
    bool getAutoSpawnBots() const override { return m_autoSpawnBots; }
    void setMaterialToGiveDamage(std::uint8_t material) override { m_materialToGiveDamage = material; }
    std::uint8_t getMaterialToGiveDamage() const override { return m_materialToGiveDamage; }
    int getPort() const override { return m_port; }
    std::uint8_t getAssultTeam() const override { return m_assaultTeam; }
    void setDrawDebug(bool on) override { m_drawDebug = on; }
    bool getDrawDebug() const override { return m_drawDebug; }
    // Read only by startServer.
    void setNumReconnectSlots(int slots) override { m_numReconnectSlots = slots; }
    void setSpawnDelayPenaltyForTK(float seconds) override { m_spawnDelayPenaltyForTK = seconds; }
    // A negative count is 0, which turns team-kill kicks off.
    void setNrOfTKToKick(float count) override { m_nrOfTKToKick = count < 0.0f ? 0.0f : count; }
    void setBanPlayerOnTKKick(bool on) override { m_banPlayerOnTKKick = on; }
    bool getBanPlayerOnTKKick() const override { return m_banPlayerOnTKKick; }
    void setTKPunishMode(bool on) override { m_TKPunishMode = on; }
    void setGameModeTest(bool on) override { m_gameModeTest = on; }
    bool getGameModeTest() const override { return m_gameModeTest; }
    // 1 or 2; anything else is no assault team.
    void setAssultTeam(std::uint8_t team) { m_assaultTeam = team == 1 || team == 2 ? team : 0; }

protected:
    ~SessionSettings() override = default;

    int m_port = 14567;
    float m_delayBeforeStartingGame = 0.0f;
    float m_roundDelayBeforeStartingGame = 0.0f;
    bool m_autoBalanceTeam = false;
    bool m_spawnPlayers = true;
    bool m_spawnWaves = true;
    float m_spawnDelay = 3.0f;
    float m_spawnWaveTime = 5.0f;
    float m_timeToNextWave = 20.0f;
    bool m_debugDamage = false;
    bool m_forcePlayerToTeam = false;
    std::array<float, 2> m_teamRatio{1.0f, 1.0f};
    std::string m_uniqueSessionString;
    float m_damageForBeingOutSideWorld = 5.0f;
    float m_minorVictory = 0.4f;
    float m_majorVictory = 0.8f;
    std::uint32_t m_missionNr = 0xFFFFFFFFu;
    bool m_endCampaign = false;
    bool m_autoSpawnBots = true;
    bool m_externalViews = true;
    bool m_allowNoseCam = true;
    bool m_crossHairCenterPoint = true;
    std::uint8_t m_assaultTeam = 0;
    std::uint8_t m_materialToGiveDamage = 7;
    bool m_drawDebug = false;
    int m_numReconnectSlots = 0;
    float m_spawnDelayPenaltyForTK = 1.0f;
    float m_nrOfTKToKick = 5.0f;
    bool m_banPlayerOnTKKick = false;
    bool m_TKPunishMode = false;
    bool m_gameModeTest = false;
    std::int32_t m_nrOfRounds = 0;
    std::int32_t m_roundsLeft = 0;
    std::int32_t m_campaignScores = 0;
    std::uint32_t m_campaignNr = 0;
    float m_campaignProgress = 0.0f;
};

} // namespace kelv::vh
