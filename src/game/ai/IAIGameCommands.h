#pragma once
// What the AI's console does to the game beyond its bots' input: seat a
// player in a vehicle, and mark the level as one the AI plays or not.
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
    virtual void setIsAiLevel(bool aiLevel) = 0;
};

} // namespace kelv::vh::ai
