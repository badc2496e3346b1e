/*
 * Runs timed tasks, held in a tree, within a time budget per run. Scheduling links a task under a
 * parent; run picks leaves by priority and then by due time, and finish takes completed tasks out
 * upwards, so a parent is done only after its children are gone. m_current and m_last decide where
 * a new task is attached, and remove clears them when their task leaves. Tasks are linked and
 * unlinked here but not deleted.
 */
#include "ai/pathfinding/Scheduler.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "io/System.h"

namespace kelv::vh::ai {

namespace {

std::string formatted(const char* format, auto... values)
{
    char line[256];
    // Longer text is cut to 255 characters and the terminator.
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

} // namespace

Scheduler::Scheduler(std::ostream& log) : m_log(log) { m_root.mScheduler = this; }

Scheduler::~Scheduler()
{
    // Each remove unlinks the first child, so the loop ends; done is not called for tasks dropped
    // this way.
    while (m_root.mFirstChild != nullptr)
        remove(m_root.mFirstChild);
    m_root.mScheduler = nullptr;
}

double Scheduler::now() { return sarn::io::System::getExactTime(); }

double Scheduler::getFrameTimeLeft() const { return m_runStart + c_frameBudget - now(); }

void Scheduler::link(Task* task, Task* parent, double due)
{
    task->mScheduler = this;
    task->mParent = parent;
    // New tasks go to the front, so siblings are visited newest first.
    task->mNextSibling = parent->mFirstChild;
    parent->mFirstChild = task;
    task->mDueTime = due;
    task->mStarted = false;
    m_last = task;
}

bool Scheduler::scheduleTask(Task* task, double delay, bool asChild)
{
    // A task that already belongs to a scheduler is refused, since its one set of links can serve
    // only one place in a tree.
    if (task == nullptr || task->mScheduler != nullptr || task == &m_root)
        return false;
    task->mDelay = delay;
    if (asChild && m_current != nullptr) {
        // The delay counts from the running task's due time, not from now: due at 10.0 with a
        // delay of 0.5 gives 10.5, even if it ran at 10.2.
        link(task, m_current, m_current->mDueTime + delay);
        return true;
    }
    // Otherwise the task becomes a sibling of the last one linked, or a child of the root once
    // that one has been removed.
    Task* parent = m_last != nullptr && m_last->mParent != nullptr ? m_last->mParent : &m_root;
    link(task, parent, now() + delay);
    return true;
}

bool Scheduler::scheduleRootTask(Task* task, double delay)
{
    if (task == nullptr || task->mScheduler != nullptr || task == &m_root)
        return false;
    task->mDelay = delay;
    link(task, &m_root, now() + delay);
    return true;
}

void Scheduler::remove(Task* task)
{
    if (task == nullptr || task->mScheduler != this || task == &m_root)
        return;
    // Children leave first, so none is left pointing at a detached parent.
    while (task->mFirstChild != nullptr)
        remove(task->mFirstChild);
    // Walking the links themselves treats the first child like any later sibling.
    Task** link = &task->mParent->mFirstChild;
    while (*link != nullptr && *link != task)
        link = &(*link)->mNextSibling;
    if (*link == task)
        *link = task->mNextSibling;
    if (m_last == task)
        m_last = nullptr;
    if (m_current == task)
        m_current = nullptr;
    task->mScheduler = nullptr;
    task->mParent = nullptr;
    task->mNextSibling = nullptr;
}

Task* Scheduler::pick(int priority, double latest) const
{
    Task* best = nullptr;
    // Depth first over the tree; leaves only.
    const Task* stack[256];
    int depth = 0;
    stack[depth++] = &m_root;
    while (depth > 0) {
        const Task* t = stack[--depth];
        for (Task* c = t->mFirstChild; c != nullptr; c = c->mNextSibling) {
            if (c->mFirstChild != nullptr) {
                if (depth < 256)
                    stack[depth++] = c;
                continue;
            }
            // The strict comparison keeps the first task found when due times are equal.
            if (!c->mStarted && c->mPriority == priority && c->mDueTime <= latest &&
                (best == nullptr || c->mDueTime < best->mDueTime))
                best = c;
        }
    }
    return best;
}

void Scheduler::finish(Task* task)
{
    // Climbs while the task has started and has no children left. A parent that has not run yet
    // stops the climb and becomes a leaf that pick can choose.
    while (task != nullptr && task != &m_root && task->mStarted && task->mFirstChild == nullptr) {
        // Read before remove, which clears the parent link.
        Task* parent = task->mParent;
        remove(task);
        task->done();
        task = parent;
    }
}

bool Scheduler::run()
{
    m_runStart = now();
    m_log << formatted("Scheduler RUN START at %f\n", m_runStart);
    if (m_root.mFirstChild == nullptr)
        return false;
    const double latest = m_runStart + c_frameBudget;
    // A later priority gets only the time the earlier ones left. The budget is checked between
    // tasks, so a long task can overrun it. Tasks due before the budget ends may run early.
    for (int priority = 0; priority <= 2; ++priority)
        while (getFrameTimeLeft() > 0.0) {
            Task* task = pick(priority, latest);
            if (task == nullptr)
                break;
            m_log << formatted("Scheduler EXECUTE Task[%x] %s at %f, priority %d\n",
                               static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(task)), task->getName().c_str(),
                               now(), task->getPriority());
            // Set before execute so that a task can clear it to ask for another turn.
            task->mStarted = true;
            m_current = task;
            task->execute();
            m_current = nullptr;
            if (task->mScheduler != this)
                continue; // it left the tree while it ran
            if (!task->mStarted) {
                // Rescheduled: due again after its delay.
                task->mDueTime = task->mImmediate ? m_runStart : m_runStart + task->mDelay;
                continue;
            }
            finish(task);
        }
    const double end = now();
    m_log << formatted("Scheduler RUN END at %f, total executed time %f\n", end, end - m_runStart);
    return true;
}

void Scheduler::print(const Task* task, int depth) const
{
    for (const Task* c = task->mFirstChild; c != nullptr; c = c->mNextSibling) {
        m_log << std::string(std::size_t(depth) * 2, ' ') << formatted("Task %s\n", c->getName().c_str());
        if (depth < 256)
            print(c, depth + 1);
    }
}

void Scheduler::printTaskTree() const
{
    m_log << formatted("Task %s time %f\n", m_root.getName().c_str(), m_runStart);
    print(&m_root, 1);
}

} // namespace kelv::vh::ai
