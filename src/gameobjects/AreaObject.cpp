/*
 * Places an area in the world and lets an editor outline it by moving the camera. Each added point
 * is stored in the shared template, so it belongs to all areas made from that template.
 */
#include "gameobjects/AreaObject.h"

#include "world/IObjectManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

AreaObject::AreaObject(AreaObjectTemplate* t) : Bundle(t), m_areaTemplate(t)
{
    updateFlags(sarn::world::OFFrameUpdate | sarn::world::OFHasUpdate | sarn::world::OFSaveable |
                    sarn::world::OFInGrid | sarn::world::OFVisible,
                0);
}

void AreaObject::addAbsolutePoint()
{
    IObject* camera = sarn::world::objectManager != nullptr ? sarn::world::objectManager->getCamera() : nullptr;
    if (camera == nullptr)
        return;
    const sarn::Pos3 at = getAbsolutePosition();
    const sarn::Vec3 d = camera->getAbsolutePosition() - at;
    // The Vec2's y holds the world's z. An area at (10, 5, 10) and a camera at (14, 20, 7) give
    // the corner (4, -3) and a marker at (14, 5, 7).
    m_areaTemplate->addLinePoint(sarn::Vec2(d.x, d.z));
    sarn::world::IObjectTemplate* arrow = sarn::world::objectTemplateManager != nullptr
                                              ? sarn::world::objectTemplateManager->getTemplate("DirectionArrow")
                                              : nullptr;
    IObject* marker = arrow != nullptr ? arrow->createObject() : nullptr;
    // The corner is stored by now, so a marker that cannot be made does not undo it.
    if (marker == nullptr)
        return;
    marker->init();
    marker->setAbsolutePosition(sarn::Pos3(at.x + d.x, at.y, at.z + d.z));
}

} // namespace kelv::vh::gameobjects
