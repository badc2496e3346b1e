#pragma once
// The AI's level of detail of players: the game server takes a player out
// of it before the player goes.
namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAILODManager {
public:
    virtual ~IAILODManager() = default;
    virtual void removePlayer(kelv::sarn::world::IPlayer* player) = 0;
    // Null while the AI is not running.
    static inline IAILODManager* instance = nullptr;
};

} // namespace kelv::vh::ai
