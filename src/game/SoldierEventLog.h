#pragma once
// The game's event log as soldiers write their pack uses into it: each call
// goes to the event logger of the start-up object, while there is one.
#include <string>

#include "gameobjects/ISoldierEventLog.h"

namespace kelv::vh {

class SoldierEventLog : public gameobjects::ISoldierEventLog {
public:
    bool isOpen() const override;
    void beginEvent(const std::string& name, sarn::world::IPlayer* player) override;
    void addEventParam(const std::string& name, int value) override;
    void addEventParam(const std::string& name, const std::string& value) override;
    void endEvent() override;
};

} // namespace kelv::vh
