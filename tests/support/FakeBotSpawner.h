#pragma once
// The AI's choice of a new bot's spawn group: the group the test sets for
// every team, and the teams asked for.
#include <vector>

#include "game/ai/IBotSpawner.h"

namespace vhtest {

class FakeBotSpawner : public kelv::vh::ai::IBotSpawner {
public:
    int findSuitableSpawnGroup(int team) override
    {
        teams.push_back(team);
        return group;
    }
    std::vector<int> teams;
    int group = 0;
};

} // namespace vhtest
