#pragma once
// One source of time for everything that times out, paces or retries, so that
// tests drive a fake clock instead of sleeping.
namespace kelv::sarn::io {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds on a monotonic scale; only differences mean anything.
    virtual double now() const = 0;
    // Lets the given number of seconds pass (a fake clock just advances).
    virtual void sleep(double seconds) = 0;
    // Sleeps until now() reaches the deadline, in one wait that does not
    // drift with how late the caller is; a signal may end it early.
    virtual void sleepUntil(double deadline) = 0;
};

// The exact time of System; sleeps really sleep.
class SystemClock : public IClock {
public:
    double now() const override;
    void sleep(double seconds) override;
    void sleepUntil(double deadline) override;
};

// The process-wide real clock, the default wherever a clock is optional.
IClock& systemClock();

} // namespace kelv::sarn::io
