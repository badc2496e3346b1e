#pragma once
// The AI's level of detail: the players taken out of it, by name.
#include <string>
#include <vector>

#include "game/ai/IAILODManager.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeAILODManager : public kelv::vh::ai::IAILODManager {
public:
    void removePlayer(kelv::sarn::world::IPlayer* player) override { removed.push_back(player->getName()); }
    std::vector<std::string> removed;
};

} // namespace vhtest
