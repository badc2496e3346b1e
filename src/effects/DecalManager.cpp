#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

void appendDecalManagerClasses(std::vector<ClassRegInfo>&)
{
}

} // namespace kelv::sarn::world
