#pragma once
// The rows of the spawn system's commands: the SpawnPointManager run, which
// acts on the manager or its current group, and the ObjectTemplate run of
// the spawn point template.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::rules {

void appendSpawnSystemCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::rules
