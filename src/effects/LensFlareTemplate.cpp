#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendLensFlareClasses(std::vector<ClassRegInfo>&)
{
}

} // namespace kelv::sarn::world
