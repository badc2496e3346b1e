#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendParticleClasses(std::vector<ClassRegInfo>&)
{
}

void appendParticleCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
