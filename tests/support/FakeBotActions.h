#pragma once
// The game's side of a bot's acting: the inputs handed in, by player, and
// whether the game takes them.
#include <utility>
#include <vector>

#include "game/ai/IBotActions.h"

namespace vhtest {

class FakeBotActions : public kelv::vh::ai::IBotActions {
public:
    bool addBotInput(int playerId, const kelv::sarn::io::PlayerInput& input) override
    {
        inputs.emplace_back(playerId, input);
        return takes;
    }
    std::vector<std::pair<int, kelv::sarn::io::PlayerInput>> inputs;
    bool takes = true;
};

} // namespace vhtest
