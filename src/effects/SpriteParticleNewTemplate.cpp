#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendSpriteParticleClasses(std::vector<ClassRegInfo>&)
{
}

void appendSpriteParticleCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
