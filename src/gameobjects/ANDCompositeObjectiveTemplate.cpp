/*
 * Answers class queries for this template and creates its objectives, each of which keeps a link
 * to the template that made it.
 */
#include "gameobjects/ANDCompositeObjectiveTemplate.h"

#include "gameobjects/ANDCompositeObjective.h"

namespace kelv::vh::gameobjects {

ANDCompositeObjectiveTemplate::ANDCompositeObjectiveTemplate()
{
    m_objectiveCompletetionString1.initiate("AXIS_OBJECTIVE_ACCOMPLISHED1", "ALLIES_OBJECTIVE_ACCOMPLISHED1");
}

const sarn::world::IObjectTemplate* ANDCompositeObjectiveTemplate::queryImplementation(u32 classId) const
{
    if (classId == CID_ANDCompositeObjectiveTemplate || classId == CID_ObjectiveTemplate)
        return this;
    // Ids not matched above go to the base class, so its own answers still hold for this template.
    return CompositeObjectiveTemplate::queryImplementation(classId);
}

sarn::world::IObject* ANDCompositeObjectiveTemplate::createObject()
{
    sarn::world::IObject* object = new ANDCompositeObjective(this);
    // The flags are set before the caller gets the object, so it never sees one without them.
    object->updateFlags(sarn::world::OFAlive | sarn::world::OFHasUpdate, 0);
    return object;
}

} // namespace kelv::vh::gameobjects
