#pragma once
// The terrain template commands of group "GeometryTemplate" (on the active
// geometry template when it is a terrain template) and the "Terrain"
// commands (on the current terrain, the null one included).
#include <list>

#include "base/ConsoleObject.h"
#include "collision/ITerrainTemplate.h"
#include "collision/PatchTerrainTemplate.h"

namespace kelv::sarn::collision {

// Null unless the active geometry template is a terrain template.
ITerrainTemplate* getPatchTerrainTemplate();
// Null unless it is a patch terrain template exactly.
PatchTerrainTemplate* getRealPatchTerrainTemplate();

std::list<ConsoleObject*>& patchTerrainModuleCommands();

} // namespace kelv::sarn::collision
