#include "gameobjects/CompositeObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* CompositeObjectiveTemplate::queryImplementation(u32 classId) const
{
    if (classId == CID_CompositeObjectiveTemplate)
        return this;
    // Only the concrete composites count as objective templates.
    if (classId == CID_ObjectiveTemplate)
        return nullptr;
    return ObjectiveTemplate::queryImplementation(classId);
}

} // namespace kelv::vh::gameobjects
