#pragma once
// The game's special-event side: every event asked for is on record.
#include <utility>
#include <vector>

#include "gameobjects/ISpecialGameEvents.h"

namespace vhtest {

class FakeSpecialGameEvents : public kelv::vh::gameobjects::ISpecialGameEvents {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::vh::gameobjects::IID_ISpecialGameEvents ? this : nullptr;
    }
    void triggerSpecialGameEventFor(int kind, int playerId) override { events.emplace_back(kind, playerId); }

    std::vector<std::pair<int, int>> events;
};

} // namespace vhtest
