#pragma once
// The Console group: settings of the console that runs the command, script
// runs and key bindings, and questions about the registered commands.
#include "base/ConsoleCommandList.h"

namespace kelv::sarn::io {

void appendConsoleCommands(cmd::CommandList& list);

} // namespace kelv::sarn::io
