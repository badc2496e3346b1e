/*
 * Gives the game server calls bodies without effect, so a derived class overrides just the ones it
 * cares about. The class has no data members: a setter drops its argument, and the matching getter
 * returns its constant before and after. Nothing here depends on the order of calls, and objects
 * of the class differ in nothing.
 */
#pragma once
// A game server that serves nothing: every rule reads as off or zero, the
// connection type as the LAN one, and what it is told is dropped. Fakes and
// stand-ins derive from it for what they do not keep of their own.
#include <cstdint>
#include <string>

#include "game/IGameServer.h"

namespace kelv::vh {

// A setter and its getter are not linked here, so a derived class that keeps a value has to
// override both. Overriding the setter alone leaves the getter at its constant.
class NullGameServer : public IGameServer {
public:
    void setConnectionType(std::int32_t) override {}
    // The only numeric getter here that is not zero. It is fixed as well: after
    // setConnectionType(2) it still returns 5.
    std::int32_t getConnectionType() const override { return 5; }
    void drawGhostPriorities(sarn::rend::IFont*, int) override {}
    // The name is not looked at, so the answer is false for an empty string as for a real one.
    bool spawnObject(const std::string&) override { return false; }
    void setSpawnPlayers(bool) override {}
    bool getSpawnPlayers() const override { return false; }
    void setTimeToNextWave(float) override {}
    float getTimeToNextWave() const override { return 0.0f; }
    void setSpawnWaveTime(float) override {}
    float getSpawnWaveTime() const override { return 0.0f; }
    void setSpawnWaves(bool) override {}
    bool getSpawnWaves() const override { return false; }
    void setSpawnDelay(float) override {}
    float getSpawnDelay() const override { return 0.0f; }
    void setDebugDamage(bool) override {}
    bool getDebugDamage() const override { return false; }
    bool giveDamage(sarn::IBase*, float, int, int, int, const sarn::Pos3&, int, bool, bool) override
    {
        // False whatever the amount, and the target is not touched, so a caller cannot take the
        // call as damage done.
        return false;
    }
    void setForcePlayerToTeam(bool) override {}
    bool getForcePlayerToTeam() const override { return false; }
    void setTeamRatio(float, float) override {}
    void setTeamPercentage(float) override {}
    void setDelayBeforeStartingGame(float) override {}
    float getDelayBeforeStartingGame() const override { return 0.0f; }
    void setRoundDelayBeforeStartingGame(float) override {}
    float getRoundDelayBeforeStartingGame() const override { return 0.0f; }
    void setScoreLimit(std::uint32_t) override {}
    std::uint32_t getScoreLimit() const override { return 0; }
    void setAutoBalanceTeam(bool) override {}
    bool getAutoBalanceTeam() const override { return false; }
    // Neither this value nor the flag below has a getter in this class, so a derived class that
    // needs them must add its own storage.
    void setMinNrOfPlayers(std::uint32_t) override {}
    void setMinNrOfPlayersUsed(bool) override {}
    void setTimeBeforeRestartMap(float) override {}
    float getTimeBeforeRestartMap() const override { return 0.0f; }
    void setUniqueSessionString(const std::string&) override {}
    const std::string& getUniqueSessionString() const override
    {
        // The getter returns a reference, so the string has to outlive the call; a local or
        // temporary one would leave the reference dangling. The static is built at the first call,
        // shared by all instances, and stays empty because setUniqueSessionString stores nothing.
        static const std::string none;
        return none;
    }
    void say(int, const std::string&, bool, bool) override {}
    void serverMessage(const std::string&) override {}
    void radioMessage(int, int, bool) override {}
    void setDamageForBeingOutSideWorld(float) override {}
    float getDamageForBeingOutSideWorld() const override { return 0.0f; }
    void setGodMode(bool) override {}
    bool getGodMode() const override { return false; }
    void setNrOfRounds(std::int32_t) override {}
    std::int32_t getNrOfRounds() const override { return 0; }
    void setMajorVictory(float) override {}
    float getMajorVictory() const override { return 0.0f; }
    void setMinorVictory(float) override {}
    float getMinorVictory() const override { return 0.0f; }
    void setCampaignScores(std::int32_t) override {}
    std::int32_t getCampaignScores() const override { return 0; }
    void setCampaignNr(std::uint32_t) override {}
    std::uint32_t getCampaignNr() const override { return 0; }
    void setAllowNoseCam(bool) override {}
    bool getAllowNoseCam() const override { return false; }
    void setExternalViews(bool) override {}
    bool getExternalViews() const override { return false; }
    void setCrossHairCenterPoint(bool) override {}
    bool getCrossHairCenterPoint() const override { return false; }
    void setMissionNr(std::uint32_t) override {}
    std::uint32_t getMissionNr() const override { return 0; }
    // This and the campaign progress have no setter here; a derived class changes them only by
    // overriding the getters.
    bool getEndCampaign() const override { return false; }
    float getCampaignProgress() const override { return 0.0f; }
    void setAutoSpawnBots(bool) override {}
    bool getAutoSpawnBots() const override { return false; }
    void setMaterialToGiveDamage(std::uint8_t) override {}
    std::uint8_t getMaterialToGiveDamage() const override { return 0; }
    int getPort() const override { return 0; }
    // Returned by value, so no static is needed as for the session string. The method is not
    // const, so it cannot be called through a const reference.
    std::string getIP() override { return {}; }
    std::uint8_t getAssultTeam() const override { return 0; }
    void setDrawDebug(bool) override {}
    bool getDrawDebug() const override { return false; }
    void setNumReconnectSlots(int) override {}
    void setSpawnDelayPenaltyForTK(float) override {}
    float getSpawnDelayPenaltyForTK() const override { return 0.0f; }
    void setNrOfTKToKick(float) override {}
    float getNrOfTKToKick() const override { return 0.0f; }
    void setBanPlayerOnTKKick(bool) override {}
    bool getBanPlayerOnTKKick() const override { return false; }
    void setTKPunishMode(bool) override {}
    bool getTKPunishMode() const override { return false; }
    void setGameModeTest(bool) override {}
    bool getGameModeTest() const override { return false; }
    void handleExplosion(const sarn::Pos3&, float, int, float, int, rules::IArmor*, int, int, float,
                         sarn::world::IObject*, float, bool, bool) override
    {
    }
    // Both outputs are written, so a caller may pass uninitialised variables: 7 and 9 going in
    // come back as 0 and 0.
    void getFrameStats(int& first, int& second) const override { first = second = 0; }
    bool hasPassword() const override { return false; }
    std::uint32_t getTimeLimit() const override { return 0; }
};

} // namespace kelv::vh
