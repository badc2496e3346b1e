/*
 * Makes free cameras bound to their template and answers its own class id, leaving other ids to
 * the bundle template.
 */
#include "world/camera/FreeCameraTemplate.h"

#include "world/camera/FreeCamera.h"

namespace kelv::sarn::world {

const IObjectTemplate* FreeCameraTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_FreeCameraTemplate ? this : BundleTemplate::queryImplementation(classId);
}

IObject* FreeCameraTemplate::constructObject()
{
    return new FreeCamera(this);
}

} // namespace kelv::sarn::world
