#pragma once
// How a bot acts: it hands the input of a tick to its player's action
// buffer, the way a client's actions arrive, and the players' step applies
// it like any other. Nothing else of the game moves for the AI.
#include "io/Input.h"

namespace kelv::vh::ai {

class IBotActions {
public:
    virtual ~IBotActions() = default;
    // False, taking nothing, when the player is no bot of the game.
    virtual bool addBotInput(int playerId, const sarn::io::PlayerInput& input) = 0;
};

} // namespace kelv::vh::ai
