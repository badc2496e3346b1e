#include <gtest/gtest.h>

#include "server/FrameTimer.h"
#include "support/FakeClock.h"

using kelv::vh::FrameTimer;
using kelv::vh::TimingRing;

namespace {
constexpr double c_period = 1.0 / 60.0;
}

TEST(FrameTimer, SleepRuleLeavesTheLastMillisecondToTheClock)
{
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    struct Case {
        double left;
        double sleep;
    } cases[] = {{c_period, 0.015}, {0.0105, 0.009}, {0.0015, 0.0}, {0.001, 0.0}, {-0.004, 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(timer.sleepFor(c.left), c.sleep, 1e-9) << c.left;
}

TEST(FrameTimer, IdleFramesKeepThePeriodAndTwoFramesPerStep)
{
    vhtest::FakeClock clock(100.0);
    clock.setStepPerRead(0.00001);
    FrameTimer timer(clock, 60.0, 30.0);
    int steps = 0;
    for (int i = 0; i < 120; ++i) {
        double before = clock.now();
        steps += timer.beginFrame();
        timer.endWork();
        timer.sleepRest();
        if (i > 0) {
            // The sleep never runs past the next frame start.
            EXPECT_LE(clock.now() - before, c_period + 0.0005);
        }
    }
    EXPECT_EQ(timer.frameCount(), 120u);
    EXPECT_NEAR(steps, 59, 1); // two seconds at 30 steps a second, first frame at 0
    EXPECT_EQ(static_cast<std::uint64_t>(steps), timer.stepCount());
    EXPECT_EQ(timer.frameTimes().count(), 119);
    EXPECT_NEAR(timer.frameTimes().mean(), c_period, 1e-4);
    EXPECT_FLOAT_EQ(timer.averageFps(), 59.5f); // floor(1 / mean) + 0.5
    EXPECT_LT(timer.workShares().mean(), 0.05);
}

TEST(FrameTimer, StallRunsAtMostFiveStepsAndDropsTheRest)
{
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    EXPECT_EQ(timer.beginFrame(), 0);
    clock.advance(1.01); // a stall: 30 steps due
    EXPECT_EQ(timer.beginFrame(), FrameTimer::c_maxStepsPerFrame);
    // The dropped steps do not come back: four more frames, two steps.
    int later = 0;
    for (int i = 0; i < 4; ++i) {
        clock.advance(c_period);
        int due = timer.beginFrame();
        EXPECT_LE(due, 1);
        later += due;
    }
    EXPECT_EQ(later, 2);
    EXPECT_EQ(timer.stepCount(), 7u);
}

TEST(FrameTimer, WorkShareOfABusyFrame)
{
    vhtest::FakeClock clock;
    FrameTimer timer(clock, 60.0, 30.0);
    timer.beginFrame();
    clock.advance(c_period / 2);
    timer.endWork();
    EXPECT_NEAR(timer.workShares().last(), 0.5, 1e-9);
    int sleepsBefore = clock.sleeps();
    clock.advance(c_period); // overran: no sleep at all
    timer.sleepRest();
    EXPECT_EQ(clock.sleeps(), sleepsBefore);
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
