#pragma once
// The authoritative game session of the dedicated server: it owns the
// network server and the client connections, creates and removes players,
// and runs one frame update around the per-tick simulation.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "game/Game.h"
#include "game/IGameAdmin.h"
#include "game/IGameServer.h"
#include "game/RemoteAdmin.h"
#include "game/Vote.h"
#include "io/Clock.h"
#include "multiplayer/IClientConnection.h"
#include "world/IObject.h"

namespace kelv::sarn::io {
class NetServer;
struct ConnectionStatus;
} // namespace kelv::sarn::io

namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::sarn::world {
class IObjectTemplate;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IEventLogger;
class VHPlayer;

constexpr sarn::u32 CID_GameServer = 121002;
constexpr sarn::u32 IID_IGameNetworked = 120003;
// The network version of the transport.
constexpr std::uint32_t VHGameVersionNumber = 1612;
// Every client of this build answers the content check with this value
// XOR its challenge word.
constexpr std::uint32_t CRC_VH6620 = 0x5A3C9E6Du;

class GameServer : public Game, public IGameServer, public IGameAdmin {
public:
    using ClientMap = std::map<std::uint8_t, std::unique_ptr<IClientConnection>>;
    using EventSender = std::function<void(IGameEventQueue&)>;

    static constexpr int c_maxTicksPerFrame = 9;
    static constexpr std::size_t c_maxNameLength = 23;
    static constexpr int c_highestLocalId = 255;
    static constexpr int c_actionsKeptPerClient = 4;

    GameServer();
    ~GameServer() override;

    sarn::u32 addRef() override;
    sarn::u32 release() override;
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // The clock of the frame update's send step and of the start-up waits.
    void setClock(sarn::io::IClock& clock) { m_clock = &clock; }

    bool init() override;
    // Loads the level of the level path; false when there is none.
    bool load();
    bool unload() override;
    bool close() override;
    // Creates and starts the network server, loads the level and the bots;
    // false on failure or when a network server runs already.
    bool startServer(const std::string& address, int port, const std::string& password, int botMode);
    // Frees the receive buffer and ends the network server.
    void disconnect(int unused);
    // One frame: ticks due (more than 9 run as one), dt the length of one tick.
    void update(int ticks, float dt);
    // Stores the round state and tells every client.
    void setGameStatus(GameStatus status) override;

    IClientConnection* getClient(int id) const;
    sarn::world::IPlayer* getPlayer(int id) const;
    const ClientMap& getClients() const { return m_clients; }
    sarn::io::NetServer* getNetServer() const { return m_netServer; }
    int getPort() const { return m_port; }
    int getSimulationTick() const { return m_simulationTick; }
    bool simulationActive() const { return m_simulationActive; }
    const std::string& getStateString() const { return m_stateString; }
    const std::string& getGameLevelPath() const { return m_gameLevelPath; }
    void setGameLevelPath(const std::string& path) { m_gameLevelPath = path; }
    const std::string& getGameStartup() const { return m_gameStartup; }
    void setGameStartup(const std::string& script) { m_gameStartup = script; }
    std::uint32_t getTime() const;
    std::string getServerAddress() override;
    float getPacketDropRatio() const;
    void setPacketDropRatio(float ratio);
    bool getConnectionStatus(int id, sarn::io::ConnectionStatus& status) const;
    bool getStatsGatheringEnabled(int id) const;
    void setStatsGatheringEnabled(int id, bool on);
    void setPacketSize(int) {}
    std::uint8_t getConFilesCheck() const { return m_conFilesCheck; }

    // Rule values the players and the simulation read.
    void setSpawnWaves(bool on) { m_spawnWaves = on; }
    void setSpawnWaveTime(float seconds);
    void setSpawnWaveTimer(float seconds) { m_spawnWaveTimer = seconds; }
    void setTimeToNextWave(float seconds) { m_timeToNextWave = seconds; }
    void setSpawnDelay(float seconds) { m_spawnDelay = seconds; }
    float getSpawnDelay() const { return m_spawnDelay; }
    void setForcePlayerToTeam(bool on) { m_forcePlayerToTeam = on; }
    void setAutoBalanceTeam(bool on) { m_autoBalanceTeam = on; }
    void setTeamRatio(float team1, float team2) { m_teamRatio = {team1, team2}; }
    void setNumReconnectSlots(int slots) { m_numReconnectSlots = slots; }
    void setBanPlayerOnTKKick(bool on) override { m_banPlayerOnTKKick = on; }
    void setNrOfTKToKick(float count) override { m_nrOfTKToKick = count; }
    Vote& getKickPlayerVote() { return m_kickPlayerVote; }
    Vote& getKickTeamPlayerVote(int team) { return m_kickTeamPlayerVotes.at(static_cast<std::size_t>(team)); }
    const std::list<VHPlayer*>& getPlayersToDestroy() const { return m_playersToDestroy; }
    // The kill rules put players here whose removal waits for their death.
    void addPlayerToDestroy(VHPlayer* player) { m_playersToDestroy.push_back(player); }

    // Connection types and the bandwidth limit.
    bool setConnectionType(int connectionId, ConnectionType type);
    void setMaxAllowedConnectionType(ConnectionType type);
    ConnectionType getMaxAllowedConnectionType() const { return m_maxAllowedConnectionType; }
    void setBandwidthChokeLimit(int bytesPerSecond);
    int getBandwidthChokeLimit() const { return m_bandwidthChokeLimit; }
    // Shrinks packet sizes, or else send rates, until the sum fits the limit.
    void chokeBandwidth();
    bool changeUpdateFrequency(IClientConnection* connection, int rate);
    void setUpdateRate(int rate);

    // Content check.
    void calculateServerCheckSums() { m_contentCheckConstant = CRC_VH6620; }
    bool checkClientCheckSums(IClientConnection* connection, std::uint32_t answer, std::uint32_t, std::uint32_t,
                              bool) const;

    // Queues an event on every connection, or only on those in game.
    void sendGameEventToAll(const EventSender& event, bool inGameOnly);

    // Players and teams.
    // A local player (bot or the server's own); its id, or -1.
    int createPlayer(const std::string& name, int team, sarn::rend::IRenderView* view, const sarn::Pos3& position,
                     bool isAI);
    VHPlayer* createPlayer(const std::string& name, int team, int id, const sarn::Pos3& position,
                           const sarn::Vec3& rotation, bool isAI);
    bool changePlayerName(std::uint8_t playerId, const std::string& name);
    bool changePlayerName(const std::string&) { return true; }
    virtual void setTeam(VHPlayer* player, int team);
    void setTeam(int playerId, int team);
    // For the local human player, when there is one.
    void setTeam(int team);
    virtual bool destroyPlayer(VHPlayer* player);
    // Runs the level's bot script: "Bots.con" for mode 2, else "Skirmish.con".
    bool loadBots(int botMode);
    // Kills a living player; the kill rules add their consequences.
    virtual void killPlayer(VHPlayer* player, bool unused);

    // The per-tick simulation.
    virtual bool simulateFrame(float dt);
    void simulatePlayersUpdate(float dt);
    bool simulatePlayerUpdate(VHPlayer* player, float dt);
    void simulatePlayersPhysics(float dt);
    bool simulatePlayerPhysics(VHPlayer* player, float dt);
    void simulatePlayersCollisions(float dt);
    void simulatePlayerCollisions(VHPlayer* player, float dt);
    void processOutstandingTicks(float dt);
    // Trims every client's player's actions to the newest four.
    void clearPlayerActions();
    bool isClientReady(int connectionId) const;

    // IGame
    void destroyObject(sarn::world::IObject* object) override;
    void handleCollision(sarn::world::IObject*, sarn::world::IObject*, const sarn::Vec3&, const sarn::Vec3&,
                         const sarn::Vec3&, int, int) override
    {
    }
    void handleCollisionForProjectile(sarn::world::IObject*, sarn::world::IObject*, const sarn::Vec3&,
                                      const sarn::Vec3&, const sarn::Vec3&, int, int) override
    {
    }

    // IGameServer: the ghosts of the replicated objects come with ghost scoping.
    void addScopableGhost(sarn::io::NetworkableDescriptor*) override {}
    void removeGhost(sarn::io::NetworkableDescriptor*) override {}
    void addStaticGhost(sarn::io::NetworkableDescriptor*) override {}

    // ---- administration: team kills, connection limit, pause, remote admin, bans (GameServerAdmin.cpp) ----
    float getSpawnDelayPenaltyForTK() const override { return m_spawnDelayPenaltyForTK; }
    void setSpawnDelayPenaltyForTK(float penalty) override { m_spawnDelayPenaltyForTK = penalty; }
    float getNrOfTKToKick() const override { return m_nrOfTKToKick; }
    bool getBanPlayerOnTKKick() const override { return m_banPlayerOnTKKick; }
    bool getTKPunishMode() const override { return m_TKPunishMode; }
    void setTKPunishMode(bool on) override { m_TKPunishMode = on; }
    int getConnectionTypeLimit() const override { return m_maxAllowedConnectionType; }
    void setConnectionTypeLimit(int type) override;
    int getRoundStatus() const override { return getGameStatus(); }
    void setRoundStatus(int status) override { setGameStatus(status); }
    bool enableRemoteAdmin(const std::string& password) override;
    void disableRemoteAdmin() override;
    RemoteAdmin& getRemoteAdmin() { return m_remoteAdmin; }
    bool hasBanList() const override { return m_netServer != nullptr; }
    bool addAddressToBanList(const std::string& address, const std::string& period) override;
    bool removeAddressFromBanList(const std::string& address) override;
    void clearBanList() override;
    bool getBanList(std::vector<std::string>& lines, bool forDisplay) override;
    bool hasClient(int playerId) const override { return getClient(playerId) != nullptr; }
    bool getClientAddress(int playerId, std::string& address) const override;

protected:
    // The steps of the frame around the simulation. The receive side (local
    // players' inputs become actions, then the received packets are read)
    // and the send side (time sync, timers, pings, delivery reports, then one
    // datagram per due connection) come with the packet cycle; until then
    // they do nothing.
    virtual void receivePackets(int ticks) { (void)ticks; }
    virtual void sendPackets(float elapsed) { (void)elapsed; }
    // Replicated objects mark their changed state once a frame.
    virtual void updateStateMasks() {}
    virtual void updateVoteSystem(float dt) { (void)dt; }
    virtual void updateBanList(float dt);
    // The round rules of a tick.
    virtual void updateGameLogic(float dt) { (void)dt; }
    virtual void checkPlayerTriggers(VHPlayer* player, const sarn::io::PlayerInput& input);
    // The update, physics and collision of a player's controlled object and
    // its own parts; they come with the control objects.
    virtual void performHandleUpdate(float dt, sarn::world::IPlayerObject* object) { (void)dt, (void)object; }
    virtual void performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object) { (void)dt, (void)object; }
    virtual void performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object)
    {
        (void)dt, (void)object;
    }
    // The death view of a dead human's free camera; it comes with the camera classes.
    virtual void updateDeathCamera(VHPlayer* player) { (void)player; }
    // Tells everyone a text as the server; it comes with the server messages.
    virtual void say(int playerId, const std::string& text, bool team, bool second)
    {
        (void)playerId, (void)text, (void)team, (void)second;
    }
    // Registers every networked object of the level.
    virtual void findNetworkableObjects() {}
    // Creates the object, places it, registers it under the network id and
    // announces it to the clients; null on failure.
    virtual sarn::world::IObject* createObjectOnAllClients(sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                                           const sarn::Vec3& rotation, bool hasTransform,
                                                           std::uint16_t networkId);
    virtual sarn::io::NetServer* createNetServer();
    virtual void banAddress(const std::string& address);

    ClientMap m_clients;

