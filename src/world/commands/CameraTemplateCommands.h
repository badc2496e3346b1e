#pragma once
// The camera side of the base template module: the class rows of the camera
// and free camera templates and the command rows that act on them. The
// module puts them at their places in its own tables.
#include <vector>

#include "base/ConsoleCommand.h"
#include "base/IModule.h"

namespace kelv::sarn::world {

// Row 3 (38002) and row 8 (38027) of the module's class table.
ClassRegInfo cameraTemplateClassRow();
ClassRegInfo freeCameraTemplateClassRow();

// The groups Game (4 rows) and Sound (2 rows), which open the command list.
void appendFreeCameraCommands(std::vector<cmd::CommandRow>& rows);

// The eleven camera template rows (setHasTarget ... outsideHudOffset), before
// the entry point and spawn point rows.
void appendCameraTemplateCommands(std::vector<cmd::CommandRow>& rows);

} // namespace kelv::sarn::world
