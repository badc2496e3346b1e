#pragma once
// What the AI's framework needs of the game it plays in, in one place: the
// players, their teams and connections, putting a bot's player into a
// vehicle, and the level's AI flag.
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
    virtual sarn::world::IPlayer* getPlayerFromId(int id) = 0;
    // The player of the next higher id, the lowest after the highest; null
    // when no player has that id.
    virtual sarn::world::IPlayer* getNextPlayerFromId(int id) = 0;
    virtual sarn::world::IPlayer* getLocalHumanPlayer() = 0;
    virtual bool isConnected(sarn::world::IPlayer* player) = 0;
    virtual int getTeam(sarn::world::IPlayer* player) = 0;
    // Puts a game player into the vehicle (first out of another one); false
    // when the player or the vehicle cannot take part.
    virtual bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) = 0;
    virtual void setIsAiLevel(bool aiLevel) = 0;
    virtual bool hasActiveRenderer() = 0;
};

} // namespace kelv::vh::ai
