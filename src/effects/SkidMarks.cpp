#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendSkidMarkCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
