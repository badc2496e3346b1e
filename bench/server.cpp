// The frame loop of an idle server: frames and simulation steps per second
// over a few seconds, and the share of one CPU the loop takes.
#include <benchmark/benchmark.h>

#include <chrono>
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

void BM_IdleFrameLoop(benchmark::State& state)
{
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        kelv::vh::Setup s;
        std::thread stopper([&s, seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            s.requestQuit();
        });
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = threadCpuSeconds();
        s.mainLoop();
        double cpu = threadCpuSeconds() - cpuStart;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        stopper.join();
        state.counters["frames_per_s"] = static_cast<double>(s.getFrameTimer().frameCount()) / wall;
        state.counters["steps_per_s"] = static_cast<double>(s.getFrameTimer().stepCount()) / wall;
        state.counters["cpu_share"] = cpu / wall;
        state.counters["average_fps"] = s.getDedicatedAverageFPS();
    }
}
BENCHMARK(BM_IdleFrameLoop)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
