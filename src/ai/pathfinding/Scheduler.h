#pragma once
// A cooperative scheduler of tasks within a frame budget: tasks form a tree
// under a root; a leaf that is due runs, by priority 0, 1, 2 and then by
// due time, until the frame's time is spent.
#include <iosfwd>

#include "ai/pathfinding/Task.h"

namespace kelv::vh::ai {

class Scheduler {
public:
    static constexpr double c_frameBudget = 0.01;

    // Progress lines go to the log.
    explicit Scheduler(std::ostream& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // As first child of the running task (asChild), else beside the task
    // scheduled last. False for a null task or one scheduled elsewhere.
    bool scheduleTask(Task* task, double delay, bool asChild);
    bool scheduleRootTask(Task* task, double delay);
    // One frame; false when no task is left.
    bool run();
    double getFrameTimeLeft() const;
    void printTaskTree() const;
    // Takes the task and everything below it out of the tree.
    void remove(Task* task);

private:
    void link(Task* task, Task* parent, double due);
    Task* pick(int priority, double latest) const;
    void finish(Task* task);
    void print(const Task* task, int depth) const;
    static double now();

    Task m_root{"Root"};
    double m_runStart = 0.0;
    Task* m_current = nullptr;
    Task* m_last = nullptr;
    std::ostream& m_log;
};

} // namespace kelv::vh::ai
