#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void initParticleMemory()
{
}

} // namespace kelv::sarn::world
