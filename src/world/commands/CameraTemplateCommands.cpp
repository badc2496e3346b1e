/*
 * Supplies the camera part of the base template module: two class rows and two sets of command
 * rows. The functions only describe the commands; the module gathers the rows into its list. The
 * free camera rows are bound to static members and reach all free cameras at once, while the
 * camera template rows act on the active template.
 */
#include "world/commands/CameraTemplateCommands.h"

#include "base/ClassFactory.h"
#include "world/camera/CameraTemplate.h"
#include "world/camera/FreeCamera.h"
#include "world/camera/FreeCameraTemplate.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

namespace {

CameraTemplate* activeCameraTemplate()
{
    // static_cast checks nothing, so the id asked for must stay the one that belongs to
    // CameraTemplate.
    return static_cast<CameraTemplate*>(getActiveTemplate(CID_CameraTemplate));
}

} // namespace

// Lets the module list the class without including the camera template's header.
ClassRegInfo cameraTemplateClassRow()
{
    return {CID_CameraTemplate, "kelv.sarn.world.ObjectTemplate.Camera", &ClassFactory<CameraTemplate>::create};
}

ClassRegInfo freeCameraTemplateClassRow()
{
    return {CID_FreeCameraTemplate, "kelv.sarn.world.ObjectTemplate.FreeCamera",
            &ClassFactory<FreeCameraTemplate>::create};
}

void appendFreeCameraCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using T = FreeCameraTemplate;
    // A group row sets the group and access for the rows after it, so order matters: the flight
    // settings are open to end users, the sound switches need full access. Sound is still the open
    // group at the end, and the caller must start its own before adding more.
    rows.insert(rows.end(), {
        group("Game", endUserAccess),
        property<"bool">("EnableFreeCamera", Static, always, field(&FreeCamera::m_enableFreeCamera)),
        property<"float">("freeCameraBaseSpeed", Static, always, field(&T::m_freeCameraBaseSpeed)),
        property<"float">("freeCameraSlowSpeed", Static, always, field(&T::m_freeCameraSlowSpeed)),
        property<"float">("freeCameraFastSpeed", Static, always, field(&T::m_freeCameraFastSpeed)),
        group("Sound", fullAccess),
        property<"bool">("reloadSoundScript", Static, always,
                         accessors(&SimpleObject::getReloadSoundScript, &SimpleObject::setReloadSoundScript)),
        property<"bool">("disableSoundScript", Static, always,
                         accessors(&SimpleObject::getDisableSoundScript, &SimpleObject::setDisableSoundScript)),
    });
}

// The rows follow the template module's ObjectTemplate group row.
void appendCameraTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using T = CameraTemplate;
    // Holds the function and not its result, because the rows are built once while the active
    // template changes as scripts run.
    const Target<T> camera{"activeCameraTemplate", &activeCameraTemplate};
    // No group row is opened here, so these commands land in whichever group the caller opened
    // last.
    rows.insert(rows.end(), {
        method<"void", "bool">("setHasTarget", Dynamic, camera, &T::setHasTarget),
        property<"int">("pcoId", Dynamic, camera, field(&T::m_pcoId)),
        property<"int">("cameraId", Dynamic, camera, field(&T::m_cameraId)),
        property<"bool">("CVMInside", Dynamic, camera, field(&T::m_insideAllowed)),
        property<"bool">("CVMChase", Dynamic, camera, field(&T::m_chaseAllowed)),
        property<"bool">("CVMFrontChase", Dynamic, camera, field(&T::m_frontChaseAllowed)),
        property<"bool">("CVMFlyBy", Dynamic, camera, field(&T::m_flyByAllowed)),
        property<"bool">("CVMTrace", Dynamic, camera, field(&T::m_traceAllowed)),
        property<"bool">("CVMExternTrace", Dynamic, camera, field(&T::m_externTraceAllowed)),
        property<"bool">("toggleMouseLook", Dynamic, camera, field(&T::m_toggleMouseLook)),
        property<"Vec3">("outsideHudOffset", Dynamic, camera, field(&T::m_outsideHudOffset)),
    });
}

} // namespace kelv::sarn::world
