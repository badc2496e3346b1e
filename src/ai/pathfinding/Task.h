#pragma once
// A step of the cooperative scheduler: run when due, it may schedule child
// tasks (it then waits for them) and reschedule itself; a started task with
// no children left is finished. Every vehicle context is one.
#include <string>

namespace kelv::vh::ai {

class Scheduler;

class Task {
public:
    Task() = default;
    explicit Task(std::string name) : mName(std::move(name)) {}
    // A scheduled task leaves its scheduler's tree.
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual void execute() {}
    virtual void done() {}
    // Leaves the scheduler's tree, with its children.
    virtual void abort();

    // Hands the child to this task's scheduler; false when there is none.
    bool scheduleTask(Task* child, double delay, bool asChild);
    // -1: at once; otherwise after the delay. Either way it runs again.
    void rescheduleThisTask(double delay);

    const std::string& getName() const { return mName; }
    Scheduler* getScheduler() const { return mScheduler; }
    int getPriority() const { return mPriority; }
    void setPriority(int priority) { mPriority = priority; }
    bool isScheduled() const { return mScheduler != nullptr; }

    // Which search task holds the class-wide local and strategic engines.
    static inline Task* firstLocalTask = nullptr;
    static inline Task* firstStrategicTask = nullptr;

protected:
    double mDueTime = 0.0;
    std::string mName = "Task";
    Scheduler* mScheduler = nullptr;
    Task* mParent = nullptr;
    Task* mNextSibling = nullptr;
    Task* mFirstChild = nullptr;
    double mDelay = 0.0;
    bool mImmediate = false;
    bool mStarted = false;
    int mPriority = 0;

    friend class Scheduler;
};

} // namespace kelv::vh::ai
