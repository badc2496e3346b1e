#pragma once
// The supply depot, sonar and obstacle runs of the module's ObjectTemplate group.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendSupplyDepotTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendSonarAndObstacleTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
