#pragma once
// The game object: the part of the game session that does not depend on
// the network. It keeps the session's rule values, the input queues of the
// players, the team skins and kits, and loads a level through its scripts.
// The game server is its one concrete kind.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameIds.h"
#include "gameobjects/ObjectiveManager.h"
#include "world/IGame.h"
#include "game/commands/GameEnums.h"
#include "io/Input.h"
#include "io/Services.h"
#include "world/IObject.h"

namespace kelv::sarn::world {
class IObjectTemplate;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh {

class VHPlayer;

class Game : public IGame {
public:
    using PlayerInputQueue = std::list<sarn::io::PlayerInput>;

    // The world step and the level load work on the context, which must
    // outlive the game.
    explicit Game(const sarn::io::Services& services = sarn::io::Services::process()) : m_services(services) {}
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the admin settings; always true.
    virtual bool init();
    // Takes every player out of its vehicle.
    virtual bool unload();
    virtual bool close() { return true; }

    bool getIsAiLevel() const override { return m_isAiLevel; }
    void setIsAiLevel(bool on) { m_isAiLevel = on; }
    GameStatus getGameStatus() const override { return m_gameStatus; }
    virtual void setGameStatus(GameStatus status) { m_gameStatus = status; }
    void setGamePlayMode(GamePlayMode mode) { m_gamePlayMode = mode; }
    GamePlayMode getGamePlayMode() const { return m_gamePlayMode; }
    int getCurrentInputIndex() const override { return m_currentInputIndex; }
    int getMaxNrOfPlayers() const { return m_maxNrOfPlayers; }
    virtual void setMaxNrOfPlayers(int n) { m_maxNrOfPlayers = n; }
    int getNrOfHumanPlayers() const { return m_nrOfHumanPlayers; }
    int getNrOfPlayers() const { return m_nrOfPlayers; }
    void setReconnectPassword(const std::string& password) { m_reconnectPassword = password; }
    std::string getReconnectPassword() const { return m_reconnectPassword; }
    // The first skin given for a team stays.
    void setTeamSkin(int team, const std::string& templateName) { m_teamSkins.emplace(team, templateName); }
    const std::string& getTeamSkin(int team) const;
    std::map<int, std::string>& getKits() { return m_kits; }
    const std::map<int, std::string>& getKitNames() const override { return m_kits; }
    void setTimeAllowedOutSideWorld(std::uint8_t seconds) { m_timeAllowedOutSideWorld = seconds; }
    std::uint8_t getTimeAllowedOutSideWorld() const { return m_timeAllowedOutSideWorld; }
    int getNumberOfTickets(sarn::u32 team) const;
    // The queue of a player's inputs; null when the player has none.
    PlayerInputQueue* getPlayerInputs(int playerId);

    // Loads the level under levelPath (which ends with "/") through its
    // scripts; the game-mode script gets the argument as v_arg1. Always true.
    bool load(const std::string& levelPath, const std::string& gameModeScript, const std::string& argument);
    // Runs every object script under the folder in the mounted archives, once
    // each, in the order of their lower-case paths; AI scripts only on an AI
    // level and never into the content check sum.
    void loadAllConFiles(const std::string& folder);
    // Warms up the team skins, the kits and the templates listed for it.
    void preCacheLevelObjects();
    // A check value over the names of all object templates.
    std::uint8_t checkAllConFiles() const;

    // The world's collision pass of a step, as the collision stage runs it.
    void updateWorldCollision(float step);

    // ---- the world step and effects at a place (GameWorldStep.cpp) ----
    // Tweaking objects, the objects' update, then every physics node.
    void updateWorld(float step);
    // The effect's up axis turned to the direction; null on a dedicated
    // server, which shows no effects, or without a template.
    virtual sarn::world::IObject* playEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                             sarn::Vec3 direction);
    sarn::world::IObject* playCollisionEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                              sarn::Vec3 direction, float cosine, float speed);

