#pragma once
// The AI's choice of a spawn group for a new bot.
#include "io/Services.h"

namespace kelv::vh::ai {

class IBotSpawner {
public:
    virtual ~IBotSpawner() = default;
    // 0 when the team has none.
    virtual int findSuitableSpawnGroup(int team) = 0;
    // Null while the AI is not running; the process-wide context's entry.
    static inline constinit IBotSpawner*& instance = sarn::io::Services::s_process.botSpawner;
};

} // namespace kelv::vh::ai
