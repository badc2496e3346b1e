#pragma once
// The vehicle part templates' commands (group ObjectTemplate, each acting on
// the active template of its part's class) and Sound.startEngines.
#include "base/ConsoleCommandList.h"

namespace kelv::sarn::physics {

cmd::CommandList& vehicleCommands();

} // namespace kelv::sarn::physics
