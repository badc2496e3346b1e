#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void initSpriteParticleMemory()
{
}

} // namespace kelv::sarn::world
