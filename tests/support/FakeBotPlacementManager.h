#pragma once
// The AI's bot placement: the teams it was asked to place a bot for, and
// whether it says it did.
#include <vector>

#include "game/ai/IBotPlacementManager.h"

namespace vhtest {

class FakeBotPlacementManager : public kelv::vh::ai::IBotPlacementManager {
public:
    bool spawnBot(int team) override
    {
        teams.push_back(team);
        return places;
    }
    std::vector<int> teams;
    bool places = false;
};

} // namespace vhtest
