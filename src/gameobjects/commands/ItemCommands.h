#pragma once
// The item, kit part and kit template runs of the ObjectTemplate group.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendItemTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendKitPartTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendKitTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
