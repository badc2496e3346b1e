/*
 * Creates destroy-target objectives and supplies their completion text keys. The constructor
 * stores one key for each side, and the base answers for class ids other than its own.
 */
#include "gameobjects/DestroyTargetObjectiveTemplate.h"

#include "gameobjects/DestroyTargetObjective.h"

namespace kelv::vh::gameobjects {

DestroyTargetObjectiveTemplate::DestroyTargetObjectiveTemplate()
{
    m_objectiveCompletetionString1.initiate("AXIS_DESTROYED_OBJECTIVE1", "ALLIES_DESTROYED_OBJECTIVE1");
}

const sarn::world::IObjectTemplate* DestroyTargetObjectiveTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_DestroyTargetObjectiveTemplate ? this : ObjectiveTemplate::queryImplementation(classId);
}

sarn::world::IObject* DestroyTargetObjectiveTemplate::createObject()
{
    // The objective copies the target name as it is built, so setTargetName must come before this
    // call.
    sarn::world::IObject* object = new DestroyTargetObjective(this);
    // It follows its target.
    object->updateFlags(sarn::world::OFAbsoluteMaster | sarn::world::OFAlive | sarn::world::OFHasUpdate, 0);
    return object;
}

} // namespace kelv::vh::gameobjects
