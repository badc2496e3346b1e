#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void initEffectBundleMemory()
{
}

} // namespace kelv::sarn::world
