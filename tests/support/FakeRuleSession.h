#pragma once
// The session as the game rules see it: its values as fields, and the
// operations the rules end in written on a log, one line each.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/IRuleSession.h"
#include "game/VHPlayer.h"

namespace vhtest {

class FakeRuleSession : public kelv::vh::IRuleSession {
public:
    using GameStatus = kelv::vh::GameStatus;
    using GamePlayMode = kelv::vh::GamePlayMode;
    using VHPlayer = kelv::vh::VHPlayer;
    using IObject = kelv::sarn::world::IObject;
    using Pos3 = kelv::sarn::Pos3;

    GameStatus getGameStatus() const override { return status; }
    kelv::vh::IClientConnection* getClient(int) const override { return nullptr; }
    void logEvent(const std::string& name, VHPlayer*, const std::function<void(kelv::vh::IEventLogger&)>&) override
    {
        calls.push_back("log " + name);
    }
    bool getTKPunishMode() const override { return tkPunishMode; }
    float getNrOfTKToKick() const override { return tkToKick; }
    bool giveDamage(kelv::sarn::IBase*, float damage, int, int, int, const Pos3&, int, bool, bool) override
    {
        calls.push_back("damage " + std::to_string(static_cast<int>(damage)));
        return false;
    }
    void applyObjectDamage(IObject*, float) override { calls.push_back("objectDamage"); }
    void killPlayer(VHPlayer* player, bool) override { calls.push_back("kill " + player->getName()); }
    void handleScore(VHPlayer* scorer, int kind, VHPlayer*, int, int) override
    {
        calls.push_back("score " + scorer->getName() + " " + std::to_string(kind));
    }
    bool exitVehicle(VHPlayer* player, bool) override
    {
        calls.push_back("exit " + player->getName());
        return true;
    }
    void exitAndPlaceCameraIfApplicable(IObject*, VHPlayer* player, kelv::sarn::world::IPlayerControlObject*) override
    {
        calls.push_back("exitAndPlaceCamera " + player->getName());
    }
    void triggerSpecialGameEvent(int kind, void*) override { calls.push_back("special " + std::to_string(kind)); }

    GamePlayMode getGamePlayMode() const override { return mode; }
    int getMaxNrOfPlayers() const override { return maxPlayers; }
    int getNumberOfTickets(kelv::sarn::u32 team) const override
    {
        const auto found = numberOfTickets.find(static_cast<int>(team));
        return found == numberOfTickets.end() ? 0 : found->second;
    }
    bool getIsAiLevel() const override { return aiLevel; }
    bool getSpawnAtCameraPosition() const override { return spawnAtCamera; }
    int getTagPlayerId() const override { return tagPlayerId; }
    const std::map<int, std::string>& getTeamSkins() const override { return teamSkins; }
    const std::map<int, std::string>& getKitTemplates() const override { return kits; }
    float getSpawnDelay() const override { return spawnDelay; }
    float getSpawnDelayPenaltyForTK() const override { return tkPenalty; }
    bool getSpawnWaves() const override { return spawnWaves; }
    float getSpawnWaveTime() const override { return spawnWaveTime; }
    float getTimeToNextWave() const override { return timeToNextWave; }
    float getSpawnWaveTimer() const override { return spawnWaveTimer; }
    float getSpawnWaveCountdown() const override { return spawnWaveCountdown; }

    void setGameStatus(GameStatus s) override { status = s; }
    void sendGameEventToAll(const std::function<void(kelv::vh::IGameEventQueue&)>&, bool) override
    {
        calls.push_back("event");
    }
    IObject* createObjectOnAllClients(kelv::sarn::world::IObjectTemplate*, const Pos3&, const kelv::sarn::Vec3&,
                                      bool, std::uint16_t) override
    {
        calls.push_back("create");
        return nullptr;
    }
    void destroyObject(IObject*) override { calls.push_back("destroy"); }
    bool enterVehicle(VHPlayer* player, IObject*, bool, bool) override
    {
        calls.push_back("enter " + player->getName());
        return true;
    }
    void toggleEntryPoint(VHPlayer* player, bool) override { calls.push_back("toggle " + player->getName()); }
    void handlePickup(IObject*, kelv::sarn::world::IPlayer*, IObject*, bool) override { calls.push_back("pickup"); }
    void handleDrop(IObject*, kelv::sarn::world::IPlayer*, IObject*, bool) override { calls.push_back("drop"); }
    void kickForTeamKills(int playerId) override { calls.push_back("kick " + std::to_string(playerId)); }
    void balanceAfterDeath(VHPlayer* player, bool running) override
    {
        calls.push_back("balance " + player->getName() + (running ? " running" : ""));
    }

    GameStatus status = GameStatus::Playing;
    GamePlayMode mode = kelv::vh::GPM_CQ;
    int maxPlayers = 16;
    std::map<int, int> numberOfTickets;
    bool tkPunishMode = false;
    float tkToKick = 0.0f;
    bool aiLevel = false;
    bool spawnAtCamera = false;
    int tagPlayerId = -1;
    std::map<int, std::string> teamSkins;
    std::map<int, std::string> kits;
    float spawnDelay = 3.0f;
    float tkPenalty = 1.0f;
    bool spawnWaves = false;
    float spawnWaveTime = 5.0f;
    float timeToNextWave = 20.0f;
    float spawnWaveTimer = 0.0f;
    float spawnWaveCountdown = 5.0f;
    std::vector<std::string> calls;
};

} // namespace vhtest
