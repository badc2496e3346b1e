#pragma once
// The base template module's rows of the group ObjectTemplate, each function
// appending its run in table order after the group row.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::sarn::world {

// Identity, physics and geometry; armour, damage and destruction.
void appendSimpleTemplateCommands(std::vector<cmd::CommandRow>& rows);
// Sound, portals and the bundle member list; rotational bundles.
void appendBundleTemplateCommands(std::vector<cmd::CommandRow>& rows);
// Entry point and spawn point templates.
void appendPointTemplateCommands(std::vector<cmd::CommandRow>& rows);

} // namespace kelv::sarn::world
