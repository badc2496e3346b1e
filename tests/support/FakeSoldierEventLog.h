#pragma once
// The game's event log as a soldier writes into it: each call is one line of
// text, installed for the fake's lifetime.
#include <string>
#include <vector>

#include "gameobjects/ISoldierEventLog.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeSoldierEventLog final : public kelv::vh::gameobjects::ISoldierEventLog {
public:
    FakeSoldierEventLog() { kelv::vh::gameobjects::soldierEventLog = this; }
    ~FakeSoldierEventLog() override { kelv::vh::gameobjects::soldierEventLog = nullptr; }
    FakeSoldierEventLog(const FakeSoldierEventLog&) = delete;
    FakeSoldierEventLog& operator=(const FakeSoldierEventLog&) = delete;

    bool isOpen() const override { return open; }
    void beginEvent(const std::string& name, kelv::sarn::world::IPlayer* player) override
    {
        lines.push_back(name + " " + (player ? std::to_string(player->getId()) : std::string("-")));
    }
    void addEventParam(const std::string& name, int value) override
    {
        lines.push_back(name + "=" + std::to_string(value));
    }
    void addEventParam(const std::string& name, const std::string& value) override
    {
        lines.push_back(name + "=" + value);
    }
    void endEvent() override { lines.push_back("end"); }

    bool open = true;
    std::vector<std::string> lines;
};

} // namespace vhtest
