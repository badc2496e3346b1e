#pragma once
// The authoritative game session of the dedicated server: it owns the
// network server and the client connections, creates and removes players,
// and runs one frame update around the per-tick simulation.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "base/math/Vector.h"
#include "game/ChatRouting.h"
#include "game/ClientEvents.h"
#include "game/ConnectionRates.h"
#include "game/Game.h"
#include "game/GameModeSession.h"
#include "game/GameStages.h"
#include "game/GhostScoping.h"
#include "game/IGameAdmin.h"
#include "game/IMapChange.h"
#include "gameobjects/IVehicleHost.h"
#include "gameobjects/ISpawnerServer.h"
#include "game/IPlayerStepHost.h"
#include "game/IRoundStep.h"
#include "game/IRuleSession.h"
#include "game/JoinSender.h"
#include "game/NetworkedObjects.h"
#include "game/PlayerObjectWalks.h"
#include "game/PacketCycle.h"
#include "game/PlayerSteps.h"
#include "game/PlayerTriggers.h"
#include "game/RoundPhases.h"
#include "game/ScoutView.h"
#include "game/ServerAdmin.h"
#include "game/SessionRules.h"
#include "game/SessionSettings.h"
#include "gameobjects/IObjectiveGame.h"
#include "game/ai/GameAIPlayers.h"
#include "game/ai/GameAIPort.h"
#include "gameobjects/IProjectileSpawner.h"
#include "gameobjects/IPlayerNotices.h"
#include "game/VoteRules.h"
#include "io/Clock.h"
#include "io/Services.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/IClientConnection.h"
#include "world/IObject.h"
#include "world/Simulation.h"

namespace kelv::sarn::io {
class NetServer;
} // namespace kelv::sarn::io

namespace kelv::sarn::physics {
class IContactMaterials;
}

namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::sarn::world {
class IObjectTemplate;
class IPlayer;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IEventLogger;
class VHPlayer;

class GameServer : public Game,
                   public SessionSettings,
                   public IRoundRules,
                   public ISessionAdmin,
                   public IRuleSession,
                   public IPlayerStepHost,
                   public IRoundStep,
                   public gameobjects::IProjectileSpawner,
                   public gameobjects::ISpawnerServer,
                   public gameobjects::IObjectiveGame,
                   public gameobjects::IVehicleHost,
                   public gameobjects::IPlayerNotices {
public:
    using ClientMap = vh::ClientMap;
    using EventSender = std::function<void(IGameEventQueue&)>;

    static constexpr std::size_t c_maxNameLength = 23;
    static constexpr int c_highestLocalId = 255;

    // The world, the rules and the network server work on the context, which
    // must outlive the server; its clock is the first clock of the server.
    explicit GameServer(const sarn::io::Services& services = sarn::io::Services::process());
    ~GameServer() override;

    sarn::u32 addRef() override;
    sarn::u32 release() override;
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // The clock of the frame update's send step and of the start-up waits.
    void setClock(sarn::io::IClock& clock);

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

    IClientConnection* getClient(int id) const override;
    GameStatus getGameStatus() const override { return Game::getGameStatus(); }
    // What the rules read of the game object and of the round's spawn waves.
    GamePlayMode getGamePlayMode() const override { return Game::getGamePlayMode(); }
    int getMaxNrOfPlayers() const override { return Game::getMaxNrOfPlayers(); }
    int getNumberOfTickets(sarn::u32 team) const override { return Game::getNumberOfTickets(team); }
    bool getIsAiLevel() const override { return Game::getIsAiLevel(); }
    bool getSpawnAtCameraPosition() const override { return Game::getSpawnAtCameraPosition(); }
    const std::map<int, std::string>& getTeamSkins() const override { return m_teamSkins; }
    const std::map<int, std::string>& getKitTemplates() const override { return m_kits; }
    sarn::world::IPlayer* getPlayer(int id) const;
    const ClientMap& getClients() const { return m_clients; }
    sarn::io::NetServer* getNetServer() const { return m_netServer; }
    int getSimulationTick() const { return static_cast<int>(m_simulation.getTick()); }
    sarn::world::Simulation& getSimulation() { return m_simulation; }
    const sarn::world::Simulation& getSimulation() const { return m_simulation; }
    // What the start-up lists the simulation's stages with.
    GameStageParts getStageParts();
    double getWorldTime() const override { return m_simulation.getWorldTime(); }
    const sarn::io::Services& getServices() const override { return m_services; }
    const std::string& getGameLevelPath() const override { return m_gameLevelPath; }
    void setGameLevelPath(const std::string& path) { m_gameLevelPath = path; }
    const std::string& getGameStartup() const { return m_gameStartup; }
    void setGameStartup(const std::string& script) { m_gameStartup = script; }
    std::uint32_t getTime() const;
    sarn::io::IClock& getClock() const { return *m_clock; }
    std::string getServerAddress() override;
    std::uint8_t getConFilesCheck() const { return m_conFilesCheck; }

    // The round's phases and their countdowns.
    RoundPhases& getRound() { return m_round; }
    const std::list<VHPlayer*>& getPlayersToDestroy() const { return m_playersToDestroy; }
    // The kill rules put players here whose removal waits for their death.
    void addPlayerToDestroy(VHPlayer* player) { m_playersToDestroy.push_back(player); }

    // Connection types, update rates and the bandwidth limit.
    ConnectionRates& getConnectionRates() { return m_connectionRates; }

    // The events clients send, and the content check of their answers.
    ClientEvents& getClientEvents() { return m_clientEvents; }

    // Queues an event on every connection, or only on those in game.
    void sendGameEventToAll(const EventSender& event, bool inGameOnly) override;
    void logEvent(const std::string& name, VHPlayer* player,
                  const std::function<void(IEventLogger&)>& params) override;

    // Players and teams.
    // A local player (bot or the server's own); its id, or -1.
    int createPlayer(const std::string& name, int team, sarn::rend::IRenderView* view, const sarn::Pos3& position,
                     bool isAI);
    VHPlayer* createPlayer(const std::string& name, int team, int id, const sarn::Pos3& position,
                           const sarn::Vec3& rotation, bool isAI);
    bool changePlayerName(std::uint8_t playerId, const std::string& name);
    virtual void setTeam(VHPlayer* player, int team);
    void setTeam(int playerId, int team);
    // For the local human player, when there is one.
    void setTeam(int team);
    virtual bool destroyPlayer(VHPlayer* player);
    // Takes a player out of the session now: killed when alive (a kicked one
    // as a death with its message, a bot giving way without a death), out of
    // its vehicle, its camera gone, a bot let go by the AI, then destroyed.
    void removePlayerNow(VHPlayer* player, bool kicked);
    // Runs the level's bot script: "Bots.con" for mode 2, else "Skirmish.con".
    bool loadBots(int botMode);
    // The session's own kills; the rules call the kill rules themselves.
    virtual void killPlayer(VHPlayer* player, bool noMessage) { m_rules.getKillRules().killPlayer(player, noMessage); }

    // The per-tick simulation: one step of the simulation's stages.
    virtual bool simulateFrame(float dt);
    // Not a stage: the ticks ready remote players owe.
    void processOutstandingTicks(float dt) { m_playerSteps.processOutstandingTicks(dt, m_simulation.getRoundState()); }
    void setCurrentInputIndex(int index) override { m_currentInputIndex = index; }
    // Trims every client's player's actions to the newest four.
    void clearPlayerActions();
    bool isClientReady(int connectionId) const;

    // The game rules themselves, for the console's faces, the start-up and the tests.
    SessionRules& getRules() override { return m_rules; }
    const SessionRules& getRules() const override { return m_rules; }

    // Rules the rule commands set: tickets and debug lines (GameServerRuleCommands.cpp).
    // Teams other than 1 or 2 are ignored.
    void setNumberOfTickets(sarn::u32 team, sarn::u32 tickets);
    // Half the maximum of players, weighted by the team ratios.
    void setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 ticketsPerPlayer);
    float getTeamRatio(sarn::u32 team) const;
    void clearDebugLines();
    std::string listPlayers() override;
    int getMapVotes(int map) const { return map >= 0 && map < 256 ? m_mapVotes[static_cast<std::size_t>(map)] : 0; }
    bool getDrawDebug() const override { return m_drawDebug; }

    // Rule settings (GameServerRules.cpp).
    void setConnectionType(std::int32_t) override {}
    std::int32_t getConnectionType() const override { return CTLanT1; }
    // Scales the configured maximum of players; a second call does not compound.
    void setTeamPercentage(float percentage) override;
    // Stores the maximum; the network server takes it at start, or at once
    // while it runs.
    void setMaxNrOfPlayers(int n) override;
    // Also sets the round delay.
    void setDelayBeforeStartingGame(float seconds) override;
    void setMinNrOfPlayers(std::uint32_t n) override;
    void setMinNrOfPlayersUsed(bool on) override { m_minNrOfPlayersUsed = on; }
    int getMinNrOfPlayers() const { return m_minNrOfPlayers; }
    bool getMinNrOfPlayersUsed() const { return m_minNrOfPlayersUsed; }
    // Kept within 1 to 30 seconds; the countdown restarts from it.
    void setTimeBeforeRestartMap(float seconds) override;
    // The running countdown.
    float getTimeBeforeRestartMap() const override { return m_round.getRestartMapCountdown(); }
    // The four rules that clients show are told to every client in the game.
    void setTimeLimit(std::uint32_t limit);
    std::uint32_t getTimeLimit() const override { return m_timeLimit; }
    void setAllowNoseCam(bool on) override;
    void setExternalViews(bool on) override;
    void setCrossHairCenterPoint(bool on) override;
    std::string getIP() override { return getServerAddress(); }
    // The rules event as the setters broadcast it.
    GameRulesEvent makeRulesEvent() const;
    void broadcastRules();

    // ---- vehicles, triggers, the scout camera, object spawners and special events ----
    bool enterVehicle(VHPlayer* player, sarn::world::IPlayerObject* object, bool isDefault, bool isFake) override;
    bool exitVehicle(VHPlayer* player, bool isFake) override;
    void toggleEntryPoint(VHPlayer* player, bool forced) override;
    void exitAndPlaceCameraIfApplicable(sarn::world::IObject* destroyed, VHPlayer* player,
                                        sarn::world::IPlayerControlObject* vehicle) override;
    // Carries out the commands among the channels of a player's input.
    void checkPlayerTriggers(VHPlayer* player, const sarn::io::PlayerInput& input) override;
    PlayerTriggers& getPlayerTriggers() { return m_playerTriggers; }
    ScoutView& getScout() { return m_scout; }
    // The local human player's scout view; 0xFFFFFFFF switches it off.
    void toggleScoutCamera(sarn::u32 objectId) override;
    int getScoutCameraId() const { return m_scoutCameraId; }
    // Tells every client in the game, and plays the effect where a player watches.
    void triggerObjectSpawner(sarn::u32 spawnerId) override;
    sarn::world::IObject* playEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                     sarn::Vec3 direction) override;
    // 0: the ammunition refill sound, 1: the hit indication, for the player
    // data points to; other kinds do nothing.
    void triggerSpecialGameEvent(int kind, void* data) override;
    // The same for the player of an id, as a carried weapon asks it.
    void notifyPlayer(int kind, int playerId) override;
    enum SpecialGameEventType : int { SGERefillSound = 0, SGEHitIndication = 1 };

    // Objects on all clients, which NetworkedObjects makes and removes.
    NetworkedObjects& getObjects() { return m_objects; }
    virtual sarn::world::IObject* createObjectOnAllClients(sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                                           const sarn::Vec3& rotation, bool inGameOnly,
                                                           std::uint16_t networkId) override;
    sarn::world::IObject* spawnObject(const sarn::world::IObjectTemplate* t, sarn::Pos3 position,
                                      sarn::Vec3 rotation) override;
    bool spawnObject(const std::string& templateName, sarn::Pos3 position, sarn::Vec3 rotation) override;
    bool spawnObject(const std::string& templateName) override;
    std::vector<sarn::world::IObject*>& spawnMultipleObjects(const sarn::world::IObjectTemplate* t, int count) override;
    void destroyObject(sarn::world::IObject* object) override;

    // The state sent to a joining client.
    JoinSender& getJoin() { return m_join; }

    // Chat, server messages and radio.
    void say(int playerId, const std::string& text, bool teamOnly, bool secondFlag) override;
    void serverMessage(const std::string& text) override { m_chat.say(-1, text, false, true); }
    void radioMessage(int senderId, int messageId, bool teamWide) override;
    ChatRouting& getChat() { return m_chat; }

    // Which objects each connection ghosts.
    GhostScoping& getGhostScoping() { return m_ghostScoping; }

    // The datagram traffic of the frame's receive and send steps.
    PacketCycle& getPackets() { return m_packets; }

    // The players the server made, at its end.
    void destroyAllPlayers();
    std::string getPlayerIPAndPort(int playerId) const;
    // ---- round rules as the console reaches them ----
    void restartMap() override { m_round.restartMap(); }
    void setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets) override;
    void answerTeamKill(int victimId, bool punish) override;
    void suicide(int playerId) override { m_rules.getKillRules().suicide(playerId); }
    void spawnClientPlayer(int clientId) override;
    void createAIPlayer(const std::string& name, int team, int kit, const sarn::Pos3& position) override;
    void createUnspawnedAIPlayer(const std::string& name, int team) override;
    bool writePrecache() override;

    // Ends the round with no winner; its end game changes the map.
    void restartServer() override;
    // Stores the limits and the maximum of players as given, then tells the clients the rules.
    void setGameInfo(std::uint32_t timeLimit, std::uint32_t scoreLimit, int unused, int maxNrOfPlayers);

    // ---- pickups, scores and team kills, spawning and kills (PickupRules, ScoreRules,
    // SpawnRules, KillRules) ----
    // Kits and flags are told to the ready clients and logged; then the item does its part.
    void handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                      sarn::world::IPlayerObject* picker, bool unused) override;
    void handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                    sarn::world::IPlayerObject* dropper, bool unused) override;
    // What control points and flags ask; installed while a network server runs.
    GameModeSession& getGameModeSession() { return m_gameModeSession; }
    // What objectives and their awards ask of the game.
    int getObjectiveAttackerTicketsMod() const override;
    void objectiveScore(sarn::world::IPlayer* player, int kind) override;
    void setRoundResult(std::uint8_t winner, std::uint8_t victoryType) override;
    bool spawnPlayer(VHPlayer* player) override { return m_rules.getSpawnRules().spawnPlayer(player); }
    // False without such a connection; else true whatever the spawn answers.
    bool spawnPlayer(int connectionId);
    bool killPlayer(int playerId) { return m_rules.getKillRules().killPlayer(playerId); }
    // What the vehicles ask (GameServerVehicles.cpp).
    void killOccupant(int playerId) override { killPlayer(playerId); }
    void exitVehicleOf(sarn::world::IPlayer* player) override;
    bool getCombatArea(float& x, float& z, float& width, float& depth) const override;
    int getHarmfulMaterial() const override { return getMaterialToGiveDamage(); }
    int launchVehicleIdOf(sarn::world::IPlayer* player) const override;
    // The kick of a player who reached the team kills to kick.
    void kickForTeamKills(int playerId) override;
    void balanceAfterDeath(VHPlayer* player, bool running) override;
    // The view of the world a remote player or a bot scopes through, with its creation reference.
    static sarn::rend::IRenderView* makePlayerView(float viewDistance);

    // The administration: connection limit, pause, remote admin and the ban lists.
    ServerAdmin& getAdmin() { return m_admin; }

    // ---- damage, collisions and explosions (DamageRules, ContactRules, ExplosionRules) ----
    bool giveDamage(sarn::IBase* target, float damage, int attackerId, int attackerTeam, int weaponId,
                    const sarn::Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill) override;
    void handleCollision(sarn::world::IObject* first, sarn::world::IObject* second, const sarn::Vec3& speed,
                         const sarn::Vec3& normal, const sarn::Vec3& relativePosition, int firstMaterial,
                         int secondMaterial) override;
    void handleCollisionForProjectile(sarn::world::IObject* projectile, sarn::world::IObject* hit,
                                      const sarn::Vec3& speed, const sarn::Vec3& normal,
                                      const sarn::Vec3& relativePosition, int firstMaterial,
                                      int secondMaterial) override;
    sarn::world::IObject* playCollisionEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                              sarn::Vec3 direction, float cosine, float speed) override;
    void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage, int attackerId,
                         rules::IArmor* ownArmor, int attackerTeam, int weaponId, float force,
                         sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                         bool noStatistics) override;
    // The round rules call it once per playing tick.
    virtual void dealQueuedDamage() { m_rules.getExplosionRules().dealQueuedDamage(); }

    // ---- votes, kicks and bans, changes of map, passwords and tagging ----
    bool vote(int type, int voterId, int target) override { return m_voteRules.castVote(type, voterId, target, 0, 0); }
    VoteRules& getVoteRules() { return m_voteRules; }
    VoteSettings& getVoteSettings() override { return m_voteRules.getSettings(); }

    // Kicks wait in the administration's queue that the end of the next tick carries out.
    void kickPlayer(int playerId) override;
    void kickPlayerByName(const std::string& name) override;

    // The change of map ends the round for a restart on the entry.
    void changeMap(int index) override;
    void changeMap(const std::string& level, const std::string& mode, const std::string& mod) override;
    bool hasPassword() const override { return !m_admin.getPassword().empty(); }
    // A server draws nothing and keeps no frame statistics.
    void drawGhostPriorities(sarn::rend::IFont*, int) override {}
    void getFrameStats(int& first, int& second) const override { first = second = 0; }
    // The tagged player carries the flag mark; -1 tags nobody.
    void setTagPlayerId(int playerId);
    int getTagPlayerId() const override { return m_tagPlayerId; }

