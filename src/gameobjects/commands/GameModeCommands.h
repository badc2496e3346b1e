#pragma once
// The rows of the flag, flag base, area object and control point template
// commands (group ObjectTemplate, each on the active template of its class)
// and of the area object's own (group Object).
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendAreaObjectCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendFlagTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendGameModeTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
