#pragma once
// The one list of the simulation step's stages, in their order.
#include "game/GameStages.h"

namespace kelv::vh {

// Adds every stage to the game server's simulation; false, adding none,
// when a part is missing.
bool addSimulationStages(const GameStageParts& game);

} // namespace kelv::vh
