#pragma once
// The bots' bookkeeping of life and death, told by the spawn and kill rules
// on an AI level.
namespace kelv::vh::ai {

class IBotManager {
public:
    virtual ~IBotManager() = default;
    virtual void setBotIsAlive(int playerId) = 0;
    virtual void setBotIsDead(int playerId) = 0;
    // Null while the AI is not running.
    static inline IBotManager* instance = nullptr;
};

} // namespace kelv::vh::ai
