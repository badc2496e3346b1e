/*
 * Runs real threads to check starting, stopping, the choice of stack size and the mutex. A test
 * derives from Thread, puts its work into run, calls start and then stop. Since stop waits for run
 * to end, results that run stored can be read afterwards without a lock. The timed lock takes a
 * fake clock that counts sleeps, so its limit is checked without real waiting.
 */
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <thread>

#include <gtest/gtest.h>

#include "io/Mutex.h"
#include "io/Thread.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// Sets or, for null, removes the variable for one scope and then restores it. The flag is needed
// because a variable set to the empty string differs from one that is not set.
class EnvGuard {
public:
    explicit EnvGuard(const char* value)
    {
        if (const char* old = std::getenv("VH6620_STACKSIZE")) {
            m_had = true;
            // Copied into a string, since the pointer from getenv may not survive the setenv
            // below.
            m_old = old;
        }
        if (value)
            setenv("VH6620_STACKSIZE", value, 1);
        else
            unsetenv("VH6620_STACKSIZE");
    }
    ~EnvGuard()
    {
        if (m_had)
            setenv("VH6620_STACKSIZE", m_old.c_str(), 1);
        else
            unsetenv("VH6620_STACKSIZE");
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Asks for the stack size from inside the running thread, so it sees what was really granted. The
// field stays 0 if the query fails.
class StackProbe : public Thread {
public:
    void run() override
    {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstacksize(&attr, &stackSize);
            pthread_attr_destroy(&attr);
        }
    }
    std::size_t stackSize = 0;
};

class Adder : public Thread {
public:
    Adder(Mutex& m, long& counter, int times) : m_mutex(m), m_counter(counter), m_times(times) {}
    void run() override
    {
        for (int i = 0; i < m_times; ++i) {
            std::lock_guard<Mutex> lock(m_mutex);
            // Read and write are separate steps, so without the lock both threads could read the
            // same value and one increment would be lost.
            long v = m_counter;
            m_counter = v + 1;
        }
    }

private:
    Mutex& m_mutex;
    long& m_counter;
    int m_times;
};

} // namespace

TEST(ThreadTest, StackSizeFromEnvironment)
{
    struct Case {
        const char* value;
        std::size_t parsed;
    };
    // Leading digits count and what follows them is ignored; text without digits gives 0, the same
    // as an unset variable.
    const Case cases[] = {{nullptr, 0}, {"262144", 262144}, {"524288kb", 524288}, {"big", 0}, {"", 0}};
    for (const Case& c : cases) {
        EnvGuard env(c.value);
        EXPECT_EQ(Thread::configuredStackSize(), c.parsed) << (c.value ? c.value : "(unset)");
    }

    EnvGuard env("262144");
    StackProbe probe;
    ASSERT_TRUE(probe.start("probe", 4));
    EXPECT_TRUE(probe.stop());
    EXPECT_EQ(probe.stackSize, 262144u);
    EXPECT_FALSE(probe.isRunning());
}

TEST(ThreadTest, RefusedStackSizeWarnsAndUsesDefault)
{
    vhtest::DebugRecorder recorder;
    EnvGuard env("16"); // below any platform minimum
    StackProbe probe;
    ASSERT_TRUE(probe.start("probe", 4));
    EXPECT_TRUE(probe.stop());
    EXPECT_GT(probe.stackSize, 16u);
    EXPECT_TRUE(recorder.contains(c_DTWarning, "failed to set stack size for new thread to 16 bytes"));
    EXPECT_TRUE(recorder.texts(c_DTError).empty());
}

TEST(ThreadTest, StackTooLargeToCreateFallsBackToDefault)
{
    vhtest::DebugRecorder recorder;
    EnvGuard env("99999999999999999999999"); // saturates; no stack of that size can be made
    StackProbe probe;
    ASSERT_TRUE(probe.start("probe", 4));
    EXPECT_TRUE(probe.stop());
    EXPECT_GT(probe.stackSize, 0u);
    // Only some warning is required, because the refusal may come at either step of making the
    // thread.
    EXPECT_FALSE(recorder.texts(c_DTWarning).empty());
    EXPECT_TRUE(recorder.texts(c_DTError).empty());
}

TEST(ThreadTest, StopJoinsAndRestartWorks)
{
    StackProbe probe;
    EXPECT_FALSE(probe.stop()); // never started
    ASSERT_TRUE(probe.start("a", 4));
    EXPECT_TRUE(probe.stop());
    ASSERT_TRUE(probe.start("b", 4));
    EXPECT_TRUE(probe.stop());
}

TEST(MutexTest, TwoThreadsContendWithoutLostUpdates)
{
    Mutex mutex;
    long counter = 0;
    Adder a(mutex, counter, 20000);
    Adder b(mutex, counter, 20000);
    ASSERT_TRUE(a.start("a", 4));
    ASSERT_TRUE(b.start("b", 4));
    EXPECT_TRUE(a.stop());
    EXPECT_TRUE(b.stop());
    EXPECT_EQ(counter, 40000);
}

TEST(MutexTest, TrylockTimesOutOnTheClock)
{
    Mutex mutex;
    vhtest::FakeClock clock;
    EXPECT_TRUE(mutex.trylock(10, clock)); // free: first attempt, no sleep
    EXPECT_EQ(clock.sleeps(), 0);

    // The mutex must be free before the holder starts, or its lock call and the loop waiting for
    // it would never end.
    mutex.unlock();
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    class Holder : public Thread {
    public:
        Holder(Mutex& m, std::atomic<bool>& h, std::atomic<bool>& r) : m_m(m), m_h(h), m_r(r) {}
        void run() override
        {
            m_m.lock();
            // Set only after the lock is taken, so the test's timed attempts are sure to meet a
            // locked mutex.
            m_h = true;
            while (!m_r)
                std::this_thread::yield();
            m_m.unlock();
        }
        Mutex& m_m;
        std::atomic<bool>& m_h;
        std::atomic<bool>& m_r;
    } holder(mutex, held, release);
    ASSERT_TRUE(holder.start("holder", 4));
    while (!held)
        std::this_thread::yield();

    // 1 ms steps until past the limit: never fewer than the limit, at most one step more.
    EXPECT_FALSE(mutex.trylock(10, clock));
    const int sleeps = clock.sleeps();
    EXPECT_GE(sleeps, 10);
    EXPECT_LE(sleeps, 11);
    EXPECT_FALSE(mutex.trylock(0, clock));
    EXPECT_EQ(clock.sleeps(), sleeps + 1); // a zero limit makes one attempt

    // Must come before stop, which waits for run, and run spins until this flag is set.
    release = true;
    EXPECT_TRUE(holder.stop());
    EXPECT_TRUE(mutex.trylock(0, clock));
    mutex.unlock();
}
