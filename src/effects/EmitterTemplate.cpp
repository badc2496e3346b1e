#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendEmitterClasses(std::vector<ClassRegInfo>&)
{
}

void appendEmitterCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
