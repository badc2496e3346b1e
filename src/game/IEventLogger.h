#pragma once
// The XML event log as the game server writes into it: one event at a time
// with its parameters, and the end of a round.
#include <string>

#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IPlayer;
class IPlayerManager;
} // namespace kelv::sarn::world

namespace kelv::vh {

class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    // The event names the player's id and place.
    virtual void beginEvent(const std::string& name, sarn::world::IPlayer* player) = 0;
    virtual void addEventParam(const std::string& name, int value) = 0;
    virtual void addEventParam(const std::string& name, const std::string& value) = 0;
    virtual void addEventParam(const std::string& name, const sarn::Vec3& value) = 0;
    virtual void endEvent() = 0;
    virtual void logRoundStats(sarn::world::IPlayerManager* players) = 0;
    // The first tick of a round's pre-game phase opens the round.
    virtual void beginRound() = 0;
    virtual void endRound() = 0;
};

} // namespace kelv::vh
