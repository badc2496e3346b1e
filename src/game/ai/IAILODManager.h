#pragma once
// The AI's level of detail of players: the game server takes a player out
// of it before the player goes.
#include "io/Services.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAILODManager {
public:
    virtual ~IAILODManager() = default;
    virtual void removePlayer(kelv::sarn::world::IPlayer* player) = 0;
    // Null while the AI is not running; the process-wide context's entry.
    static inline constinit IAILODManager*& instance = sarn::io::Services::s_process.aiLODManager;
};

} // namespace kelv::vh::ai
