#include <gtest/gtest.h>

#include "server/FrameTimer.h"
#include "support/FakeClock.h"

using kelv::vh::FrameTimer;
using kelv::vh::TimingRing;

namespace {
constexpr double c_period = 1.0 / 60.0;

// Wakes a fixed time after every deadline, as a loaded machine does.
class LateClock : public vhtest::FakeClock {
public:
    explicit LateClock(double lateness) : m_lateness(lateness) {}
    void sleepUntil(double deadline) override { FakeClock::sleepUntil(deadline + m_lateness); }

private:
    double m_lateness;
};
} // namespace

TEST(FrameTimer, IdleFramesSleepOnceToEachDeadline)
{
    vhtest::FakeClock clock(100.0);
    clock.setStepPerRead(0.000001); // every reading costs a little time, as a spin would
    FrameTimer timer(clock, 60.0, 30.0);
    int steps = 0;
    for (int i = 0; i < 120; ++i) {
        int sleeps = clock.sleeps();
        int reads = clock.reads();
        steps += timer.beginFrame();
        timer.endWork();
        EXPECT_EQ(clock.sleeps() - sleeps, i > 0 ? 1 : 0) << i;
        EXPECT_LE(clock.reads() - reads, 3) << "frame " << i << " waited on the clock";
    }
    EXPECT_EQ(timer.frameCount(), 120u);
    EXPECT_NEAR(steps, 59, 1); // two seconds at 30 steps a second, first frame at 0
    EXPECT_EQ(static_cast<std::uint64_t>(steps), timer.stepCount());
    EXPECT_EQ(timer.frameTimes().count(), 119);
    EXPECT_NEAR(timer.frameTimes().mean(), c_period, 1e-5);
    EXPECT_NEAR(timer.averageFps(), 60.0f, 0.6f); // floor(1 / mean) + 0.5
    EXPECT_LT(timer.workShares().mean(), 0.05);
}

TEST(FrameTimer, WakingLateDoesNotSlowTheRate)
{
    LateClock clock(0.0005);
    FrameTimer timer(clock, 60.0, 30.0);
    for (int i = 0; i <= 60; ++i)
        timer.beginFrame();
    // Each deadline follows the last by one period, whatever the wake-up cost.
    EXPECT_NEAR(clock.now(), 60 * c_period + 0.0005, 1e-9);
    EXPECT_EQ(timer.stepCount(), 30u);
}

TEST(FrameTimer, StallRunsAtMostFiveStepsAndDropsTheRest)
{
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    EXPECT_EQ(timer.beginFrame(), 0);
    clock.advance(1.01); // a stall: 30 steps due
    int sleeps = clock.sleeps();
    EXPECT_EQ(timer.beginFrame(), FrameTimer::c_maxStepsPerFrame);
    EXPECT_EQ(clock.sleeps(), sleeps) << "a late frame starts at once";
    // The dropped steps and frames do not come back: the next frame waits a
    // whole period, and four frames bring two steps.
    int later = 0;
    for (int i = 0; i < 4; ++i) {
        double before = clock.now();
        int due = timer.beginFrame();
        EXPECT_NEAR(clock.now() - before, c_period, 1e-9) << i;
        EXPECT_LE(due, 1);
        later += due;
    }
    EXPECT_EQ(later, 2);
    EXPECT_EQ(timer.stepCount(), 7u);
}

TEST(FrameTimer, TimeSpentAfterEndWorkStillCountsForTheNextFrame)
{
    // The reading taken at the end of the work says the frame is early; the
    // loop then stalls before the next frame begins.
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    timer.beginFrame();
    timer.endWork();
    clock.advance(0.11);
    EXPECT_EQ(timer.beginFrame(), 3) << "steps due by the time the frame begins";
    EXPECT_NEAR(timer.frameTimes().last(), 0.11, 1e-9);
    EXPECT_NEAR(clock.now(), 0.11, 1e-9) << "no sleep past the stall";
    // The next frame still waits a whole period from the late start.
    timer.endWork();
    timer.beginFrame();
    EXPECT_NEAR(clock.now(), 0.11 + c_period, 1e-9);
}

TEST(FrameTimer, WorkShareOfABusyFrame)
{
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    timer.beginFrame();
    clock.advance(c_period / 2);
    timer.endWork();
    EXPECT_NEAR(timer.workShares().last(), 0.5, 1e-9);
}

TEST(TimingRing, KeepsTheNewestValues)
{
    TimingRing<3> ring;
    EXPECT_EQ(ring.mean(), 0.0);
    for (double v : {1.0, 2.0, 3.0, 10.0})
        ring.push(v);
    EXPECT_EQ(ring.count(), 3);
    EXPECT_DOUBLE_EQ(ring.mean(), 5.0);
    EXPECT_EQ(ring.last(), 10.0);
    EXPECT_EQ((TimingRing<200>::c_size), 200);
}
