#pragma once
// What the AI's console does to the game beyond its bots' input: seat a
// player in a vehicle or kill it, name a new bot, mark the level as one the
// AI plays or not, and the switches its code words turn.
#include <string>

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IAIGameCommands {
public:
    virtual ~IAIGameCommands() = default;
    // Puts a game player into the vehicle, first out of another one; false
    // when the player or the vehicle cannot take part.
    virtual bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) = 0;
    // Kills the player of that game player id; true when done.
    virtual bool killPlayer(int playerId) = 0;
    // A random player name from the team's name list; empty for no team.
    virtual std::string getRandomNameForTeam(int team) = 0;
    virtual void setIsAiLevel(bool aiLevel) = 0;
    virtual bool getGodMode() const = 0;
    virtual void setGodMode(bool on) = 0;
    virtual bool getSpawnAtCameraPosition() const = 0;
    virtual void setSpawnAtCameraPosition(bool on) = 0;
    // False while no start-up keeps the switch.
    virtual bool getShowAIStats() const = 0;
    virtual void setShowAIStats(bool on) = 0;
};

} // namespace kelv::vh::ai
