#pragma once
// The bots' bookkeeping of life and death, told by the spawn and kill rules
// on an AI level.
#include "base/IBase.h"

namespace kelv::sarn::world {
class IPlayer;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IBotManager {
public:
    virtual ~IBotManager() = default;
    virtual void setBotIsAlive(int playerId) = 0;
    virtual void setBotIsDead(int playerId) = 0;
    // Null while the AI is not running.
    static inline IBotManager* instance = nullptr;

    // Vehicles: a bot got in or out (the AI object of what it left, or
    // null), the vehicle reserved for a bot, and a human's request that the
    // bot in a position hands it over.
    virtual void setBotChangedVehicle(int playerId, sarn::IBase* aiObject) { (void)playerId, (void)aiObject; }
    virtual sarn::world::IPlayerControlObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* bot)
    {
        (void)bot;
        return nullptr;
    }
    virtual void playerRequestPlayerControlObject(sarn::world::IPlayer* player, sarn::world::IPlayer* occupant)
    {
        (void)player, (void)occupant;
    }
};

} // namespace kelv::vh::ai
