#pragma once
// The bots the AI runs: their bookkeeping of life and death, told by the
// spawn and kill rules, and their number against the settings' limit, which
// the round rules fill up to.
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
