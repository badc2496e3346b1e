#pragma once
// What the AI's framework needs of the game it plays in, in one place: the
// players, their teams and connections, putting a bot's player into a
// vehicle or killing it, the level (its folder, its AI flag, its round and
// mode, the objects of its grid and by name), the console's scripts, and the
// switches and scores that the code words change.
#include <cstddef>
#include <string>
#include <vector>

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IGameLink {
public:
    virtual ~IGameLink() = default;
    // Every player, human and bot, in the player manager's order.
    virtual std::vector<sarn::world::IPlayer*> getPlayers() = 0;
    // The size and the first of getPlayers(), without the copy.
    virtual std::size_t getPlayerCount() = 0;
    virtual sarn::world::IPlayer* getFirstPlayer() = 0;
    virtual sarn::world::IPlayer* getPlayerFromId(int id) = 0;
    // The player of the next higher id, the lowest after the highest; null
    // when no player has that id.
    virtual sarn::world::IPlayer* getNextPlayerFromId(int id) = 0;
    // Without regard to letter case; null for none.
    virtual sarn::world::IPlayer* getPlayerFromName(const std::string& name) = 0;
    virtual sarn::world::IPlayer* getLocalHumanPlayer() = 0;
    virtual bool isConnected(sarn::world::IPlayer* player) = 0;
    virtual int getTeam(sarn::world::IPlayer* player) = 0;
    // Puts a game player into the vehicle (first out of another one); false
    // when the player or the vehicle cannot take part.
    virtual bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) = 0;
    // Kills the player of that game player id; true when done.
    virtual bool killPlayer(int playerId) = 0;
    // A random player name from the team's name list.
    virtual std::string getRandomNameForTeam(int team) = 0;

    virtual void setIsAiLevel(bool aiLevel) = 0;
    virtual bool getIsAiLevel() = 0;
    virtual bool hasActiveRenderer() = 0;
    // The running level's folder, to which file names are appended.
    virtual std::string getGameLevelPath() = 0;
    // 1 while a round is being played.
    virtual int getGameStatus() = 0;
    // 4 is cooperative.
    virtual int getGamePlayMode() = 0;
    // The objects of the object grid, in the grid's order.
    virtual std::vector<sarn::world::IObject*> getGridObjects() = 0;
    // Without regard to letter case; null for none.
    virtual sarn::world::IObject* getObjectFromName(const std::string& name) = 0;
    // The AI template name of the object template of that id, empty unless
    // it is a plain object template.
    virtual std::string getAITemplateNameOfTemplate(unsigned templateId) = 0;

    // Runs the console script with eight arguments; false when it cannot be opened or read.
    virtual bool runScript(const std::string& file, const std::vector<std::string>& arguments) = 0;

    // The code words' switches: false from the first when there is no game server.
    virtual bool hasGameServer() = 0;
    virtual bool getGodMode() = 0;
    virtual void setGodMode(bool on) = 0;
    virtual bool getSpawnAtCameraPosition() = 0;
    virtual void setSpawnAtCameraPosition(bool on) = 0;
    virtual bool getShowAIStats() = 0;
    virtual void setShowAIStats(bool on) = 0;
    virtual void setGravity(float gravity) = 0;
    virtual int getTickets(int team) = 0;
    virtual void setTickets(int team, int tickets) = 0;
    // One team kill charged to the player.
    virtual void scoreTeamKill(sarn::world::IPlayer* player) = 0;
};

} // namespace kelv::vh::ai
