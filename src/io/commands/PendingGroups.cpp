// Empty command groups until their rows land.
#include "io/commands/IoCommands.h"

namespace kelv::sarn::io {

void appendUtilsCommands(cmd::CommandList&) {}
void appendInputCommands(cmd::CommandList&) {}
void appendFileCommands(cmd::CommandList&) {}

} // namespace kelv::sarn::io

