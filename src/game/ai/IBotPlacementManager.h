#pragma once
// The AI's placement of bots, which the round rules' fill asks to place one.
#include "io/Services.h"

namespace kelv::vh::ai {

class IBotPlacementManager {
public:
    virtual ~IBotPlacementManager() = default;
    // Places a prepared bot of the team itself; true when it did.
    virtual bool spawnBot(int team) = 0;
    // Null while the AI is not running; the process-wide context's entry.
    static inline constinit IBotPlacementManager*& instance = sarn::io::Services::s_process.botPlacement;
};

} // namespace kelv::vh::ai
