#pragma once
// The object spawner runs of the module's Object and ObjectTemplate groups.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendObjectSpawnerObjectCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendObjectSpawnerTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