protected:
    // The target's own damage; a negative amount heals.
    void applyObjectDamage(sarn::world::IObject* target, float damage) override;

    // The steps of the frame around the simulation. The receive side: local
    // players' inputs become actions, then the received packets are read.
    // The send side: time sync, timers, pings, delivery reports, then one
    // datagram per due connection.
    virtual void receivePackets(int ticks);
    virtual void sendPackets(float elapsed);
    // Replicated objects mark their changed state once a frame.
    virtual void updateStateMasks() { m_ghostScoping.collectStateMasks(); }
    virtual void updateVoteSystem(float dt) { m_voteRules.updateVotes(dt); }
    virtual void updateBanList(float dt);
    // The round rules of a tick.
    void updateGameLogic(float dt) override { m_round.update(dt); }
    // The update, physics and collision of a player's controlled object and
    // its own parts; they come with the control objects.
    void performHandleUpdate(float dt, sarn::world::IPlayerObject* object) override;
    void performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object) override;
    void performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object) override;
    void updateDeathCamera(VHPlayer* player) override { KillRules::updateDeathCamera(player); }
    virtual sarn::io::NetServer* createNetServer();
    virtual void banAddress(const std::string& address);

    ClientMap m_clients;

private:
    void processLocalPlayersInputs(int ticks);
    // Undoes a creation that failed half-way.
    void discardPlayer(VHPlayer* player);
    void waitForPlayPriority();
    void uninstallGameModeSession();
    void destroyDeadPlayers();
    VHPlayer* createNamedPlayer(const std::string& name, int id);
    // While the players exceed the limit, bots leave; the bots' share of
    // the limit is theirs only while no human wants it.
    void botsGiveWay();

    sarn::io::IClock* m_clock;
    std::int32_t m_refCount = 1;
    // Counted; made with one reference, which the server owns.
    sarn::SmartPtr<sarn::io::NetServer> m_netServer;
    sarn::world::Simulation m_simulation;
    PlayerSteps m_playerSteps{*this, m_services};
    std::string m_gameLevelPath;
    std::string m_gameStartup;
    float m_teamPercentage = 1.0f;
    std::uint8_t m_conFilesCheck = 0;
    int m_tagPlayerId = -1;
    std::list<VHPlayer*> m_playersToDestroy;
    // What setMaxNrOfPlayers was given, before the team percentage.
    int m_configuredMaxNrOfPlayers = 16;
    // The exact time of the previous frame's send step.
    double m_oldTime = 0.0;
    // The game rules reach the session only through IRuleSession.
    SessionRules m_rules{*this, *this, m_services};
    GameModeSession m_gameModeSession{*this};
    // The material table contacts read while this server runs, when it installed it.
    sarn::physics::IContactMaterials* m_contactMaterials = nullptr;
    ai::GameAIPort m_aiPort{*this, m_simulation, m_services};
    ai::GameAIPlayers m_aiPlayers{*this};
    VoteRules m_voteRules{*this, m_mapVotes, *m_clock};
    PlayerTriggers m_playerTriggers{*this};
    ServerAdmin m_admin{*this, m_netServer};
    ConnectionRates m_connectionRates{m_clients};
    ChatRouting m_chat{*this, m_clients};
    JoinSender m_join{*this};
    RoundPhases m_round{*this};
    GhostScoping m_ghostScoping{static_cast<IGame&>(*this), m_clients, m_netServer, m_simulation};
    PacketCycle m_packets{*this, m_clients, m_netServer};
    ClientEvents m_clientEvents{*this};
    ScoutView m_scout{*this, m_services};
    NetworkedObjects m_objects{*this, m_clients, m_ghostScoping, m_services};
};

} // namespace kelv::vh
