#include "world/commands/CameraTemplateCommands.h"

// Until the camera classes land, the base template module lists no camera rows.
namespace kelv::sarn::world {

ClassRegInfo cameraTemplateClassRow()
{
    return {38002u, "kelv.sarn.world.ObjectTemplate.Camera", nullptr};
}

ClassRegInfo freeCameraTemplateClassRow()
{
    return {38027u, "kelv.sarn.world.ObjectTemplate.FreeCamera", nullptr};
}

void appendFreeCameraCommands(std::vector<cmd::CommandRow>&) {}

void appendCameraTemplateCommands(std::vector<cmd::CommandRow>&) {}

} // namespace kelv::sarn::world
