/*
 * Ties a task to its scheduler: abort and destruction take it out of the tree and children are
 * passed on, while rescheduling changes just the task's own fields.
 */
#include "ai/pathfinding/Task.h"

#include "ai/pathfinding/Scheduler.h"

namespace kelv::vh::ai {

Task::~Task()
{
    if (mScheduler != nullptr)
        mScheduler->remove(this);
    // A destroyed holder gives up its slot, or the class-wide pointer would dangle.
    if (firstLocalTask == this)
        firstLocalTask = nullptr;
    if (firstStrategicTask == this)
        firstStrategicTask = nullptr;
}

void Task::abort()
{
    if (mScheduler != nullptr)
        mScheduler->remove(this);
}

bool Task::scheduleTask(Task* child, double delay, bool asChild)
{
    return mScheduler != nullptr && mScheduler->scheduleTask(child, delay, asChild);
}

void Task::rescheduleThisTask(double delay)
{
    if (delay == -1.0) {
        mDueTime = 0.0;
        mImmediate = true;
    } else {
        mDelay = delay;
        mImmediate = false;
    }
    mStarted = false;
}

} // namespace kelv::vh::ai
