#pragma once
// The AI clock: game time advanced by each AI step, and the wall-clock time
// since the current step began, against which every time-budgeted piece of
// the AI checks its budget.
namespace kelv::vh::ai {

class IAITimer {
public:
    virtual float getGameTime() const = 0;
    virtual float getTimeIncrease() const = 0;
    // Seconds of wall-clock time since the current AI step began.
    virtual double getUpdateTime() const = 0;
    virtual void reset() = 0;

    // The implementer constructed last; null once any implementer is gone.
    static inline IAITimer* instance = nullptr;

    virtual ~IAITimer()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAITimer() { instance = this; }
};

} // namespace kelv::vh::ai
