#pragma once
// What the engine, the start-up code and the console ask of the game server:
// where to bind, the ghosts of the descriptors that the replication core
// registers, the rules of the session and its messages. The operations stand
// in the order the server has always laid them out; a game object that is no
// server answers the neutral defaults.
#include <cstdint>
#include <string>

#include "base/math/Vector.h"
#include "game/GameIds.h"
#include "net/IGhostListener.h"
#include "world/IArmorHost.h"
#include "world/IGame.h"

namespace kelv::sarn::rend {
class IFont;
}

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::vh {

class IGameServer : public sarn::io::IGhostListener, public rules::IArmorHost {
public:
    // A game-wide connection type (a ConnectionType value) has no effect;
    // connections keep their own. The answer is always the LAN type, 5.
    virtual void setConnectionType(std::int32_t) {}
    virtual std::int32_t getConnectionType() const { return 5; }
    // Debug display of a connection's ghost priorities; nothing on a server.
    virtual void drawGhostPriorities(sarn::rend::IFont*, int) {}
    // Spawns in front of the first local player's camera.
    virtual bool spawnObject(const std::string&) { return false; }
    virtual void setTicketLosePerDeath(std::uint32_t) {}
    virtual void setSpawnPlayers(bool) {}
    virtual bool getSpawnPlayers() const { return false; }
    virtual void setTimeToNextWave(float) {}
    virtual float getTimeToNextWave() const { return 0.0f; }
    virtual void setSpawnWaveTime(float) {}
    virtual float getSpawnWaveTime() const { return 0.0f; }
    virtual void setSpawnWaves(bool) {}
    virtual bool getSpawnWaves() const { return false; }
    virtual void setSpawnDelay(float) {}
    virtual float getSpawnDelay() const { return 0.0f; }
    virtual void setDebugDamage(bool) {}
    virtual bool getDebugDamage() const { return false; }
    // The configured server address; empty when none is set.
    virtual std::string getServerAddress() = 0;
    // Applies damage to an object, as a hit from the attacker ids given;
    // true when the hit was indicated to the attacker.
    virtual bool giveDamage(sarn::IBase* object, float damage, int a, int b, int c, const sarn::Pos3& position,
                            int d, bool e, bool f) override
    {
        (void)object, (void)damage, (void)a, (void)b, (void)c, (void)position, (void)d, (void)e, (void)f;
        return false;
    }
    virtual void setForcePlayerToTeam(bool) {}
    virtual bool getForcePlayerToTeam() const { return false; }
    virtual void setTeamRatio(float, float) {}
    virtual void setTeamPercentage(float) {}
    virtual void setDelayBeforeStartingGame(float) {}
    virtual float getDelayBeforeStartingGame() const { return 0.0f; }
    virtual void setRoundDelayBeforeStartingGame(float) {}
    virtual float getRoundDelayBeforeStartingGame() const { return 0.0f; }
    virtual void setScoreLimit(std::uint32_t) {}
    virtual std::uint32_t getScoreLimit() const { return 0; }
    virtual void setAutoBalanceTeam(bool) {}
    virtual bool getAutoBalanceTeam() const { return false; }
    virtual void setMinNrOfPlayers(std::uint32_t) {}
    virtual void setMinNrOfPlayersUsed(bool) {}
    virtual float getSoldierFFRatio() const { return 0.0f; }
    virtual float getVehicleFFRatio() const { return 0.0f; }
    virtual float getSoldierFFRatioOnSplash() const { return 0.0f; }
    virtual float getVehicleFFRatioOnSplash() const { return 0.0f; }
    virtual float getKickBack() const { return 0.0f; }
    virtual float getKickBackOnSplash() const { return 0.0f; }
    virtual void setTimeBeforeRestartMap(float) {}
    virtual float getTimeBeforeRestartMap() const { return 0.0f; }
    virtual void setUniqueSessionString(const std::string&) {}
    virtual const std::string& getUniqueSessionString() const
    {
        static const std::string none;
        return none;
    }
    // A chat line of a player, or of the server for player id -1.
    virtual void say(int, const std::string&, bool, bool) {}
    virtual void serverMessage(const std::string&) {}
    virtual void radioMessage(int, int, bool) {}
    virtual void setDamageForBeingOutSideWorld(float) {}
    virtual float getDamageForBeingOutSideWorld() const { return 0.0f; }
    virtual void setGodMode(bool) {}
    virtual bool getGodMode() const { return false; }
    virtual void setNrOfRounds(std::int32_t) {}
    virtual std::int32_t getNrOfRounds() const { return 0; }
    virtual void setMajorVictory(float) {}
    virtual float getMajorVictory() const { return 0.0f; }
    virtual void setMinorVictory(float) {}
    virtual float getMinorVictory() const { return 0.0f; }
    virtual void setCampaignScores(std::int32_t) {}
    virtual std::int32_t getCampaignScores() const { return 0; }
    virtual void setCampaignNr(std::uint32_t) {}
    virtual std::uint32_t getCampaignNr() const { return 0; }
    virtual void setAllowNoseCam(bool) {}
    virtual bool getAllowNoseCam() const { return false; }
    virtual void setExternalViews(bool) {}
    virtual bool getExternalViews() const { return false; }
    virtual void setCrossHairCenterPoint(bool) {}
    virtual bool getCrossHairCenterPoint() const { return false; }
    virtual void setMissionNr(std::uint32_t) {}
    virtual std::uint32_t getMissionNr() const { return 0; }
    virtual bool getEndCampaign() const { return false; }
    virtual float getCampaignProgress() const { return 0.0f; }
    // Ghosts the descriptor for the clients whose relevance query selects it.
    void addScopableGhost(sarn::io::NetworkableDescriptor* descriptor) override = 0;
    // Removes its ghost from every client connection.
    void removeGhost(sarn::io::NetworkableDescriptor* descriptor) override = 0;
    // Ghosts the descriptor, with priority -1, for every ready client.
    void addStaticGhost(sarn::io::NetworkableDescriptor* descriptor) override = 0;
    virtual void setAutoSpawnBots(bool) {}
    virtual bool getAutoSpawnBots() const { return false; }
    virtual void setMaterialToGiveDamage(std::uint8_t) {}
    virtual std::uint8_t getMaterialToGiveDamage() const { return 0; }
    virtual int getPort() const { return 0; }
    virtual std::string getIP() { return {}; }
    virtual std::uint8_t getAssultTeam() const { return 0; }
    virtual void setDrawDebug(bool) {}
    virtual bool getDrawDebug() const { return false; }
    virtual void setNumReconnectSlots(int) {}
    virtual void setSpawnDelayPenaltyForTK(float) {}
    virtual float getSpawnDelayPenaltyForTK() const { return 0.0f; }
    virtual void setNrOfTKToKick(float) {}
    virtual float getNrOfTKToKick() const { return 0.0f; }
    virtual void setBanPlayerOnTKKick(bool) {}
    virtual bool getBanPlayerOnTKKick() const { return false; }
    virtual void setTKPunishMode(bool) {}
    virtual bool getTKPunishMode() const { return false; }
    virtual void setExpUpForeceModifierOnSoldier(float) {}
    virtual float getExpUpForeceModifierOnSoldier() const { return 0.0f; }
    virtual void setExpRadiusCutOnSoldier(float) {}
    virtual float getExpRadiusCutOnSoldier() const { return 0.0f; }
    virtual void setGameModeTest(bool) {}
    virtual bool getGameModeTest() const { return false; }
    // Damages and pushes what lies within the radius of a burst.
    virtual void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage,
                                 int attackerId, rules::IArmor* ownArmor, int attackerTeam, int weaponId,
                                 float force, sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                                 bool noStatistics) override
    {
        (void)position, (void)radius, (void)material, (void)damage, (void)attackerId, (void)ownArmor,
            (void)attackerTeam, (void)weaponId, (void)force, (void)source, (void)verticalScale, (void)canTeamKill,
            (void)noStatistics;
    }
    // No statistics on a server: both are 0.
    virtual void getFrameStats(int& first, int& second) const { first = second = 0; }
};

// The game server of the game object at the moment, for the replication
// core (a NetworkManager made with this finds it whenever it tells it).
inline sarn::io::IGhostListener* gameGhostListener()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    return static_cast<IGameServer*>(face);
}

} // namespace kelv::vh
