#pragma once
// The I/O module's command groups, each appending its rows in table order.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::sarn::io {

void appendUtilsCommands(std::vector<cmd::CommandRow>& rows);
void appendInputCommands(std::vector<cmd::CommandRow>& rows);
void appendFileCommands(std::vector<cmd::CommandRow>& rows);

} // namespace kelv::sarn::io
