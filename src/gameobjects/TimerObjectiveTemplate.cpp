/*
 * Configures timer objectives and creates them: the constructor sets the completion texts of both
 * sides, createObject builds the instance, and setTimeLimit guards the percentage that the
 * instance's limit reads.
 */
#include "gameobjects/TimerObjectiveTemplate.h"

#include <cmath>

#include "base/Debug.h"
#include "gameobjects/TimerObjective.h"

namespace kelv::vh::gameobjects {

TimerObjectiveTemplate::TimerObjectiveTemplate()
{
    m_objectiveCompletetionString1.initiate("AXIS_OBJECTIVE_TIMER_TIMED_OUT1", "ALLIES_OBJECTIVE_TIMER_TIMED_OUT1");
}

const sarn::world::IObjectTemplate* TimerObjectiveTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_TimerObjectiveTemplate ? this : ObjectiveTemplate::queryImplementation(classId);
}

sarn::world::IObject* TimerObjectiveTemplate::createObject()
{
    sarn::world::IObject* object = new TimerObjective(this);
    // Without OFHasUpdate the object would not be marked for updates, and its clock depends on
    // evaluate being called with the time step.
    object->updateFlags(sarn::world::OFAlive | sarn::world::OFHasUpdate, 0);
    return object;
}

void TimerObjectiveTemplate::setTimeLimit(float percent)
{
    // NaN and infinity fail isfinite; a refused value leaves the earlier limit in force.
    if (std::isfinite(percent) && percent >= 0.0f)
        m_timeLimit = percent;
    else
        sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.timeLimit refused " << percent
                                       << ": must be finite and not negative";
}

} // namespace kelv::vh::gameobjects
