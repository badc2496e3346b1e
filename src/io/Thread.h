#pragma once
// Base of every thread the engine starts: derive, implement run, start.
#include <cstddef>
#include <string>

namespace kelv::sarn::io {

class Thread {
public:
    // Passed to start for the record; it has no effect.
    using Priority = int;

    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The thread's body; the thread ends when it returns.
    virtual void run() = 0;

    // Starts a platform thread that calls run(); the stack size comes from
    // "VH6620_STACKSIZE". False when the thread could not be created.
    bool start(const std::string& name, Priority priority);
    // Waits for run() to return; it does not ask it to.
    bool stop();
    bool isRunning() const { return m_running; }

    // Stack size asked of new threads: the leading decimal digits of
    // "VH6620_STACKSIZE", 0 (the platform's default) when unset or not a number.
    static std::size_t configuredStackSize();

private:
    struct Platform;
    Platform* m_platform;
    bool m_running;
};

} // namespace kelv::sarn::io
