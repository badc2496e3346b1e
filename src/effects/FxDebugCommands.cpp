#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendDebugCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
