#pragma once
// The game's event log as a soldier writes its med-pack and repair uses into
// it. The game installs it while it keeps an event log.
#include <string>

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class ISoldierEventLog {
public:
    virtual ~ISoldierEventLog() = default;
    // False while the game writes no events.
    virtual bool isOpen() const = 0;
    virtual void beginEvent(const std::string& name, sarn::world::IPlayer* player) = 0;
    virtual void addEventParam(const std::string& name, int value) = 0;
    virtual void addEventParam(const std::string& name, const std::string& value) = 0;
    virtual void endEvent() = 0;
};

// Null while no game is running.
inline ISoldierEventLog* soldierEventLog = nullptr;

} // namespace kelv::vh::gameobjects
