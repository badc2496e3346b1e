#pragma once
// The rows of the animated bundle template's commands and of the active kit
// part template's (group ObjectTemplate, each acting on the active template
// of its class or one derived from it).
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendAnimatedBundleTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendActiveKitPartTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
