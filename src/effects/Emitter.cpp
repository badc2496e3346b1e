#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void initEmitterMemory()
{
}

} // namespace kelv::sarn::world
