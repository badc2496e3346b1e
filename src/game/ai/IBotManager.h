#pragma once
// The bots the AI runs: their bookkeeping of life and death and of vehicles,
// told by the spawn, kill and vehicle rules, and the number of them in play,
// which the round rules fill up to the settings' limit.
#include "base/IBase.h"
#include "io/Services.h"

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
    // Those taken out of play to make room for humans are not counted.
    virtual int getNumberOfActiveBots() const = 0;

    // Vehicles: a bot got in or out (the AI object of what it left, or
    // null), the vehicle reserved for a bot, and a human's request that the
    // bot in a position hands it over.
    virtual void setBotChangedVehicle(int playerId, sarn::IBase* aiObject) = 0;
    virtual sarn::world::IPlayerControlObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* bot) = 0;
    virtual void playerRequestPlayerControlObject(sarn::world::IPlayer* player, sarn::world::IPlayer* occupant) = 0;

    // Null while the AI is not running; the process-wide context's entry.
    static inline constinit IBotManager*& instance = sarn::io::Services::s_process.botManager;
};

} // namespace kelv::vh::ai
