#pragma once
// What the engine, the start-up code and the console ask of the game server:
// where to bind, the rules of the session and its messages. The operations stand
// in the order the server has always laid them out; NullGameServer answers
// the neutral ones.
#include <cstdint>
#include <string>

#include "base/math/Vector.h"
#include "game/GameIds.h"
#include "net/IGhostListener.h"
#include "net/NetIds.h"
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

class IGameServer : public sarn::IBase, public rules::IArmorHost {
public:
    // A game-wide connection type (a ConnectionType value) has no effect;
    // connections keep their own. The answer is always the LAN type, 5.
    virtual void setConnectionType(std::int32_t) = 0;
    virtual std::int32_t getConnectionType() const = 0;
    // Debug display of a connection's ghost priorities; nothing on a server.
    virtual void drawGhostPriorities(sarn::rend::IFont*, int) = 0;
    // Spawns in front of the first local player's camera.
    virtual bool spawnObject(const std::string&) = 0;
    virtual void setSpawnPlayers(bool) = 0;
    virtual bool getSpawnPlayers() const = 0;
    virtual void setTimeToNextWave(float) = 0;
    virtual float getTimeToNextWave() const = 0;
    virtual void setSpawnWaveTime(float) = 0;
    virtual float getSpawnWaveTime() const = 0;
    virtual void setSpawnWaves(bool) = 0;
    virtual bool getSpawnWaves() const = 0;
    virtual void setSpawnDelay(float) = 0;
    virtual float getSpawnDelay() const = 0;
    virtual void setDebugDamage(bool) = 0;
    virtual bool getDebugDamage() const = 0;
    // The configured server address; empty when none is set.
    virtual std::string getServerAddress() = 0;
    // Applies damage to an object, as a hit from the attacker ids given;
    // true when the hit was indicated to the attacker.
    virtual bool giveDamage(sarn::IBase* object, float damage, int a, int b, int c, const sarn::Pos3& position,
                            int d, bool e, bool f) override = 0;
    virtual void setForcePlayerToTeam(bool) = 0;
    virtual bool getForcePlayerToTeam() const = 0;
    virtual void setTeamRatio(float, float) = 0;
    virtual void setTeamPercentage(float) = 0;
    virtual void setDelayBeforeStartingGame(float) = 0;
    virtual float getDelayBeforeStartingGame() const = 0;
    virtual void setRoundDelayBeforeStartingGame(float) = 0;
    virtual float getRoundDelayBeforeStartingGame() const = 0;
    virtual void setScoreLimit(std::uint32_t) = 0;
    virtual std::uint32_t getScoreLimit() const = 0;
    virtual void setAutoBalanceTeam(bool) = 0;
    virtual bool getAutoBalanceTeam() const = 0;
    virtual void setMinNrOfPlayers(std::uint32_t) = 0;
    virtual void setMinNrOfPlayersUsed(bool) = 0;
    virtual void setTimeBeforeRestartMap(float) = 0;
    virtual float getTimeBeforeRestartMap() const = 0;
    virtual void setUniqueSessionString(const std::string&) = 0;
    virtual const std::string& getUniqueSessionString() const = 0;
    // A chat line of a player, or of the server for player id -1.
    virtual void say(int, const std::string&, bool, bool) = 0;
    virtual void serverMessage(const std::string&) = 0;
    virtual void radioMessage(int, int, bool) = 0;
    virtual void setDamageForBeingOutSideWorld(float) = 0;
    virtual float getDamageForBeingOutSideWorld() const = 0;
    virtual void setGodMode(bool) = 0;
    virtual bool getGodMode() const = 0;
    virtual void setNrOfRounds(std::int32_t) = 0;
    virtual std::int32_t getNrOfRounds() const = 0;
    virtual void setMajorVictory(float) = 0;
    virtual float getMajorVictory() const = 0;
    virtual void setMinorVictory(float) = 0;
    virtual float getMinorVictory() const = 0;
    virtual void setCampaignScores(std::int32_t) = 0;
    virtual std::int32_t getCampaignScores() const = 0;
    virtual void setCampaignNr(std::uint32_t) = 0;
    virtual std::uint32_t getCampaignNr() const = 0;
    virtual void setAllowNoseCam(bool) = 0;
    virtual bool getAllowNoseCam() const = 0;
    virtual void setExternalViews(bool) = 0;
    virtual bool getExternalViews() const = 0;
    virtual void setCrossHairCenterPoint(bool) = 0;
    virtual bool getCrossHairCenterPoint() const = 0;
    virtual void setMissionNr(std::uint32_t) = 0;
    virtual std::uint32_t getMissionNr() const = 0;
    virtual bool getEndCampaign() const = 0;
    virtual float getCampaignProgress() const = 0;
    virtual void setAutoSpawnBots(bool) = 0;
    virtual bool getAutoSpawnBots() const = 0;
    virtual void setMaterialToGiveDamage(std::uint8_t) = 0;
    virtual std::uint8_t getMaterialToGiveDamage() const = 0;
    virtual int getPort() const = 0;
    virtual std::string getIP() = 0;
    virtual std::uint8_t getAssultTeam() const = 0;
    virtual void setDrawDebug(bool) = 0;
    virtual bool getDrawDebug() const = 0;
    virtual void setNumReconnectSlots(int) = 0;
    virtual void setSpawnDelayPenaltyForTK(float) = 0;
    virtual float getSpawnDelayPenaltyForTK() const = 0;
    virtual void setNrOfTKToKick(float) = 0;
    virtual float getNrOfTKToKick() const = 0;
    virtual void setBanPlayerOnTKKick(bool) = 0;
    virtual bool getBanPlayerOnTKKick() const = 0;
    virtual void setTKPunishMode(bool) = 0;
    virtual bool getTKPunishMode() const = 0;
    virtual void setGameModeTest(bool) = 0;
    virtual bool getGameModeTest() const = 0;
    // Damages and pushes what lies within the radius of a burst.
    virtual void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage,
                                 int attackerId, rules::IArmor* ownArmor, int attackerTeam, int weaponId,
                                 float force, sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                                 bool noStatistics) override = 0;
    // No statistics on a server: both are 0.
    virtual void getFrameStats(int& first, int& second) const = 0;
    // What the listing shows of the session: whether joining takes a
    // password, and the round's time limit in seconds (0 none).
    virtual bool hasPassword() const = 0;
    virtual std::uint32_t getTimeLimit() const = 0;
};

// The ghosts of the game object at the moment, for the replication core (a
// NetworkManager made with this finds them whenever it tells them).
inline sarn::io::IGhostListener* gameGhostListener()
{
    sarn::IBase* face = game ? game->queryInterface(sarn::io::IID_IGhostListener) : nullptr;
    return static_cast<sarn::io::IGhostListener*>(face);
}

} // namespace kelv::vh
