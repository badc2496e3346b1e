/*
 * Gives AI code a game made of lists and maps that the test fills. Player lookups walk the players
 * list, while connection, team, name and ticket answers come from separate containers, so a player
 * can have an entry in one and be absent from another. Actions such as killPlayer, putIntoVehicle
 * and runScript first record the call and then return the flag the test chose. Players, objects
 * and vehicles are borrowed pointers, which the test must keep alive while the link is in use.
 */
#pragma once
// The game as the AI's framework sees it: players by id in a list, their
// teams and connections, and the vehicles it puts them into; plus a player
// with an id, a bot flag and a vehicle.
#include <algorithm>
#include <functional>
#include <strings.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/core/IAIObject.h"
#include "ai/framework/IGameLink.h"
#include "support/StubPlayer.h"
#include "support/WorldStubs.h"

namespace vhtest {

// A world object that carries an AI object as its component.
class AITestObject : public StubObject {
public:
    // The AI object is borrowed, and without one queryComponent answers null even for the AI id.
    explicit AITestObject(kelv::vh::ai::IAIObject* ai = nullptr) : aiObject(ai) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        return iid == kelv::sarn::IID_IBase || iid == kelv::sarn::world::IID_IObject ? this : nullptr;
    }
    kelv::sarn::IBase* queryComponent(u32 id, u32) override
    {
        return id == kelv::vh::ai::IID_IAIObject ? aiObject : nullptr;
    }
    kelv::vh::ai::IAIObject* aiObject;
};

class AITestPlayer : public StubPlayer {
public:
    // An empty name is replaced by one built from the id, so AITestPlayer(7) is called "player7"
    // and name lookups can still tell such players apart.
    explicit AITestPlayer(int playerId, std::string name = {}, bool isBot = false) : id(playerId), bot(isBot)
    {
        setName(name.empty() ? "player" + std::to_string(playerId) : name);
    }
    int getId() override { return id; }
    bool getIsAIPlayer() const override { return bot; }
    kelv::sarn::world::IPlayerObject* getVehicle() override { return vehicle; }

    int id;
    bool bot;
    kelv::sarn::world::IPlayerObject* vehicle = nullptr;
};

class FakeGameLink : public kelv::vh::ai::IGameLink {
public:
    using IPlayer = kelv::sarn::world::IPlayer;