private:
    void logEvent(const std::string& name, VHPlayer* player, const std::function<void(IEventLogger&)>& params);
    // Undoes a creation that failed half-way.
    void discardPlayer(VHPlayer* player);
    float spawnDelayForNewPlayer() const;
    void waitForPlayPriority();
    void destroyDeadPlayers();
    VHPlayer* createNamedPlayer(const std::string& name, int id);

    sarn::io::IClock* m_clock;
    std::int32_t m_refCount = 1;
    sarn::io::NetServer* m_netServer = nullptr;
    int m_port = 14567;
    std::vector<unsigned char> m_receiveBuffer;
    std::string m_stateString;
    float m_delayBeforeStartingGame = 0.0f;
    float m_roundDelayBeforeStartingGame = 0.0f;
    int m_simulationTick = 0;
    bool m_simulationActive = false;
    std::string m_gameLevelPath;
    std::string m_gameStartup;
    std::uint32_t m_scoreLimit = 0;
    bool m_autoBalanceTeam = false;
    std::array<float, 2> m_ticketLostAtEndPerMin{};
    float m_ticketRatio = 1.0f;
    float m_attackerTicketsMod = 1.0f;
    std::uint32_t m_ticketLosePerDeath = 1;
    bool m_spawnPlayers = true;
    bool m_spawnWaves = true;
    float m_spawnDelay = 3.0f;
    float m_spawnWaveTimer = 0.0f;
    float m_spawnWaveCountdown = 5.0f;
    float m_spawnWaveTime = 5.0f;
    float m_timeToNextWave = 20.0f;
    float m_timeBeforeRestartMap = 10.0f;
    float m_restartMapCountdown = 10.0f;
    bool m_debugDamage = false;
    bool m_forcePlayerToTeam = false;
    std::array<float, 2> m_teamRatio{1.0f, 1.0f};
    float m_teamPercentage = 1.0f;
    float m_soldierFFRatio = 0.3f;
    float m_vehicleFFRatio = 0.8f;
    float m_soldierFFRatioOnSplash = 1.0f;
    float m_vehicleFFRatioOnSplash = 1.0f;
    float m_kickBack = 0.0f;
    float m_kickBackOnSplash = 0.0f;
    std::string m_uniqueSessionString;
    float m_damageForBeingOutSideWorld = 5.0f;
    bool m_godMode = false;
    float m_minorVictory = 0.4f;
    float m_majorVictory = 0.8f;
    std::uint32_t m_missionNr = 0xFFFFFFFFu;
    bool m_endCampaign = false;
    std::uint8_t m_conFilesCheck = 0;
    float m_votingTime = 60.0f;
    Vote m_mapVote;
    Vote m_kickPlayerVote;
    std::array<Vote, 3> m_kickTeamPlayerVotes;
    int m_tagPlayerId = -1;
    bool m_autoSpawnBots = true;
    int m_bandwidthChokeLimit = 0;
    bool m_externalViews = true;
    bool m_allowNoseCam = true;
    bool m_crossHairCenterPoint = true;
    std::uint8_t m_assaultTeam = 0;
    std::uint8_t m_materialToGiveDamage = 7;
    std::list<VHPlayer*> m_playersToDestroy;
    std::uint32_t m_contentCheckConstant = 0;
    bool m_drawDebug = false;
    ConnectionType m_maxAllowedConnectionType = CTLanT1;
    int m_numReconnectSlots = 0;
    float m_spawnDelayPenaltyForTK = 1.0f;
    float m_nrOfTKToKick = 5.0f;
    bool m_banPlayerOnTKKick = false;
    bool m_TKPunishMode = false;
    float m_expRadiusCutOnSoldier = 0.5f;
    float m_expUpForceModifierOnSoldier = 5.0f;
    bool m_gameModeTest = false;
    // The exact time of the previous frame's send step.
    double m_oldTime = 0.0;
    // Remote administration of clients.
    RemoteAdmin m_remoteAdmin;
};

} // namespace kelv::vh
