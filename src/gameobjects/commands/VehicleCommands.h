#pragma once
// The vehicle position and seat template runs of the ObjectTemplate group.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendPlayerControlObjectTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendSeatObjectTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
