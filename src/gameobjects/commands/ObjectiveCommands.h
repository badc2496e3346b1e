#pragma once
// The objective runs of the module's ObjectTemplate group and the
// objectiveManager group.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendObjectiveTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendObjectiveManagerCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
