#pragma once
// The I/O module's command groups. Each function appends its group's rows to
// the list in registration order; the module's init calls them in turn.
#include "base/ConsoleCommandList.h"

namespace kelv::sarn::io {

void appendUtilsCommands(cmd::CommandList& list);
void appendInputCommands(cmd::CommandList& list);
void appendFileCommands(cmd::CommandList& list);

} // namespace kelv::sarn::io
