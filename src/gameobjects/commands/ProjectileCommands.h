#pragma once
// The projectile template run of the module's ObjectTemplate group.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendProjectileTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