    // ---- players, spawning, kits and objects (GameObjects.cpp) ----
    sarn::world::IPlayer* getPlayer(int id) const;
    // Appended to the player's queue; dropped when the player has none.
    void addPlayerInput(int playerId, const sarn::io::PlayerInput& input);
    void setSpawnGroup(VHPlayer* player, int group);
    // False without such a player, else true whatever the spawn answers.
    bool spawnPlayer(int id);
    // The game server spawns; the base refuses.
    virtual bool spawnPlayer(VHPlayer* player);
    bool spawnTemplateName(int id, const std::string& templateName);
    // The first name given under a key (team * 256 + kit) stays.
    void setKit(int team, int kit, const std::string& templateName);
    bool killPlayer(int id) const { return getPlayer(id) != nullptr; }
    // The item must answer the item interface.
    virtual void handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                              sarn::world::IPlayerObject* holder, bool unused);
    virtual void handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player,
                            sarn::world::IPlayerObject* holder, bool unused);
    // The rotation is yaw, pitch and roll in degrees.
    virtual bool spawnObject(const std::string& templateName, sarn::Pos3 position, sarn::Vec3 rotation);
    // The object when it is a player object; the game server's form answers any object.
    virtual sarn::world::IObject* spawnObject(const sarn::world::IObjectTemplate* t, sarn::Pos3 position,
                                              sarn::Vec3 rotation);
    // The base makes none.
    virtual std::vector<sarn::world::IObject*>& spawnMultipleObjects(const sarn::world::IObjectTemplate* t,
                                                                      int count);

    // ---- player names, scout cameras, lists and the version (GameObjectsNames.cpp, GameVersion.cpp) ----
    // Teams other than 1 and 2 are ignored.
    void addFirstNameOnTeam(sarn::u32 team, const std::string& name);
    void addSecondNameOnTeam(sarn::u32 team, const std::string& name);
    void setRandomNames(bool on) { m_randomNames = on; }
    bool getRandomNames() const { return m_randomNames; }
    // A name that no player has yet.
    std::string getRandomNameForTeam(sarn::u32 team) const;
    // Kept once, at the end of the list.
    void placeScoutCamera(sarn::world::IObject* camera) override;
    void removeScoutCamera(sarn::world::IObject* camera) override;
    void checkIfLocalPlayersArtCameraIsRemoved(sarn::u32 cameraId);
    std::list<sarn::world::IObject*>& getScoutCameraList() { return m_scoutCameras; }
    // The game server leaves the scout camera view of the local player; the base does nothing.
    virtual void toggleScoutCamera(sarn::u32 cameraId);
    // One line per player: id, name, remote or local, AI.
    virtual std::string listPlayers();
    // One line per map-list entry, with its votes.
    std::string listMaps() const;
    std::uint8_t getMapVotes(std::size_t position) const { return m_mapVotes.at(position); }
    // "v1.612" and "VH6620 v1.612".
    static std::string getVersionNumber();
    static std::string getFullVersion();

    // The spawn at the camera, name tags, the combat area (GameNames.cpp).
    void setSpawnAtCameraPosition(bool on) { m_spawnAtCameraPosition = on; }
    bool getSpawnAtCameraPosition() const { return m_spawnAtCameraPosition; }
    // The name-tag maxima.
    void setMaxNameTagDistance(float distance, float scopeDistance);
    float getMaxNameTagDistance() const { return m_maxNameTagDistance; }
    float getMaxNameTagDistanceScope() const { return m_maxNameTagDistanceScoop; }
    // Nothing on the server reads it.
    void setDebugFreeCameraEnter(bool on) { m_debugFreeCameraEnter = on; }
    bool getDebugFreeCameraEnter() const { return m_debugFreeCameraEnter; }
    void setUseActiveCombatArea(bool on) { m_useActiveCombatArea = on; }
    bool getUseActiveCombatArea() const { return m_useActiveCombatArea; }
    // x, z, width, depth; switches the area on.
    void setActiveCombatArea(float x, float z, float width, float depth);
    const std::array<float, 4>& getActiveCombatArea() const { return m_activeCombatArea; }

protected:
    const sarn::io::Services& m_services;

    // Runs a script with eight arguments, the first one given; its result text is dropped.
    static bool runScript(const std::string& file, const std::string& firstArgument = {});

    int m_scoutCameraId = -1;
    GamePlayMode m_gamePlayMode = GPM_CTF;
    // Objective mode's registry, made empty by each load in that mode and
    // installed as the process's.
    std::unique_ptr<gameobjects::ObjectiveManager> m_objectiveManager;
    int m_nrOfHumanPlayers = 0;
    int m_nrOfPlayers = 0;
    int m_maxNrOfPlayers = 0;
    int m_nrOfLocalPlayersCreated = 0;
    std::map<int, std::unique_ptr<PlayerInputQueue>> m_playerInputs;
    std::map<int, std::string> m_teamSkins;
    std::map<int, std::string> m_kits;
    GameStatus m_gameStatus = GameStatus::None;
    bool m_isAiLevel = false;
    bool m_spawnAtCameraPosition = false;
    int m_currentInputIndex = 0;
    std::uint8_t m_timeAllowedOutSideWorld = 0;
    bool m_useActiveCombatArea = false;
    std::array<float, 4> m_activeCombatArea{};
    float m_maxNameTagDistance = 50.0f;
    float m_maxNameTagDistanceScoop = 300.0f;
    bool m_randomNames = false;
    std::array<int, 2> m_tickets{};
    int m_minNrOfPlayers = 2;
    bool m_minNrOfPlayersUsed = false;
    sarn::u32 m_timeLimit = 0;
    std::string m_reconnectPassword;
    std::array<std::uint8_t, 256> m_mapVotes{};
    // Team 1, then team 2.
    std::array<std::vector<std::string>, 2> m_firstNames;
    std::array<std::vector<std::string>, 2> m_secondNames;
    std::list<sarn::world::IObject*> m_scoutCameras;
    std::vector<sarn::world::IObject*> m_spawnedObjects;
    bool m_debugFreeCameraEnter = false;
};

} // namespace kelv::vh
