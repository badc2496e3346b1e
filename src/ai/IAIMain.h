#pragma once
// What the world grid tells the AI (an object with an AI component moved)
// and what the game server asks of it: its step and new bots.
#include <string>

#include "base/IBase.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAIMain {
public:
    virtual ~IAIMain() = default;
    virtual bool isInitialised() const = 0;
    virtual void updateAIObject(kelv::sarn::IBase* aiObject) = 0;
    // The AI's step: the clock first, then its work for the step.
    virtual void tick(float step) { (void)step; }
    virtual int action() { return 0; }
    // Takes the player up as a bot.
    virtual void addNewPlayer(kelv::sarn::world::IPlayer* player) { (void)player; }
    // Makes the player a bot of the team.
    virtual void activateBot(kelv::sarn::world::IPlayer* player, int team, const std::string& name)
    {
        (void)player, (void)team, (void)name;
    }
    // Clears the AI's state of the level for a new round.
    virtual void resetLevel() {}
    // The bot of that player stops acting, before its removal.
    virtual void deactivateBot(int playerId) { (void)playerId; }
    // Null while the AI is not running.
    static inline IAIMain* instance = nullptr;
};

} // namespace kelv::vh::ai
