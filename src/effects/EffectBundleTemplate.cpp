#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendEffectBundleClasses(std::vector<ClassRegInfo>&)
{
}

void appendEffectBundleCommands(std::vector<cmd::CommandRow>&)
{
}

} // namespace kelv::sarn::world
