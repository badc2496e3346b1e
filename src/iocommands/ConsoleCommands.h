#pragma once
// The Console group: settings of the console that runs the command, script
// runs and key bindings, and questions about the registered commands.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::sarn::io {

void appendConsoleCommands(std::vector<cmd::CommandRow>& rows);

} // namespace kelv::sarn::io
