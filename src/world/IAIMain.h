#pragma once
// What the world grid tells the AI (an object with an AI component moved),
// what the AI's stage of the simulation step asks of it (its step), and what
// the game server asks of it (new bots, a level reset).
#include <string>

#include "base/IBase.h"
#include "io/Services.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAIMain {
public:
    virtual ~IAIMain() = default;
    virtual bool isInitialised() const = 0;
    virtual void updateAIObject(kelv::sarn::IBase* aiObject) = 0;
    // A human left the vehicle of that AI object (null: one without).
    virtual void setPlayerExitedVehicle(kelv::sarn::IBase* aiObject) = 0;
    // The AI's step: the clock first, then its work for the step.
    virtual void tick(float step) = 0;
    virtual int action() = 0;
    // Makes the player a bot of the team.
    virtual void activateBot(kelv::sarn::world::IPlayer* player, int team, const std::string& name) = 0;
    // Clears the AI's state of the level for a new round.
    virtual void resetLevel() = 0;
    // The bot of that player stops acting, before its removal.
    virtual void deactivateBot(int playerId) = 0;
    // Null while the AI is not running.
    static inline constinit IAIMain*& instance = sarn::io::Services::s_process.ai;
};

} // namespace kelv::vh::ai
