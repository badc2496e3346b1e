#pragma once
// The game's side that notifies players: every notice asked for is on record.
#include <utility>
#include <vector>

#include "gameobjects/IPlayerNotices.h"

namespace vhtest {

class FakePlayerNotices : public kelv::vh::gameobjects::IPlayerNotices {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::vh::gameobjects::IID_IPlayerNotices ? this : nullptr;
    }
    void notifyPlayer(int kind, int playerId) override { events.emplace_back(kind, playerId); }

    std::vector<std::pair<int, int>> events;
};

} // namespace vhtest
