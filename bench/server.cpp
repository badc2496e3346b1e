// The frame loop of an idle server beside the least a 60 Hz loop can cost:
// a plain absolute-deadline sleeper. Both run for the same wall time in one
// run; the counters give each one's CPU time per second and their ratio
// (the goal is at most 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "server/Setup.h"

namespace {

double threadCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Share {
    double cpuPerSecond = 0.0;
    double framesPerSecond = 0.0;
};

// The reference: one clock_nanosleep to each absolute deadline, nothing else.
Share runSleeper(double seconds)
{
    const long period = 1000000000L / 60;
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    const double wallStart = wallSeconds();
    const double cpuStart = threadCpuSeconds();
    long frames = 0;
    while (wallSeconds() - wallStart < seconds) {
        next.tv_nsec += period;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        ++frames;
    }
    const double wall = wallSeconds() - wallStart;
    return {(threadCpuSeconds() - cpuStart) / wall, static_cast<double>(frames) / wall};
}

Share runIdleLoop(double seconds, kelv::vh::Setup& s)
{
    std::thread stopper([&s, seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        s.requestQuit();
    });
    const double wallStart = wallSeconds();
    const double cpuStart = threadCpuSeconds();
    s.mainLoop();
    const double cpu = threadCpuSeconds() - cpuStart;
    const double wall = wallSeconds() - wallStart;
    stopper.join();
    return {cpu / wall, static_cast<double>(s.getFrameTimer().frameCount()) / wall};
}

void BM_IdleFrameLoopBesideSleeper(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Share sleeper = runSleeper(seconds);
        kelv::vh::Setup s;
        Share loop = runIdleLoop(seconds, s);
        const double ratio = sleeper.cpuPerSecond > 0 ? loop.cpuPerSecond / sleeper.cpuPerSecond : 0.0;
        state.counters["loop_cpu_per_s"] = loop.cpuPerSecond;
        state.counters["sleeper_cpu_per_s"] = sleeper.cpuPerSecond;
        state.counters["ratio"] = ratio;
        state.counters["loop_frames_per_s"] = loop.framesPerSecond;
        state.counters["sleeper_frames_per_s"] = sleeper.framesPerSecond;
        state.counters["steps_per_s"] = static_cast<double>(s.getFrameTimer().stepCount()) * loop.framesPerSecond /
                                        static_cast<double>(s.getFrameTimer().frameCount());
        std::printf("idle frame loop %.3f%% of a core, sleeper %.3f%%: ratio %.2f (goal <= 3)\n",
                    loop.cpuPerSecond * 100.0, sleeper.cpuPerSecond * 100.0, ratio);
    }
}
BENCHMARK(BM_IdleFrameLoopBesideSleeper)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
