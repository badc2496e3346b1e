#pragma once
// The bots the AI runs: their bookkeeping of life and death, told by the
// spawn and kill rules, and their number against the settings' limit, which
// the round rules fill up to.
#include "base/IBase.h"

namespace kelv::sarn::world {
class IPlayer;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IAISettings {
public:
    virtual ~IAISettings() = default;
    virtual int getMaxNBots() const = 0;
    // Null while the AI is not running.
    static inline IAISettings* instance = nullptr;
};

class IBotManager {
public:
    virtual ~IBotManager() = default;
    virtual void setBotIsAlive(int playerId) = 0;
    virtual void setBotIsDead(int playerId) = 0;
    virtual int getBotCount() const = 0;
    // Null while the AI is not running.
    static inline IBotManager* instance = nullptr;

    // Vehicles: a bot got in or out (the AI object of what it left, or
    // null), the vehicle reserved for a bot, and a human's request that the
    // bot in a position hands it over.
    virtual void setBotChangedVehicle(int playerId, sarn::IBase* aiObject) = 0;
    virtual sarn::world::IPlayerControlObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* bot) = 0;
    virtual void playerRequestPlayerControlObject(sarn::world::IPlayer* player, sarn::world::IPlayer* occupant) = 0;
};

class IBotPlacementManager {
public:
    virtual ~IBotPlacementManager() = default;
    // Places a prepared bot of the team itself; true when it did.
    virtual bool spawnBot(int team) = 0;
    // Null while the AI is not running.
    static inline IBotPlacementManager* instance = nullptr;
};

} // namespace kelv::vh::ai
