/*
 * Rates the geometries around the camera by the ratio of a search radius to their distance. update
 * takes the camera position and view distance from the current render view, collects objects from
 * the object manager's grid and sets the priority on those whose geometry offers that interface.
 * Without a view or a manager it does nothing.
 */
#include "world/ObjectPriorityCalculator.h"

#include <limits>

#include "world/IGeometry.h"
#include "world/IRenderView.h"
#include "world/IObjectManager.h"

namespace kelv::sarn::world {

u32 ObjectPriorityCalculator::addRef()
{
    return static_cast<u32>(++m_refs);
}

u32 ObjectPriorityCalculator::release()
{
    // The count is copied first because the member is gone after delete this.
    const int n = --m_refs;
    if (n == 0)
        delete this;
    return static_cast<u32>(n);
}

IBase* ObjectPriorityCalculator::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_IObjectPriorityCalculator)
        return static_cast<IObjectPriorityCalculator*>(this);
    return nullptr;
}

void ObjectPriorityCalculator::update()
{
    const rend::IRenderView* view = rend::renderView;
    if (!view || !objectManager)
        return;
    const float radius = 2.0f * view->getViewDistance();
    const Vec3 camera = view->getTransformation().getTranslation();
    ObjectList objects;
    objectManager->getObjectsFromGrid(camera, radius, objects, nullptr);
    for (IObject* object : objects) {
        auto* priority = static_cast<geom::IResourcePriority*>(
            object->queryComponent(IID_IGeometry, geom::IID_IResourcePriority));
        if (!priority)
            continue;
        // With a view distance of 500 the radius is 1000: an object 250 away gets 4, one 800 away
        // gets 1.25. At 1000 or more the priority is left as it was, so the values set here are
        // above 1.
        const float distance = (object->getAbsolutePosition() - camera).length();
        // At the camera itself the priority is infinite.
        if (radius > distance)
            priority->setPriority(distance > 0.0f ? radius / distance : std::numeric_limits<float>::infinity());
    }
}

} // namespace kelv::sarn::world
