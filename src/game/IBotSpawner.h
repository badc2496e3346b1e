#pragma once
// The AI's choice of a spawn group for a new bot.
namespace kelv::vh::ai {

class IBotSpawner {
public:
    virtual ~IBotSpawner() = default;
    // 0 when the team has none.
    virtual int findSuitableSpawnGroup(int team) = 0;
    // Null while the AI is not running.
    static inline IBotSpawner* instance = nullptr;
};

} // namespace kelv::vh::ai
