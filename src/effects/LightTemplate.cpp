#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendLightClasses(std::vector<ClassRegInfo>&)
{
}

void appendLightCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