    std::vector<IPlayer*> getPlayers() override { return players; }
    std::size_t getPlayerCount() override { return players.size(); }
    // Takes list order, not id order: with ids {9, 2, 5} the first player is 9.
    IPlayer* getFirstPlayer() override { return players.empty() ? nullptr : players.front(); }
    IPlayer* getPlayerFromId(int id) override
    {
        for (IPlayer* p : players)
            if (p->getId() == id)
                return p;
        return nullptr;
    }
    // Finds the smallest id above the given one in a single pass, so the list need not be sorted,
    // and wraps to the lowest id at the end. With ids {9, 2, 5}, 5 gives 9 and 9 gives 2; a lone
    // player is followed by itself. An id that is not in the list gives null.
    IPlayer* getNextPlayerFromId(int id) override
    {
        if (getPlayerFromId(id) == nullptr)
            return nullptr;
        IPlayer* next = nullptr;
        IPlayer* lowest = nullptr;
        for (IPlayer* p : players) {
            if (p->getId() > id && (next == nullptr || p->getId() < next->getId()))
                next = p;
            if (lowest == nullptr || p->getId() < lowest->getId())
                lowest = p;
        }
        return next ? next : lowest;
    }
    IPlayer* getPlayerFromName(const std::string& name) override
    {
        // Case is ignored, and when two names match, the earlier player in the list wins.
        for (IPlayer* p : players)
            if (strcasecmp(p->getName().c_str(), name.c_str()) == 0)
                return p;
        return nullptr;
    }
    IPlayer* getLocalHumanPlayer() override { return localPlayer; }
    // Players count as connected unless listed in disconnected; being in players is not checked.
    bool isConnected(IPlayer* p) override { return disconnected.count(p) == 0; }
    // Looking up with count first keeps operator[] from adding a team 0 entry, so a player without
    // an entry is on team 1.
    int getTeam(IPlayer* p) override { return teams.count(p) ? teams[p] : 1; }
    // The name is recorded before vehicleTakes is checked, so refused attempts show in entered
    // too. The vehicle field is set just for an AITestPlayer; another kind of player still gets
    // true.
    bool putIntoVehicle(IPlayer* p, kelv::sarn::world::IObject* vehicle) override
    {
        entered.push_back(p->getName());
        if (!vehicleTakes)
            return false;
        if (auto* player = dynamic_cast<AITestPlayer*>(p))
            player->vehicle = vehicle;
        return true;
    }
    // Records the id and leaves the player as it was, so the test has to make any resulting change
    // itself.
    bool killPlayer(int playerId) override
    {
        killed.push_back(playerId);
        return killWorks;
    }
    std::string getRandomNameForTeam(int team) override { return "random" + std::to_string(team); }
    void setIsAiLevel(bool on) override { aiLevel = on; }
    bool getIsAiLevel() override { return aiLevel; }
    bool hasActiveRenderer() override { return false; }
    std::string getGameLevelPath() override { return levelPath; }
    int getGameStatus() override { return gameStatus; }
    int getGamePlayMode() override { return gamePlayMode; }
    std::vector<kelv::sarn::world::IObject*> getGridObjects() override { return gridObjects; }
    kelv::sarn::world::IObject* getObjectFromName(const std::string& name) override
    {
        // The map's own find is case-sensitive, hence the walk; among keys that differ only in
        // case, the first in map order wins.
        for (auto& [objectName, object] : namedObjects)
            if (strcasecmp(objectName.c_str(), name.c_str()) == 0)
                return object;
        return nullptr;
    }
    std::string getAITemplateNameOfTemplate(unsigned id) override
    {
        return aiTemplateNames.count(id) ? aiTemplateNames[id] : std::string();
    }
    bool runScript(const std::string& file, const std::vector<std::string>& arguments) override
    {
        // The call is stored before the callback runs, so onScript can read it as scripts.back().
        // The result is read afterwards, so onScript can also change scriptRuns for this same
        // call.
        scripts.push_back({file, arguments});
        // Calling an empty std::function throws, so a test that needs no callback may leave it
        // unset.
        if (onScript)
            onScript();
        return scriptRuns;
    }
    bool hasGameServer() override { return gameServer; }
    bool getGodMode() override { return godMode; }
    void setGodMode(bool on) override { godMode = on; }
    bool getSpawnAtCameraPosition() override { return spawnAtCamera; }
    void setSpawnAtCameraPosition(bool on) override { spawnAtCamera = on; }
    bool getShowAIStats() override { return showAIStats; }
    void setShowAIStats(bool on) override { showAIStats = on; }
    void setGravity(float g) override { gravity = g; }
    // A team without an entry reads 0, and the read itself adds that entry to tickets.
    int getTickets(int team) override { return tickets[team]; }
    void setTickets(int team, int n) override { tickets[team] = n; }
    void scoreTeamKill(IPlayer*) override { ++teamKills; }

    std::vector<IPlayer*> players;
    std::set<IPlayer*> disconnected;
    std::map<IPlayer*, int> teams;
    std::vector<std::string> entered;
    bool vehicleTakes = true;
    bool aiLevel = true;
    IPlayer* localPlayer = nullptr;
    std::vector<int> killed;
    bool killWorks = true;
    std::string levelPath;
    int gameStatus = 1;
    int gamePlayMode = 0;
    std::vector<kelv::sarn::world::IObject*> gridObjects;
    std::map<std::string, kelv::sarn::world::IObject*> namedObjects;
    std::map<unsigned, std::string> aiTemplateNames;
    struct Script {
        std::string file;
        std::vector<std::string> arguments;
    };
    std::vector<Script> scripts;
    std::function<void()> onScript;
    bool scriptRuns = true;
    bool gameServer = true;
    bool godMode = false;
    bool spawnAtCamera = false;
    bool showAIStats = false;
    float gravity = 0.0f;
    std::map<int, int> tickets;
    int teamKills = 0;
};

} // namespace vhtest
