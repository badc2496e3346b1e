#pragma once
// The classes of the game library that the class registry creates by id:
// the game server and the game's player.
#include <vector>

#include "base/IModule.h"

namespace kelv::vh {

void appendGameClasses(std::vector<sarn::ClassRegInfo>& list);

} // namespace kelv::vh
